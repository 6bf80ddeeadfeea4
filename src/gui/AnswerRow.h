// One answer row of the question pane: the answer's text static, its mark (a radio button while
// the question has one true answer, a check box while it may have several) and its Delete
// button, with the row's own font record for the text. The row owns its three controls.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>

#include "core/style/FontRecord.h"

class QAbstractButton;
class QPushButton;
class QWidget;

namespace kvalitor {

class TextStatic;

class AnswerRow {
public:
    // Kinds of GetControl.
    enum Kind { MarkControl = 0, TextControl = 1, DeleteControl = 2 };

    AnswerRow() = default;
    ~AnswerRow();
    AnswerRow(const AnswerRow&) = delete;
    AnswerRow& operator=(const AnswerRow&) = delete;

    // Makes the three controls as hidden children of `pane` in the placeholder rectangle: the
    // text static "Kvalitor" (reports clicks), the mark as a radio button (disabled and out of
    // the tab order when `disabled`), and the push button "Delete".
    bool Create(QWidget* pane, int textId, int markId, int deleteId, bool disabled);
    // False when a control is missing. Shows or hides the text and the mark, and the Delete
    // button too unless `keepDelete`.
    bool Show(bool show, bool keepDelete);
    // The mark becomes a check box (true) or a radio button (false); its check state, place,
    // visibility and id stay.
    void SetMultiple(bool multiple);
    void SetText(const QString& text);
    // Reads the static's text into the row's buffer and returns it.
    const QString& GetText();
    void SetMark(int flag);
    int GetMark() const;
    void ApplyAnswerFont(const LOGFONT& description);
    // 0 the mark, 1 the text static, 2 the Delete button, otherwise none.
    QWidget* GetControl(int kind) const;

    TextStatic* Text() const { return textStatic; }
    QAbstractButton* Mark() const { return mark; }
    QPushButton* DeleteButton() const { return deleteButton; }

    // What the row's controls report.
    std::function<void()> onTextClicked;
    std::function<void()> onMarkClicked;
    std::function<void()> onDeleteClicked;

    static constexpr const char* PlaceholderText = "Kvalitor";

private:
    QAbstractButton* MakeMark(bool checkBox);

    QString text;
    QPointer<TextStatic> textStatic;
    QPointer<QAbstractButton> mark;
    QPointer<QPushButton> deleteButton;
    FontRecord font;
    QWidget* pane = nullptr;
};

} // namespace kvalitor
