// A Shell for tests: answers come from a script, everything core asks or tells is recorded.
// Strict: a question or dialog the test did not script (a message box with a choice, a file,
// password, select-exam, select-questions or Jump dialog whose script has run out) fails the
// test. A test that wants the conservative defaults instead (cancel, No, Ok) sets `lenient`.
// Notices with only an Ok button need no script; they are recorded in `messages`.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/shell/Shell.h"

#ifdef KVALITOR_QTEST
#include <QTest>
#else
#include <gtest/gtest.h>
#endif

namespace kvalitor::fakes {

struct RecordedMessage {
    MessageId id;
    MessageArgs args;
    std::string text; // worded in English

    MessageButtons buttons;
    MessageIcon icon;
    std::string caption; // worded in English; empty for the default caption
};

// Fails the running test (GoogleTest or QtTest) with `what`.
inline void FailTest(const std::string& what) {
#ifdef KVALITOR_QTEST
    QTest::qFail(what.c_str(), __FILE__, __LINE__);
#else
    ADD_FAILURE() << what;
#endif
}

class ScriptedShell : public Shell {
public:
    // Unscripted questions and dialogs get their defaults instead of failing the test.
    bool lenient = false;
    // Answers given to message boxes in turn; when the script runs out, the box's default
    // (Ok, or No for a question) is given and `unscriptedMessages` counts it (a failure unless
    // lenient, or the box has only Ok).
    std::deque<MessageAnswer> answers;
    // File choices given in turn; none (= cancel) when the script runs out.
    std::deque<std::optional<FileChoice>> fileChoices;
    // Password dialog results given in turn; none (= closed without OK) when the script runs out.
    std::deque<std::optional<PasswordEntry>> passwords;
    int passwordPrompts = 0;
    // The select-exam dialog in turn: each plays the dialog (usually by calling its Ok) and
    // says whether it closed with OK; cancelled when the script runs out.
    std::deque<std::function<bool(SelectExamModel&)>> examDialogs;
    int examDialogsShown = 0;
    // Select-questions results in turn; none (= cancel) when the script runs out.
    std::deque<std::optional<ExportChoice>> questionChoices;
    int questionChoicesShown = 0;
    // The Jump dialog in turn: each gives the chosen row (-1 = cancel); -1 when the script runs
    // out.
    std::deque<std::function<int(JumpList&)>> jumpDialogs;
    int jumpDialogsShown = 0;
    // Report pages printed, and viewers launched: the path, and 1 for the text viewer or 2 for
    // the file browser.
    int reportPagesPrinted = 0;
    std::vector<std::pair<std::string, int>> viewers;

    std::vector<RecordedMessage> messages;
    std::vector<FileRequest> fileRequests;
    std::vector<std::string> statusWords;
    // "begin 0..n", "step", "end", "wait+", "wait-", "refresh", "commit", "title X"
    std::vector<std::string> events;
    int unscriptedMessages = 0;
    bool paneHoldsEdits = false;

    MessageAnswer Message(MessageId id, const MessageArgs& args, MessageButtons buttons,
                          MessageIcon icon, std::optional<MessageId> caption) override {
        messages.push_back({id, args, WordMessage(id, args), buttons, icon,
                            caption ? WordMessage(*caption) : std::string()});
        if (!answers.empty()) {
            MessageAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        ++unscriptedMessages;
        if (buttons != MessageButtons::Ok)
            Unscripted("message \"" + messages.back().text + "\"");
        return Shell::Message(id, args, buttons, icon, caption);
    }

    std::optional<FileChoice> ChooseFile(const FileRequest& request) override {
        fileRequests.push_back(request);
        if (fileChoices.empty()) {
            Unscripted("file dialog");
            return std::nullopt;
        }
        auto c = fileChoices.front();
        fileChoices.pop_front();
        return c;
    }

    std::optional<PasswordEntry> AskPassword() override {
        ++passwordPrompts;
        if (passwords.empty()) {
            Unscripted("password dialog");
            return std::nullopt;
        }
        auto p = passwords.front();
        passwords.pop_front();
        return p;
    }

    void SetStatusWord(MessageId word) override { statusWords.push_back(WordMessage(word)); }
    void BeginProgress(int lower, int upper) override {
        events.push_back("begin " + std::to_string(lower) + ".." + std::to_string(upper));
    }
    void StepProgress() override { events.push_back("step"); }
    void EndProgress() override { events.push_back("end"); }
    void BeginWaitCursor() override { events.push_back("wait+"); }
    void EndWaitCursor() override { events.push_back("wait-"); }
    void RefreshViews() override { events.push_back("refresh"); }
    // The pane's open text edit ends; `paneHoldsEdits` says it changed the question.
    bool EndTextEdit() override {
        events.push_back("commit");
        bool held = paneHoldsEdits;
        paneHoldsEdits = false;
        return held;
    }
    void TitleChanged(const std::string& title) override { events.push_back("title " + title); }

    bool SelectExam(SelectExamModel& dialog) override {
        ++examDialogsShown;
        if (examDialogs.empty()) {
            Unscripted("select-exam dialog");
            return false;
        }
        auto play = std::move(examDialogs.front());
        examDialogs.pop_front();
        return play(dialog);
    }
    std::optional<ExportChoice> SelectQuestions() override {
        ++questionChoicesShown;
        if (questionChoices.empty()) {
            Unscripted("select-questions dialog");
            return std::nullopt;
        }
        auto c = questionChoices.front();
        questionChoices.pop_front();
        return c;
    }
    // Import and export summaries shown: the counts and the notes.
    struct Summary {
        int imported;
        int skipped;
        std::vector<MessageNote> notes;
    };
    std::vector<Summary> summaries;
    void ShowInterchangeSummary(int imported, int skipped,
                                const std::vector<MessageNote>& notes) override {
        summaries.push_back({imported, skipped, notes});
    }
    int ChooseJumpRow(JumpList& dialog) override {
        ++jumpDialogsShown;
        if (jumpDialogs.empty()) {
            Unscripted("Jump dialog");
            return -1;
        }
        auto play = std::move(jumpDialogs.front());
        jumpDialogs.pop_front();
        return play(dialog);
    }
    void PrintReportPage() override {
        ++reportPagesPrinted;
        events.push_back("print");
    }
    void LaunchViewer(const std::string& path, ViewerKind kind) override {
        viewers.emplace_back(path, kind == ViewerKind::TextViewer ? 1 : 2);
    }

    // What was asked without a script, in turn.
    std::vector<std::string> unscripted;

    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const auto& m : messages)
            texts.push_back(m.text);
        return texts;
    }

private:
    void Unscripted(const std::string& what) {
        unscripted.push_back(what);
        if (!lenient)
            FailTest("ScriptedShell: unscripted " + what);
    }
};

} // namespace kvalitor::fakes
