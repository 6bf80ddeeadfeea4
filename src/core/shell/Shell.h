// The one way core asks or tells the user, or touches the windows.
// The GUI implements it with real widgets; tests implement it with a scripted fake.
// Every operation has a conservative default so that adding one never breaks an implementation.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/shell/ViewerKind.h"
#include "core/text/Messages.h"

namespace kvalitor {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// A file choice as the program's file dialog offers it.
struct FileRequest {
    bool saving = false;
    std::string initialDir;
    std::string initialName;
    std::string defaultExt;
    // Pairs separated by '|', ended by "||", e.g. "*.exm|*.exm|*.txt|*.txt||".
    std::string filter;
    // A save asks before it replaces an existing file.
    bool confirmOverwrite = true;
    int filterIndex = 1; // 1-based, as the dialog reports it
    std::string title;
};

struct FileChoice {
    std::string path;     // full path
    std::string fileName; // name without directory
    int filterIndex = 1;  // 1-based
};

// What the Password dialog gives back when it is closed with OK.
struct PasswordEntry {
    std::string text;        // as typed, in the exam's code page
    bool lockTicked = false; // the "Lock" box ticked
};

// What the select-questions dialog gives back for an export when closed with OK.
struct ExportChoice {
    bool allQuestions = true; // false: the current question only
    bool includeAnswers = true;
    bool markTrueAnswers = false; // only meaningful with includeAnswers
};

class SelectExamModel;
class JumpList;

class Shell {
public:
    virtual ~Shell() = default;

    // A modal message box showing message `id` worded with `args`; no caption means the
    // program's default caption.
    virtual MessageAnswer Message(MessageId id, const MessageArgs& args = {},
                                  MessageButtons buttons = MessageButtons::Ok,
                                  MessageIcon icon = MessageIcon::None,
                                  std::optional<MessageId> caption = std::nullopt) {
        (void)id;
        (void)args;
        (void)icon;
        (void)caption;
        return buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel
                   ? MessageAnswer::Ok
                   : MessageAnswer::No;
    }

    // The program's file dialog; none when cancelled.
    virtual std::optional<FileChoice> ChooseFile(const FileRequest& request) {
        (void)request;
        return std::nullopt;
    }

    // The Password dialog; none when it is closed without OK (close box or Escape).
    virtual std::optional<PasswordEntry> AskPassword() { return std::nullopt; }

    // Status bar: the activity pane's word, and the progress bar over the first pane.
    virtual void SetStatusWord(MessageId word) { (void)word; }
    virtual void BeginProgress(int lower, int upper) {
        (void)lower;
        (void)upper;
    }
    virtual void StepProgress() {}
    virtual void EndProgress() {}

    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}

    // The session has laid the screen's live state out afresh (the shown question, the
    // navigation state): the windows draw it again.
    virtual void RefreshViews() {}
    // Ends the text edit a widget still holds, so that its text reaches the question editor;
    // true when that changed the question.
    virtual bool EndTextEdit() { return false; }
    // The document title changed (the main window shows "Kvalitor - " + title).
    virtual void TitleChanged(const std::string& title) { (void)title; }

    // The select-exam dialog over rows and candidate data that core has filled; its OK
    // calls `dialog.Ok`. True when it closed with OK (the caller then reads the dialog).
    virtual bool SelectExam(SelectExamModel& dialog) {
        (void)dialog;
        return false;
    }
    // The select-questions dialog of an export; none when cancelled.
    virtual std::optional<ExportChoice> SelectQuestions() { return std::nullopt; }
    // The Jump dialog over rows core has built; it may change `dialog.jumpView`.
    // The selected row on OK, -1 when cancelled or nothing is selected.
    virtual int ChooseJumpRow(JumpList& dialog) {
        (void)dialog;
        return -1;
    }
    // What an import took (`imported` questions, `skipped` ones) or, with `imported` -1, what
    // an export left out, with every note; the default shows only the count line.
    virtual void ShowInterchangeSummary(int imported, int skipped,
                                        const std::vector<MessageNote>& notes) {
        (void)notes;
        if (imported >= 0)
            Message(MessageId::ImportSummary, {std::to_string(imported), std::to_string(skipped)},
                    MessageButtons::Ok, MessageIcon::Information);
    }
    // Prints the score report page on the default printer, without a dialog.
    virtual void PrintReportPage() {}
    // Opens `path` in the text viewer or the file browser; nothing is shown when that fails.
    virtual void LaunchViewer(const std::string& path, ViewerKind kind) {
        (void)path;
        (void)kind;
    }
};

} // namespace kvalitor
