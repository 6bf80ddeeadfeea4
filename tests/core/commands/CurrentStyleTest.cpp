// The Current Style command: commit, in an attempt count and save first, then the style dialog
// on the exam's own style; on OK every view shows it, and no file or modified flag tells of it.
#include <gtest/gtest.h>

#include <functional>

#include "ExamFixture.h"
#include "core/commands/NavigationController.h"
#include "core/commands/StyleCommands.h"
#include "core/exam/AttemptState.h"
#include "core/style/StyleDialogModel.h"

namespace kvalitor::testing {
namespace {

// The dialog as a script: notes that it ran, then plays the user.
struct ScriptedStyleDialog : StyleDialogRunner {
    // Holds a reference to the fixture's shell, which the base fixture builds before this member,
    // so events from the dialog and from the command land in one list.
    explicit ScriptedStyleDialog(fakes::ScriptedShell& shell) : shell(shell) {}
    bool RunStyleDialog(StyleDialogModel& dialog, StyleEditMode mode) override {
        // Logging the mode lets tests place the dialog in the sequence of commit, wait-cursor and
        // refresh events.
        shell.events.push_back(mode == StyleEditMode::CurrentStyle ? "dialog current"
                                                                   : "dialog new");
        // With no script set the dialog acts as if the user cancelled.
        return play ? play(dialog) : false;
    }
    fakes::ScriptedShell& shell;
    std::function<bool(StyleDialogModel&)> play;
};

class CurrentStyle : public ExamFixture {
protected:
    CurrentStyle() {
        // Three questions with the first one current give the navigation view an exam to count.
        AddQuestions(*doc, 3);
        doc->currentQuestion = 0;
    }
    std::vector<std::string> StyleFiles() const {
        // The configured style directory must stay empty, which shows that applying the current
        // style never writes a style file.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(options.GetValue("Paths", "Style")))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // The command receives this controller by pointer and reads its view to count answered
    // questions.
    NavigationController navigation{session};
    ScriptedStyleDialog dialog{shell};
};

TEST_F(CurrentStyle, InAnAttemptCountsAndSavesFirstThenShowsTheNewLook) {
    state::BeginAttempt(*doc);
    const std::string workingCopy = WorkDir() + "/~a.exm";
    session.SetPathName(workingCopy);
    doc->GetQuestion(0)->MarkAnswer(1, 0);
    // Marks the pane as holding edits, so the command has a pending edit to commit before anything
    // else runs.
    shell.paneHoldsEdits = true;
    // The answer marked above is only counted when the command runs, so the bar position must rise
    // by exactly one.
    const int counted = navigation.View().answeredBarPos;
    bool savedBeforeDialog = false;
    dialog.play = [&](StyleDialogModel& d) {
        // The dialog checks for the working copy while it runs, which proves the save came before
        // it.
        savedBeforeDialog = fs::exists(workingCopy);
        d.leftPanel = true;
        d.dlgQuestionFont.SetHeight(-30);
        return true;
    };
    // Taken before the command so the test can show that the background was rebuilt for the new
    // look.
    const unsigned revision = session.GetStyle().BackgroundRevision();
    // Clearing the events makes the expected sequence start with the command itself.
    shell.events.clear();

    EXPECT_TRUE(CurrentStyleCommand(session, &navigation, dialog));
    // The working copy's save commits again and shows the wait cursor while it writes.
    EXPECT_EQ(shell.events, (std::vector<std::string>{"commit", "commit", "wait+", "wait-",
                                                      "dialog current", "refresh"}));
    EXPECT_TRUE(savedBeforeDialog);
    EXPECT_EQ(navigation.View().answeredBarPos, counted + 1);
    EXPECT_FALSE(session.GetStyle().QuestionPanePlain());
    EXPECT_EQ(session.GetStyle().questionFont.GetFont().lfHeight, -30);
    EXPECT_NE(session.GetStyle().BackgroundRevision(), revision);
    EXPECT_TRUE(StyleFiles().empty());
    EXPECT_TRUE(shell.messages.empty());
}

TEST_F(CurrentStyle, WhileEditingNothingIsWrittenAndTheExamIsNotModified) {
    state::BeginModify(*doc);
    session.SetPathName(ExamDir() + "/exam.exm");
    session.SetStyleName("Blue");
    doc->SetModifiedFlag(false);
    dialog.play = [](StyleDialogModel& d) {
        d.rightPanel = true;
        d.congratulationEntry = "Well done.";
        return true;
    };
    // In edit mode there is no attempt, so nothing is counted or saved, and the exam file never
    // appears.
    EXPECT_TRUE(CurrentStyleCommand(session, &navigation, dialog));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(fs::exists(ExamDir() + "/exam.exm"));
    EXPECT_TRUE(StyleFiles().empty());
    // The stored style name stays as set, although the look changed.
    EXPECT_EQ(doc->StyleName(), "Blue");
    EXPECT_FALSE(session.GetStyle().NavigationPanePlain());
    // The texts edited here apply as well.
    EXPECT_EQ(session.GetStyle().GetCongratulationText(), "Well done.");
}

TEST_F(CurrentStyle, CancelChangesNothingButThePicture) {
    state::BeginModify(*doc);
    dialog.play = [](StyleDialogModel& d) {
        d.leftPanel = true;
        // These edits would show if the dialog's values were applied, so unchanged results prove
        // that Cancel dropped them.
        d.dlgAnswerFont.SetColour(0x123456);
        d.pictureRef.TakeDib(std::string("not a picture"));
        return false;
    };
    shell.events.clear();
    EXPECT_FALSE(CurrentStyleCommand(session, &navigation, dialog));
    // Without an attempt there is one commit and no save, and a cancelled dialog brings no
    // refresh.
    EXPECT_EQ(shell.events, (std::vector<std::string>{"commit", "dialog current"}));
    EXPECT_TRUE(session.GetStyle().QuestionPanePlain());
    // The answer colour stays at its starting value of 0, not 0x123456.
    EXPECT_EQ(session.GetStyle().answerFont.GetColour(), 0u);
    // The style still holds a picture after the dialog was given bytes that are not an image.
    EXPECT_TRUE(session.GetStyle().backgroundPicture.HasDib());
}

} // namespace
} // namespace kvalitor::testing
