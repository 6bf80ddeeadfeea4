/*
 * Tests ExamDocument inside a session fixture. Setters clamp, reject or accept values and mark the
 * document modified or not. Flags read any non-zero value as set. Text setters keep a default for
 * an empty text where their rule says so. MoveCurrent depends on the document mode. ResetDefaults
 * restores every field except the style name. The table tests reset the session or clear the
 * modified flag before each row, so no row inherits another's state. The lifetime test builds its
 * own settings, shell and clock to watch the State values a Session writes when it is created and
 * destroyed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TestDibs.h"
#include "fakes/DocumentStates.h"
#include "fakes/SessionTest.h"

using namespace kvalitor;

namespace {

// A cleared document in a session of its own (the built-in look).
class Document : public fakes::SessionTest {};

} // namespace

TEST_F(Document, SettersApplyTheirRules) {
    // given is passed to the setter, held is what the getter must then return, and marksModified
    // says whether the call sets the modified flag.
    struct Case {
        const char* name;
        std::function<void(ExamDocument&, int)> set;
        std::function<int(const ExamDocument&)> get;
        int given;
        int held;
        bool marksModified;
    };
    using D = ExamDocument;
    const auto maxQ = [](D& d, int v) { d.SetMaxQuestions(v); };
    const auto getMaxQ = [](const D& d) { return d.MaxQuestions(); };
    const auto high = [](D& d, int v) { d.SetHighPercent(v); };
    const auto getHigh = [](const D& d) { return d.HighPercent(); };
    const auto middle = [](D& d, int v) { d.SetMiddlePercent(v); };
    const auto getMiddle = [](const D& d) { return d.MiddlePercent(); };
    const auto low = [](D& d, int v) { d.SetLowPercent(v); };
    const auto getLow = [](const D& d) { return d.LowPercent(); };
    // The rows show the rules by example. maxQuestions keeps 0 and 40, turns 1 and -7 into 2, and
    // turns 500 into 120. The percent setters keep their defaults (70, 60, 50) for 20 and 101, 75,
    // 70 and 19, and 5 and 60, but accept 95, 65 and 40. Even a refused value marks the document
    // modified. answeredCount 3 reads back as 4 and elapsedMinutes 0 as 1, and neither marks it.
    const Case cases[] = {
        {"maxQuestions 1", maxQ, getMaxQ, 1, 2, true},
        {"maxQuestions 500", maxQ, getMaxQ, 500, 120, true},
        {"maxQuestions 0", maxQ, getMaxQ, 0, 0, true},
        {"maxQuestions -7", maxQ, getMaxQ, -7, 2, true},
        {"maxQuestions 40", maxQ, getMaxQ, 40, 40, true},
        {"highPercent 20", high, getHigh, 20, 70, true},
        {"highPercent 101", high, getHigh, 101, 70, true},
        {"highPercent 95", high, getHigh, 95, 95, true},
        {"middlePercent 75", middle, getMiddle, 75, 60, true},
        {"middlePercent 70", middle, getMiddle, 70, 60, true},
        {"middlePercent 19", middle, getMiddle, 19, 60, true},
        {"middlePercent 65", middle, getMiddle, 65, 65, true},
        {"lowPercent 5", low, getLow, 5, 50, true},
        {"lowPercent 60", low, getLow, 60, 50, true},
        {"lowPercent 40", low, getLow, 40, 40, true},
        {"answeredCount 3", [](D& d, int v) { d.SetAnsweredCount(v); },
         [](const D& d) { return d.AnsweredCount(); }, 3, 4, false},
        {"elapsedMinutes 0", [](D& d, int v) { d.SetElapsedMinutes(v); },
         [](const D& d) { return d.ElapsedMinutes(); }, 0, 1, false},
        {"printReport off", [](D& d, int v) { d.SetPrintReportAfterTesting(v != 0); },
         [](const D& d) { return d.printReportAfterTesting; }, 0, 0, false},
        {"printReport on", [](D& d, int v) { d.SetPrintReportAfterTesting(v != 0); },
         [](const D& d) { return d.printReportAfterTesting; }, 1, 1, false},
        {"onlyForward on", [](D& d, int v) { d.SetOnlyForward(v != 0); },
         [](const D& d) { return d.onlyForward; }, 1, 1, false},
        {"testingWithoutPassword on", [](D& d, int v) { d.SetTestingWithoutPassword(v != 0); },
         [](const D& d) { return d.testingWithoutPassword; }, 1, 1, false},
        {"levelsEvaluation off", [](D& d, int v) { d.SetLevelsEvaluation(v != 0); },
         [](const D& d) { return d.levelsEvaluation; }, 0, 0, false},
        {"jumpView 0", [](D& d, int v) { d.SetJumpView(v); },
         [](const D& d) { return d.JumpView(); }, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from the defaults, so the percent rows are judged against high 70,
        // middle 60 and low 50, not against an earlier row's value.
        session.ResetDefaults();
        // Clearing the flag first means the check below sees only this row's setter.
        doc->SetModifiedFlag(false);
        c.set(*doc, c.given);
        EXPECT_EQ(c.get(*doc), c.held);
        EXPECT_EQ(doc->IsModified(), c.marksModified);
    }
}

// The flags are plain ints as read from a file. The accessors treat any non-zero value, negative
// included, as true.
TEST_F(Document, FlagsReadAnyNonZeroFileValueAsSet) {
    doc->printReportAfterTesting = 7;
    doc->onlyForward = -1;
    doc->testingWithoutPassword = 0;
    doc->levelsEvaluation = 9;
    EXPECT_TRUE(doc->PrintReportAfterTesting());
    EXPECT_TRUE(doc->OnlyForward());
    EXPECT_FALSE(doc->TestingWithoutPassword());
    EXPECT_TRUE(doc->LevelsEvaluation());
}

TEST_F(Document, ClampedSettingsMarkModified) {
    struct Case {
        std::function<void(int)> set;
        std::function<int()> get;
        int given, held;
    };
    // Auto-save is held to 5..30 and time-out to 15..180. The success percent turns 101 into 100
    // and 0 into 30. Every call marks the document modified, the in-range 90 too.
    const Case cases[] = {
        {[&](int v) { doc->SetAutoSaveMinutes(v); }, [&] { return doc->AutoSaveMinutes(); }, 2, 5},
        {[&](int v) { doc->SetAutoSaveMinutes(v); }, [&] { return doc->AutoSaveMinutes(); }, 31,
         30},
        {[&](int v) { doc->SetTimeOutMinutes(v); }, [&] { return doc->TimeOutMinutes(); }, 14, 15},
        {[&](int v) { doc->SetTimeOutMinutes(v); }, [&] { return doc->TimeOutMinutes(); }, 181,
         180},
        {[&](int v) { doc->SetTimeOutMinutes(v); }, [&] { return doc->TimeOutMinutes(); }, 90, 90},
        {[&](int v) { doc->SetSuccessPercent(v); }, [&] { return doc->SuccessPercent(); }, 101,
         100},
        {[&](int v) { doc->SetSuccessPercent(v); }, [&] { return doc->SuccessPercent(); }, 0, 30},
    };
    for (const Case& c : cases) {
        doc->SetModifiedFlag(false);
        c.set(c.given);
        EXPECT_EQ(c.get(), c.held) << c.given;
        EXPECT_TRUE(doc->IsModified());
    }
}

TEST_F(Document, TextSettersIgnoreEmptyTextsWhereTheRuleSaysSo) {
    // Up to the check below, nothing marks the document modified: not the new organization, and
    // not any of the empty texts.
    doc->SetModifiedFlag(false);
    // SetOrganization returns the text it stored. An empty one leaves the default in place.
    EXPECT_EQ(doc->SetOrganization(""), ExamDocument::DefaultOrganization);
    EXPECT_EQ(doc->SetOrganization("School 5"), "School 5");
    doc->SetExamId("");
    // An empty exam id is stored as "Empty", while an empty password is stored as it is.
    EXPECT_EQ(doc->ExamId(), "Empty");
    doc->SetExamPassword("");
    EXPECT_EQ(doc->ExamPassword(), "");
    doc->SetHighSignature("");
    EXPECT_EQ(doc->HighSignature(), "5 (Hight)");
    EXPECT_FALSE(doc->IsModified());
    // The first non-empty signature is the first call here that marks the document modified.
    doc->SetFailureSignature("F");
    EXPECT_EQ(doc->FailureSignature(), "F");
    EXPECT_TRUE(doc->IsModified());

    // The candidate's data and the exam name take any text, the empty one too.
    doc->SetFirstName("Ann");
    doc->SetFirstName("");
    EXPECT_EQ(doc->FirstName(), "");
    shell.events.clear();
    session.SetExamName("");
    EXPECT_EQ(doc->ExamName(), "");
    // Renaming the exam through the session sends the shell one title event, here with an empty
    // name after "title ".
    EXPECT_EQ(shell.events, std::vector<std::string>{"title "});
}

// Reading StyleName is not free of effects: when the field is empty, the getter writes "Empty"
// into it.
TEST_F(Document, ReadingAnEmptyStyleNameStoresEmpty) {
    ASSERT_EQ(doc->styleName, "");
    EXPECT_EQ(doc->StyleName(), "Empty");
    EXPECT_EQ(doc->styleName, "Empty");
}

TEST_F(Document, MoveCurrentFollowsTheMode) {
    struct Case {
        DocumentMode mode;
        int questions, current, step, result, currentAfter, questionsAfter;
    };
    constexpr DocumentMode M = DocumentMode::Modify, E = DocumentMode::Exam, I = DocumentMode::Idle;
    // Some row outcomes: Exam stepping back from 2 gives 1. Idle returns the current index
    // unmoved. Exam stepping past the last question returns -2 and keeps the index. Modify
    // stepping past the last adds a question and moves to it (2 → 3, four questions). Modify with
    // no questions adds one and lands on 0. A step of 0 returns the current index.
    const Case cases[] = {
        {M, 3, 0, -1, -1, 0, 3}, {M, 3, -1, -1, -1, -1, 3}, {E, 3, 2, -1, 1, 1, 3},
        {I, 3, 1, 1, 1, 1, 3},   {E, 3, 1, 1, 2, 2, 3},     {E, 3, 2, 1, -2, 2, 3},
        {M, 3, 1, 1, 2, 2, 3},   {M, 3, 2, 1, 3, 3, 4},     {M, 0, -1, 1, 0, 0, 1},
        {E, 3, 1, 0, 1, 1, 3},   {E, 0, -1, 1, -2, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << WordMessage(ModeWord(c.mode)) << " at "
                                          << c.current << " step " << c.step);
        // The reset empties the question list and sets currentQuestion to -1, so each row adds
        // exactly its own questions.
        session.ResetDefaults();
        for (int i = 0; i < c.questions; ++i)
            doc->AddQuestion();
        fakes::PutInState(*doc, c.mode);
        // The index is set after the mode, so each row starts at exactly the current value it
        // names.
        doc->currentQuestion = c.current;
        EXPECT_EQ(doc->MoveCurrent(c.step), c.result);
        EXPECT_EQ(doc->currentQuestion, c.currentAfter);
        EXPECT_EQ(doc->GetQuestionCount(), c.questionsAfter);
    }
}

// Nearly every field is moved off its default first, including the State/Modify option, so the
// checks below prove the reset itself restores them.
TEST_F(Document, ResetDefaultsRestoresEveryField) {
    doc->AddQuestion();
    doc->SetFirstName("Ann");
    doc->SetExamId("X1");
    doc->SetMaxQuestions(10);
    doc->SetJumpView(0);
    doc->SetAnsweredCount(5);
    doc->SetElapsedMinutes(5);
    fakes::PutInState(*doc, DocumentMode::Exam, true, ResultState::Ended);
    doc->SetExamPassword("pw");
    doc->SetExamName("Algebra");
    doc->currentQuestion = 0;
    doc->SetTimeOutMinutes(100);
    doc->SetAutoSaveMinutes(20);
    doc->SetSuccessPercent(50);
    doc->SetHighPercent(90);
    doc->SetLowSignature("L");
    doc->SetLevelsEvaluation(false);
    doc->SetExaminer("Smith");
    doc->SetOnlyForward(true);
    doc->SetPrintReportAfterTesting(false);
    doc->styleName = "Blue";
    options.SetValue("State", "Modify", "GO");

    session.ResetDefaults();

    EXPECT_EQ(doc->GetQuestionCount(), 0);
    EXPECT_EQ(doc->FirstName(), "");
    EXPECT_EQ(doc->ExamId(), "Empty");
    EXPECT_EQ(doc->MaxQuestions(), 0);
    EXPECT_EQ(doc->JumpView(), 2);
    EXPECT_EQ(doc->AnsweredCount(), 0);
    EXPECT_EQ(doc->ElapsedMinutes(), 1);
    EXPECT_EQ(doc->resultState, ResultState::None);
    EXPECT_FALSE(doc->examRunning);
    EXPECT_EQ(doc->mode, DocumentMode::Idle);
    EXPECT_EQ(doc->ExamPassword(), "");
    EXPECT_EQ(doc->ExamName(), "Kvalitor");
    EXPECT_EQ(doc->currentQuestion, -1);
    EXPECT_EQ(doc->TimeOutMinutes(), 60);
    EXPECT_EQ(doc->AutoSaveMinutes(), 15);
    EXPECT_EQ(doc->SuccessPercent(), 101);
    EXPECT_EQ(doc->HighPercent(), 70);
    EXPECT_EQ(doc->MiddlePercent(), 60);
    EXPECT_EQ(doc->LowPercent(), 50);
    EXPECT_EQ(doc->LowSignature(), "3 (Low)");
    EXPECT_TRUE(doc->LevelsEvaluation());
    EXPECT_EQ(doc->Examiner(), ExamDocument::DefaultExaminer);
    EXPECT_FALSE(doc->OnlyForward());
    EXPECT_TRUE(doc->PrintReportAfterTesting());
    // After a reset, the result text shows the organization.
    EXPECT_EQ(doc->resultText, doc->Organization());
    EXPECT_EQ(doc->styleName, "Blue"); // not the business of a reset
    // The reset also writes "NULL" back to the State/Modify option.
    EXPECT_EQ(options.GetValue("State", "Modify"), "NULL");
}

// The document is unlocked only while the Start/Password option is empty. Once it holds any value,
// the next reset locks it.
TEST_F(Document, UnlockedOnlyWithoutAnAdministratorPassword) {
    session.ResetDefaults();
    EXPECT_TRUE(doc->unlocked);
    options.SetValue("Start", "Password", "\x9C\x9D");
    session.ResetDefaults();
    EXPECT_FALSE(doc->unlocked);
}

TEST(DocumentLifetime, CreationAndDestructionWriteTheStateValues) {
    MemorySettingsBackend backend;
    SettingsCache options(backend);
    // AddEntry creates both State entries holding "NULL". SetValue then moves them to "GO", so the
    // constructor's writes can be seen.
    options.AddEntry("State", "Document", "NULL");
    options.AddEntry("State", "Modify", "NULL");
    options.SetValue("State", "Document", "GO");
    options.SetValue("State", "Modify", "GO");
    fakes::ScriptedShell shell;
    fakes::FakeClock clock;
    {
        Session session(options, shell, clock);
        // Creating the Session writes "NULL" to both State values, and the document is not yet
        // ready.
        EXPECT_FALSE(session.Doc().ready);
        EXPECT_EQ(options.GetValue("State", "Document"), "NULL");
        EXPECT_EQ(options.GetValue("State", "Modify"), "NULL");
        options.SetValue("State", "Document", "GO");
        options.SetValue("State", "Modify", "GO");
    }
    EXPECT_EQ(options.GetValue("State", "Document"), "NULL");
    // Destruction writes "NULL" to State/Document only, so State/Modify keeps the "GO" set inside
    // the scope.
    EXPECT_EQ(options.GetValue("State", "Modify"), "GO");
}

TEST_F(Document, PlatformPiecesReachTheShell) {
    shell.events.clear();
    // Setting the path sends the shell a title event with just the file name.
    session.SetPathName("/exams/Algebra.exm");
    EXPECT_EQ(doc->GetPathName(), "/exams/Algebra.exm");
    EXPECT_EQ(doc->GetTitle(), "Algebra.exm");
    doc->SetModifiedFlag(false);
    // Each CommitPane sends a "commit" event, but it marks the document modified only when the
    // shell says the pane holds edits.
    session.CommitPane();
    EXPECT_FALSE(doc->IsModified());
    shell.paneHoldsEdits = true;
    session.CommitPane();
    EXPECT_TRUE(doc->IsModified());
    session.RefreshViews();
    EXPECT_EQ(shell.events,
              (std::vector<std::string>{"title Algebra.exm", "commit", "commit", "refresh"}));
}

TEST_F(Document, GetQuestionOutOfRangeIsNone) {
    doc->AddQuestion();
    // GetQuestion returns nullptr for any index outside 0 to count-1, negatives included.
    EXPECT_NE(doc->GetQuestion(0), nullptr);
    EXPECT_EQ(doc->GetQuestion(1), nullptr);
    EXPECT_EQ(doc->GetQuestion(-1), nullptr);
}
