/*
 * Keeps text that the exam's code page cannot store out of line edits and multi-line edits, and
 * shows a note next to the edit instead. FirstForeignCharacter asks the TextCodec for the first
 * character it cannot represent. CodePageValidator uses it so that a line edit drops the keystroke
 * outright, and the edit's inputRejected signal then shows the note. A multi-line edit takes no
 * validator, so PlainTextGuard lets each change happen, checks it on textChanged and rolls the
 * edit back to the last storable text. AcceptDigitsOnly follows the same validator-plus-note
 * pattern for numeric boxes.
 */
#include "gui/CodePageInput.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QToolTip>

namespace kvalitor {

namespace {

// Places the tool tip just below the edit's lower-left corner, in global coordinates, and ties it
// to the edit.
void ShowNote(QWidget* edit, const QString& text) {
    QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), text, edit);
}

// Keeps the last text a multi-line edit held that the code page can store.
class PlainTextGuard : public QObject {
public:
    // The guard is parented to the edit, so it is deleted with it. lastGood starts as whatever the
    // edit holds when the guard is made.
    PlainTextGuard(QPlainTextEdit* edit, const TextCodec& codec)
        : QObject(edit), edit(edit), codec(codec), lastGood(edit->toPlainText()) {
        connect(edit, &QPlainTextEdit::textChanged, this, &PlainTextGuard::Check);
    }

private:
    void Check() {
        const QString text = edit->toPlainText();
        const QString foreign = FirstForeignCharacter(text, codec);
        if (foreign.isEmpty()) {
            lastGood = text;
            return;
        }
        // The cursor moves back by as many characters as the refused change added. For example,
        // with lastGood "abc", pasting two characters at the end leaves the cursor at 5 and grown
        // at 2, so the cursor returns to 3. The clamp keeps it within the restored text when a
        // change removed or replaced text.
        const int position = edit->textCursor().position();
        const auto grown = text.size() - lastGood.size();
        {
            // Blocking signals keeps setPlainText from re-entering Check through textChanged.
            const QSignalBlocker block(edit);
            edit->setPlainText(lastGood);
        }
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(
            static_cast<int>(std::clamp<qsizetype>(position - grown, 0, lastGood.size())));
        edit->setTextCursor(cursor);
        ShowNote(edit, ForeignCharacterMessage(foreign, codec));
    }

    QPlainTextEdit* edit;
    TextCodec codec;
    QString lastGood;
};

} // namespace

CodePageValidator::CodePageValidator(const TextCodec& codec, QObject* parent)
    : QValidator(parent), codec(codec) {}

QValidator::State CodePageValidator::validate(QString& input, int& pos) const {
    (void)pos;
    // pos is unused because the whole input is checked on each change, so one foreign character
    // anywhere makes it Invalid and the line edit drops the keystroke or paste.
    return FirstForeignCharacter(input, codec).isEmpty() ? Acceptable : Invalid;
}

QString FirstForeignCharacter(const QString& text, const TextCodec& codec) {
    // An empty result means every character can be stored.
    const auto foreign = codec.FirstUnrepresentable(text.toStdString());
    return foreign ? QString::fromStdString(*foreign) : QString();
}

QString ForeignCharacterMessage(const QString& character, const TextCodec& codec) {
    return QObject::tr("The character \"%1\" cannot be stored in this exam (code page %2).")
        .arg(character, QString::fromStdString(codec.CodePage()));
}

void RefuseForeignCharacters(QLineEdit* edit, const TextCodec& codec) {
    // The validator is parented to the edit, and the codec is captured by value so the lambda does
    // not depend on the caller's object.
    edit->setValidator(new CodePageValidator(codec, edit));
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit, codec] {
        // The rejected keystroke is gone; name what the code page cannot hold.
        ShowNote(edit, QObject::tr("This character cannot be stored in this exam (code page %1).")
                           .arg(QString::fromStdString(codec.CodePage())));
    });
}

void RefuseForeignCharacters(QPlainTextEdit* edit, const TextCodec& codec) {
    // The edit owns the guard through its parent, so no pointer is kept here.
    new PlainTextGuard(edit, codec);
}

void AcceptDigitsOnly(QLineEdit* edit, int maxDigits) {
    // The pattern also accepts an empty box. For example, maxDigits 3 gives [0-9]{0,3}, and any
    // non-digit raises inputRejected.
    edit->setMaxLength(maxDigits);
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(maxDigits)), edit));
    QObject::connect(edit, &QLineEdit::inputRejected, edit,
                     [edit] { ShowNote(edit, QObject::tr("Only digits can be typed here.")); });
}

} // namespace kvalitor
