// A Shell for tests: answers come from a script, everything core asks or tells is recorded.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/shell/Shell.h"

namespace kvalitor::fakes {

struct RecordedMessage {
    MessageId id;
    MessageArgs args;
    std::string text; // worded in English

    MessageButtons buttons;
    MessageIcon icon;
    std::string caption; // worded in English; empty for the default caption
};

class ScriptedShell : public Shell {
public:
    // Answers given to message boxes in turn; when the script runs out, the box's default
    // (Ok, or No for a question) is given and `unscriptedMessages` counts it.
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
    // Report pages printed, and viewers launched (path and kind).
    int reportPagesPrinted = 0;
    std::vector<std::pair<std::string, int>> viewers;

    std::vector<RecordedMessage> messages;
    std::vector<FileRequest> fileRequests;
    std::vector<std::string> statusWords;
    // "begin 0..n", "step", "end", "wait+", "wait-", "refresh", "refresh-other", "commit", "title
    // X"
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
        return Shell::Message(id, args, buttons, icon, caption);
    }

    std::optional<FileChoice> ChooseFile(const FileRequest& request) override {
        fileRequests.push_back(request);
        if (fileChoices.empty())
            return std::nullopt;
        auto c = fileChoices.front();
        fileChoices.pop_front();
        return c;
    }

    std::optional<PasswordEntry> AskPassword() override {
        ++passwordPrompts;
        if (passwords.empty())
            return std::nullopt;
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
    void RefreshOtherViews() override { events.push_back("refresh-other"); }
    bool CommitPane() override {
        events.push_back("commit");
        bool held = paneHoldsEdits;
        paneHoldsEdits = false;
        return held;
    }
    void TitleChanged(const std::string& title) override { events.push_back("title " + title); }

    bool SelectExam(SelectExamModel& dialog) override {
        ++examDialogsShown;
        if (examDialogs.empty())
            return false;
        auto play = std::move(examDialogs.front());
        examDialogs.pop_front();
        return play(dialog);
    }
    std::optional<ExportChoice> SelectQuestions() override {
        ++questionChoicesShown;
        if (questionChoices.empty())
            return std::nullopt;
        auto c = questionChoices.front();
        questionChoices.pop_front();
        return c;
    }
    int ChooseJumpRow(JumpList& dialog) override {
        ++jumpDialogsShown;
        if (jumpDialogs.empty())
            return -1;
        auto play = std::move(jumpDialogs.front());
        jumpDialogs.pop_front();
        return play(dialog);
    }
    void PrintReportPage() override {
        ++reportPagesPrinted;
        events.push_back("print");
    }
    void LaunchViewer(const std::string& path, int kind) override {
        viewers.emplace_back(path, kind);
    }

    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const auto& m : messages)
            texts.push_back(m.text);
        return texts;
    }
};

} // namespace kvalitor::fakes
