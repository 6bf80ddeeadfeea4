#include "gui/AnswerRow.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "gui/ResourceIds.h"
#include "gui/TextStatic.h"

namespace kvalitor {

namespace {

const QRect Placeholder(QPoint(20, 20), QPoint(59, 39));

// A radio button as the platform's automatic one: a click checks it and never unchecks it.
// Which other marks it clears is the pane's to say, since the rows are grouped by the pane.
class MarkRadio : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void nextCheckState() override {
        if (!isChecked())
            setChecked(true);
    }
};

// Gone from the pane at once (no longer found by id), deleted once its events are over: a row
// may be removed from the click of its own Delete button.
void Discard(QWidget* widget) {
    if (!widget)
        return;
    QObject::disconnect(widget, nullptr, nullptr, nullptr);
    widget->hide();
    widget->setObjectName(QString());
    widget->deleteLater();
}

} // namespace

AnswerRow::~AnswerRow() {
    Discard(textStatic);
    Discard(mark);
    Discard(deleteButton);
}

bool AnswerRow::Create(QWidget* owner, int textId, int markId, int deleteId, bool disabled) {
    if (!owner || textStatic)
        return false;
    pane = owner;
    textStatic = new TextStatic(QString::fromLatin1(PlaceholderText), pane);
    res::SetId(textStatic, textId);
    textStatic->setFocusPolicy(Qt::TabFocus);
    textStatic->setGeometry(Placeholder);
    textStatic->hide();
    QObject::connect(textStatic, &TextStatic::clicked, textStatic, [this] {
        if (onTextClicked)
            onTextClicked();
    });

    mark = MakeMark(false);
    res::SetId(mark, markId);
    mark->setGeometry(Placeholder);
    if (disabled) {
        mark->setEnabled(false);
        mark->setFocusPolicy(Qt::NoFocus);
    }
    mark->hide();

    deleteButton = new QPushButton(QObject::tr("Delete"), pane);
    res::SetId(deleteButton, deleteId);
    deleteButton->setGeometry(Placeholder);
    deleteButton->hide();
    QObject::connect(deleteButton, &QPushButton::clicked, deleteButton, [this] {
        if (onDeleteClicked)
            onDeleteClicked();
    });
    return true;
}

QAbstractButton* AnswerRow::MakeMark(bool checkBox) {
    QAbstractButton* button =
        checkBox ? static_cast<QAbstractButton*>(new QCheckBox(pane)) : new MarkRadio(pane);
    button->setAutoExclusive(false);
    QObject::connect(button, &QAbstractButton::clicked, button, [this] {
        if (onMarkClicked)
            onMarkClicked();
    });
    return button;
}

bool AnswerRow::Show(bool show, bool keepDelete) {
    if (!textStatic || !mark || !deleteButton)
        return false;
    textStatic->setVisible(show);
    mark->setVisible(show);
    if (!keepDelete)
        deleteButton->setVisible(show);
    return true;
}

void AnswerRow::SetMultiple(bool flag) {
    if (!mark || (qobject_cast<QCheckBox*>(mark) != nullptr) == flag)
        return;
    QAbstractButton* old = mark;
    QAbstractButton* replacement = MakeMark(flag);
    replacement->setObjectName(old->objectName());
    replacement->setGeometry(old->geometry());
    replacement->setEnabled(old->isEnabled());
    replacement->setFocusPolicy(old->focusPolicy());
    replacement->setChecked(old->isChecked());
    replacement->setAccessibleName(old->accessibleName());
    replacement->stackUnder(old);
    // The new mark takes the old one's place in the tab order too.
    QWidget::setTabOrder(old, replacement);
    replacement->setVisible(old->isVisibleTo(pane));
    mark = replacement;
    Discard(old);
}

void AnswerRow::SetText(const QString& value) {
    if (textStatic)
        textStatic->setText(value);
    // The mark has no caption of its own: a screen reader names it by its answer.
    if (mark)
        mark->setAccessibleName(value);
}

const QString& AnswerRow::GetText() {
    if (textStatic)
        text = textStatic->text();
    return text;
}

void AnswerRow::SetMark(int flag) {
    if (mark)
        mark->setChecked(flag == 1);
}

int AnswerRow::GetMark() const {
    return mark && mark->isChecked() ? 1 : 0;
}

void AnswerRow::ApplyAnswerFont(const LOGFONT& description) {
    font.SetLogFont(description);
    font.ApplyTo(textStatic);
}

QWidget* AnswerRow::GetControl(int kind) const {
    switch (kind) {
    case MarkControl:
        return mark;
    case TextControl:
        return textStatic;
    case DeleteControl:
        return deleteButton;
    default:
        return nullptr;
    }
}

} // namespace kvalitor
