#include "gui/EditTextDialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "core/model/Answer.h"
#include "gui/CodePageInput.h"
#include "gui/ResourceIds.h"
#include "gui/Strings.h"

namespace kvalitor {

EditTextDialog::EditTextDialog(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      busyText(LoadString(res::StrTextEditing)) {
    res::SetId(this, res::DlgEditText);
    setWindowTitle(tr("Edit text"));
    setModal(false);

    edit = new QPlainTextEdit(this);
    res::SetId(edit, res::CtlEditText);
    edit->setAccessibleName(tr("Text"));
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setTabChangesFocus(true);
    edit->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(edit);
    // 248 x 65 dialog units of the template.
    setFixedSize(380, 114);

    blinkTimer.setInterval(BlinkMilliseconds);
    connect(&blinkTimer, &QTimer::timeout, this, &EditTextDialog::Blink);
}

QString EditTextDialog::DefaultAnswerText() {
    return QString::fromLatin1(Answer::DefaultText);
}

void EditTextDialog::SetCodec(const TextCodec& codec) {
    RefuseForeignCharacters(edit, codec);
}

void EditTextDialog::BeginEdit(QLabel* newTarget, const QString& startText) {
    if (!newTarget)
        return;
    if (target && target != newTarget)
        EndEdit();
    editedText.clear();
    target = newTarget;
    Place();
    show();
    // The first showing makes the frame known: the place is checked against it.
    Place();
    raise();
    activateWindow();

    if (startText.isEmpty()) {
        edit->clear();
    } else {
        edit->setPlainText(startText);
        edit->selectAll();
    }
    previousText = target->text();

    if (isVisible()) {
        target->hide();
        target->setText(busyText);
        blink = false;
        blinkTimer.start();
        edit->setFocus(Qt::OtherFocusReason);
        target->show();
    }
}

FrameMargins EditTextDialog::Frame() const {
    // Known once the window has been shown; before that, the title bar the style draws stands
    // in for the window manager's.
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    if (outer != inner)
        return {inner.left() - outer.left(), inner.top() - outer.top(),
                outer.right() - inner.right(), outer.bottom() - inner.bottom()};
    return {0, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this), 0, 0};
}

void EditTextDialog::Place() {
    // The rule places the client area with the frame around it: move() would place the frame
    // where the client area belongs.
    const QPoint text = target->mapToGlobal(QPoint(0, 0));
    const QWidget* mainWindow = target->window();
    const int bottom = mainWindow->mapToGlobal(QPoint(0, mainWindow->height())).y();
    const PanePoint at = TextEditorPlace({text.x(), text.y(), target->width(), target->height()},
                                         height(), Frame(), bottom);
    setGeometry(at.x, at.y, width(), height());
}

void EditTextDialog::Blink() {
    if (!target)
        return;
    blink = !blink;
    target->setVisible(blink);
}

void EditTextDialog::EndEdit() {
    if (!target)
        return;
    QPointer<QLabel> edited = target;
    target = nullptr; // hiding below moves the focus again; this edit is over already
    hide();
    editedText = edit->toPlainText();
    if (editedText.isEmpty())
        editedText = previousText;
    blinkTimer.stop();
    if (!edited)
        return;
    edited->setText(editedText);
    edited->show();
    if (ended)
        ended(edited, editedText != previousText);
}

bool EditTextDialog::eventFilter(QObject* watched, QEvent* e) {
    if (watched == edit) {
        if (e->type() == QEvent::FocusOut) {
            // A tool tip about a refused character takes no focus; anything else ends the edit.
            EndEdit();
        } else if (e->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(e);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // Enter ends the edit as a dialog's default button would; Ctrl+Enter breaks the line.
            if (enter && !(key->modifiers() & Qt::ControlModifier)) {
                EndEdit();
                return true;
            }
            if (enter) {
                edit->insertPlainText(QStringLiteral("\n"));
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                EndEdit();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, e);
}

void EditTextDialog::closeEvent(QCloseEvent* e) {
    EndEdit();
    e->accept();
}

void EditTextDialog::reject() {
    EndEdit();
}

void EditTextDialog::accept() {
    EndEdit();
}

} // namespace kvalitor
