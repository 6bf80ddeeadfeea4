// The edit-text dialog (res::DlgEditText, "Edit text"): a small modeless editor laid over a
// question or answer text of the question pane. While it is open the text shows the busy text "Text
// are editing." and blinks; any ending (focus leaves, Enter, Escape, the close box) keeps what the
// edit holds, and an empty edit keeps the text as it was.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "core/exam/PaneRules.h"

class QPlainTextEdit;

namespace kvalitor {

class TextCodec;

class EditTextDialog : public QDialog {
    Q_OBJECT
public:
    // Called when an edit ends, with the static that was edited and whether its text changed.
    using EndedHandler = std::function<void(QLabel* target, bool changed)>;

    explicit EditTextDialog(QWidget* owner);

    void SetEndedHandler(EndedHandler handler) { ended = std::move(handler); }
    // Refuses typed characters that `codec`'s code page cannot hold.
    void SetCodec(const TextCodec& codec);

    // Starts editing `target` from `startText` (the question editor says what an edit starts
    // from): places the dialog at it, shows it and makes it active.
    void BeginEdit(QLabel* target, const QString& startText);
    // Ends the open edit, if any, as losing the focus does.
    void EndEdit();

    QLabel* Target() const { return target; }
    QPlainTextEdit* Editor() const { return edit; }
    bool IsBlinking() const { return blinkTimer.isActive(); }

    // The text a new answer shows.
    static QString DefaultAnswerText();
    static constexpr int BlinkMilliseconds = 600;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    void accept() override;

private:
    // The frame around the client area, as far as it is known yet.
    FrameMargins Frame() const;
    void Place();
    void Blink();

    QPlainTextEdit* edit = nullptr;
    QString editedText;
    QString previousText;
    bool blink = false;
    QString busyText;
    QPointer<QLabel> target;
    QTimer blinkTimer;
    EndedHandler ended;
};

} // namespace kvalitor
