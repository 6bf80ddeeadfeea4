// The Shell of the desktop program: message boxes, the file dialog, the status bar's activity
// word and progress bar, the wait cursor and the window title, on the real windows.
//
// Texts: core hands over message ids, worded here through Qt's translation with the English
// text of core's message table as the source. The values that fill a message say what they are
// (MessageArg): exam text (code-page bytes) or UTF-8; a title is always exam text.
#pragma once

#include <QMessageBox>
#include <QPointer>

#include "core/shell/Shell.h"
#include "core/text/TextCodec.h"

namespace kvalitor {

class MainFrame;

class GuiShell : public Shell {
public:
    explicit GuiShell(MainFrame* frame = nullptr, TextCodec codec = TextCodec());

    void SetFrame(MainFrame* frame) { this->frame = frame; }
    void SetCodec(const TextCodec& codec) { this->codec = codec; }
    const TextCodec& Codec() const { return codec; }

    MessageAnswer Message(MessageId id, const MessageArgs& args, MessageButtons buttons,
                          MessageIcon icon, std::optional<MessageId> caption) override;
    std::optional<FileChoice> ChooseFile(const FileRequest& request) override;
    void SetStatusWord(MessageId word) override;
    void BeginProgress(int lower, int upper) override;
    void StepProgress() override;
    void EndProgress() override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    // The question pane is built again from the session's editor, the navigation pane drawn
    // again, and every command asks its rule again.
    void RefreshViews() override;
    bool EndTextEdit() override;
    void TitleChanged(const std::string& title) override;
    std::optional<PasswordEntry> AskPassword() override;
    bool SelectExam(SelectExamModel& dialog) override;
    std::optional<ExportChoice> SelectQuestions() override;
    int ChooseJumpRow(JumpList& dialog) override;
    void LaunchViewer(const std::string& path, ViewerKind kind) override;
    void PrintReportPage() override;
    // The import summary (or what an export left out): the count line, then every note.
    void ShowInterchangeSummary(int imported, int skipped,
                                const std::vector<MessageNote>& notes) override;

    // The GUI's own message box, for texts the GUI words itself; an empty caption is the
    // program's title.
    MessageAnswer ShowMessage(const QString& text, MessageButtons buttons, MessageIcon icon,
                              const QString& caption = {});
    // A message of core in the user's language, its placeholders filled.
    QString Word(MessageId id, const MessageArgs& args = {}) const;
    // A value that fills a message as the box shows it: exam text through the exam's code
    // page, anything else as UTF-8.
    QString ArgText(const MessageArg& arg) const;
    // An exam text (code-page bytes) as the windows show it.
    QString ExamText(const std::string& bytes) const;

    static QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons);
    static QMessageBox::Icon IconOf(MessageIcon icon);
    // The answer a box gives for the button clicked; for a box closed without a button, the
    // answer of its Escape choice (Cancel, or No when it has no Cancel, or Ok).
    static MessageAnswer AnswerOf(QMessageBox::StandardButton clicked, MessageButtons buttons);

private:
    QWidget* DialogParent() const;
    std::string ExamBytes(const QString& text) const;

    QPointer<MainFrame> frame;
    TextCodec codec;
    int waitDepth = 0;
};

} // namespace kvalitor
