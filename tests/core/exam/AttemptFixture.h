// A whole program session without windows: settings in memory, the scripted shell, a fake
// clock, the document and the navigation pane, in a directory of its own.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "core/commands/DocumentCommands.h"
#include "core/commands/LiveScreen.h"
#include "core/commands/NavigationController.h"
#include "core/exam/SelectExam.h"
#include "core/model/ExamDocument.h"
#include "core/report/TempDir.h"
#include "core/settings/InitSettings.h"
#include "core/settings/SettingsBackend.h"
#include "core/settings/SettingsCache.h"
#include "fakes/FakeClock.h"
#include "fakes/ScriptedShell.h"
#include "fakes/TestSession.h"

namespace kvalitor::testing {

// The shell of the main window: counts the updates of all views.
class PaneShell : public fakes::ScriptedShell {
public:
    int refreshes = 0;
    // Runs while a message box is open, as the events a real box lets through would.
    std::function<void()> whileMessageShown;
    MessageAnswer Message(MessageId id, const MessageArgs& args, MessageButtons buttons,
                          MessageIcon icon, std::optional<MessageId> caption) override {
        const MessageAnswer answer = ScriptedShell::Message(id, args, buttons, icon, caption);
        if (whileMessageShown)
            whileMessageShown();
        return answer;
    }
    void RefreshViews() override {
        ScriptedShell::RefreshViews();
        ++refreshes;
    }
};

// Appends a question whose answers are true where `truth` says so.
inline Question& AddQuestion(ExamDocument& doc, const std::string& text,
                             std::initializer_list<int> truth) {
    Question& q = *doc.AddQuestion();
    q.SetText(text);
    int k = 0;
    for (int t : truth) {
        q.AddAnswer();
        q.SetAnswerText(text + " answer " + std::to_string(k + 1), k);
        q.SetAnswerTrue(t, k);
        ++k;
    }
    return q;
}

// Marks the answers of a question as the candidate would (the rest unmarked).
inline void Mark(Question& q, std::initializer_list<int> marks) {
    int k = 0;
    for (int m : marks)
        q.MarkAnswer(m, k++);
}

// The bytes of an exam file made by `fill` on a fresh document of its own settings.
inline std::string ExamBytes(const std::function<void(ExamDocument&)>& fill) {
    fakes::TestSession writer;
    fill(writer.Doc());
    return writer.session->StoreToBytes();
}

// A small timed exam of six questions, auto-saved every five minutes: the attempt the
// durability tests start, crash and save.
inline void FillSixQuestionPhysics(ExamDocument& doc) {
    doc.examName = "Physics";
    doc.autoSaveMinutes = 5;
    doc.timeOutMinutes = 30;
    for (int i = 0; i < 6; ++i)
        AddQuestion(doc, "Q" + std::to_string(i + 1), {1, 0, i % 2, 0});
}

// One run of the program after another on the same settings store (fakes::TestSession,
// installed with the test's folder as home), with the navigation pane.
class ProgramRun {
public:
    ProgramRun() { Begin(); }
    ~ProgramRun() { Stop(); }

    // The program starts: settings, the session, the pane, the first new-document pass.
    void Start() {
        program.Start();
        Begin();
    }
    // The program ends orderly (the session writes its exit state).
    void Stop() {
        pane = nullptr;
        session = nullptr;
        doc = nullptr;
        program.Stop();
    }
    // The program dies: its objects go, but nothing it would have written at exit is written.
    void Crash() {
        auto stored = program.backend.values;
        Stop();
        program.backend.values = stored;
    }

    // A minute passes on the clock and timer 1 fires; an auto-save it started ends, and timer 1
    // fires once more to look at it, as the program does by its next tick.
    void PassMinute() {
        clock.AdvanceSeconds(60);
        pane->MinuteTimer();
        session->GetAutoSave().WaitIdle();
        if (session->GetAutoSave().Ended())
            pane->MinuteTimer();
    }

    std::string ExamDir() const { return program.Setting("Paths", "Exam"); }
    std::string TempFilesDir() const { return program.Setting("Paths", "Temporary files"); }
    std::string State(const std::string& entry) const { return program.Setting("State", entry); }

    // Writes an exam file into the exam directory.
    std::string PutExam(const std::string& name, const std::function<void(ExamDocument&)>& fill) {
        const std::string path = (std::filesystem::path(ExamDir()) / name).string();
        WriteBytes(path, ExamBytes(fill));
        return path;
    }

    // Scripts the select-exam dialog: the row of `fileName` and the typed candidate data.
    void ChooseExam(const std::string& fileName, CandidateData typed) {
        shell.examDialogs.push_back([this, fileName, typed](SelectExamModel& d) {
            int row = -1;
            for (std::size_t i = 0; i < d.Rows().size(); ++i)
                if (d.Rows()[i].fileName == fileName)
                    row = static_cast<int>(i);
            return d.Ok(shell, row, typed);
        });
    }

    fakes::TestSessionOf<PaneShell> program{fakes::Installed{"", "sys/"}};
    TempDir& dir = program.dir;
    PaneShell& shell = program.shell;
    fakes::FakeClock& clock = program.clock;
    // The session's navigation state.
    NavigationController* pane = nullptr;
    // The running program's session and document; none between Stop and Start.
    Session* session = nullptr;
    ExamDocument* doc = nullptr;
    SettingsCache* options = nullptr;
    std::string tempDir;

private:
    void Begin() {
        session = program.session.get();
        doc = &session->Doc();
        options = program.options.get();
        tempDir = program.tempDir;
        pane = &ScreenOf(*session).Navigation();
        NewDocumentPass(*session);
        session->RefreshViews();
    }
};

} // namespace kvalitor::testing
