#include <gtest/gtest.h>

#include <functional>

#include "TestDibs.h"

using namespace kvalitor;
using testdibs::DocFixture;

namespace {

class Document : public ::testing::Test, protected DocFixture {};

} // namespace

TEST_F(Document, ReadOrSetAccessorsApplyTheirRules) {
    struct Case {
        const char* name;
        std::function<int(ExamDocument&, int)> access;
        int sentinel;
        int given;
        int held;
        bool marksModified;
    };
    using D = ExamDocument;
    const Case cases[] = {
        {"maxQuestions 1", [](D& d, int v) { return d.MaxQuestions(v); }, -1, 1, 2, true},
        {"maxQuestions 500", [](D& d, int v) { return d.MaxQuestions(v); }, -1, 500, 120, true},
        {"maxQuestions 0", [](D& d, int v) { return d.MaxQuestions(v); }, -1, 0, 0, true},
        {"maxQuestions -7", [](D& d, int v) { return d.MaxQuestions(v); }, -1, -7, 2, true},
        {"maxQuestions 40", [](D& d, int v) { return d.MaxQuestions(v); }, -1, 40, 40, true},
        {"highPercent 20", [](D& d, int v) { return d.HighPercent(v); }, 0, 20, 70, true},
        {"highPercent 101", [](D& d, int v) { return d.HighPercent(v); }, 0, 101, 70, true},
        {"highPercent 95", [](D& d, int v) { return d.HighPercent(v); }, 0, 95, 95, true},
        {"middlePercent 75", [](D& d, int v) { return d.MiddlePercent(v); }, 0, 75, 60, true},
        {"middlePercent 70", [](D& d, int v) { return d.MiddlePercent(v); }, 0, 70, 60, true},
        {"middlePercent 19", [](D& d, int v) { return d.MiddlePercent(v); }, 0, 19, 60, true},
        {"middlePercent 65", [](D& d, int v) { return d.MiddlePercent(v); }, 0, 65, 65, true},
        {"lowPercent 5", [](D& d, int v) { return d.LowPercent(v); }, 0, 5, 50, true},
        {"lowPercent 60", [](D& d, int v) { return d.LowPercent(v); }, 0, 60, 50, true},
        {"lowPercent 40", [](D& d, int v) { return d.LowPercent(v); }, 0, 40, 40, true},
        {"answeredCount 3", [](D& d, int v) { return d.AnsweredCount(v); }, -1, 3, 4, false},
        {"elapsedMinutes 0", [](D& d, int v) { return d.ElapsedMinutes(v); }, -1, 0, 1, false},
        {"printReport 1", [](D& d, int v) { return d.PrintReportAfterTesting(v); }, -2, 1, 1,
         false},
        {"printReport 7", [](D& d, int v) { return d.PrintReportAfterTesting(v); }, -2, 7, 0,
         false},
        {"onlyForward 1", [](D& d, int v) { return d.OnlyForward(v); }, -2, 1, 1, false},
        {"testingWithoutPassword -1", [](D& d, int v) { return d.TestingWithoutPassword(v); }, -2,
         -1, 0, false},
        {"levelsEvaluation 0", [](D& d, int v) { return d.LevelsEvaluation(v); }, -2, 0, 0, false},
        {"levelsEvaluation 9", [](D& d, int v) { return d.LevelsEvaluation(v); }, -2, 9, 9, false},
        {"jumpView 0", [](D& d, int v) { return d.JumpView(v); }, -1, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->ResetDefaults();
        doc->SetModifiedFlag(false);
        const int before = c.access(*doc, c.sentinel);
        EXPECT_FALSE(doc->IsModified()) << "reading marks modified";
        EXPECT_EQ(c.access(*doc, c.given), c.held);
        EXPECT_EQ(c.access(*doc, c.sentinel), c.held);
        EXPECT_EQ(doc->IsModified(), c.marksModified);
        (void)before;
    }
}

TEST_F(Document, ClampedSettingsMarkModified) {
    struct Case {
        std::function<void(int)> set;
        std::function<int()> get;
        int given, held;
    };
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
    doc->SetModifiedFlag(false);
    EXPECT_EQ(doc->SetOrganization(""), ExamDocument::DefaultOrganization);
    EXPECT_EQ(doc->SetOrganization("School 5"), "School 5");
    doc->SetExamId("");
    EXPECT_EQ(doc->ExamId(), "Empty");
    doc->SetExamPassword("");
    EXPECT_EQ(doc->ExamPassword(), "");
    doc->SetHighSignature("");
    EXPECT_EQ(doc->HighSignature(), "5 (Hight)");
    EXPECT_FALSE(doc->IsModified());
    doc->SetFailureSignature("F");
    EXPECT_EQ(doc->FailureSignature(), "F");
    EXPECT_TRUE(doc->IsModified());

    // The candidate's data and the exam name take any text, the empty one too.
    doc->SetFirstName("Ann");
    doc->SetFirstName("");
    EXPECT_EQ(doc->FirstName(), "");
    shell.events.clear();
    doc->SetExamName("");
    EXPECT_EQ(doc->ExamName(), "");
    EXPECT_EQ(shell.events, std::vector<std::string>{"title "});
}

TEST_F(Document, ReadingAnEmptyStyleNameStoresEmpty) {
    ASSERT_EQ(doc->styleName, "");
    EXPECT_EQ(doc->StyleName(), "Empty");
    EXPECT_EQ(doc->styleName, "Empty");
}

TEST_F(Document, MoveCurrentFollowsTheMode) {
    struct Case {
        int mode, questions, current, step, result, currentAfter, questionsAfter;
    };
    const Case cases[] = {
        {0, 3, 0, -1, -1, 0, 3}, {0, 3, -1, -1, -1, -1, 3}, {1, 3, 2, -1, 1, 1, 3},
        {-1, 3, 1, 1, 1, 1, 3},  {1, 3, 1, 1, 2, 2, 3},     {1, 3, 2, 1, -2, 2, 3},
        {0, 3, 1, 1, 2, 2, 3},   {0, 3, 2, 1, 3, 3, 4},     {0, 0, -1, 1, 0, 0, 1},
        {1, 3, 1, 0, 1, 1, 3},   {1, 0, -1, 1, -2, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "mode " << c.mode << " at " << c.current << " step " << c.step);
        doc->ResetDefaults();
        for (int i = 0; i < c.questions; ++i)
            doc->AddQuestion();
        doc->mode = c.mode;
        doc->currentQuestion = c.current;
        EXPECT_EQ(doc->MoveCurrent(c.step), c.result);
        EXPECT_EQ(doc->currentQuestion, c.currentAfter);
        EXPECT_EQ(doc->GetQuestionCount(), c.questionsAfter);
    }
}

TEST_F(Document, ResetDefaultsRestoresEveryField) {
    doc->AddQuestion();
    doc->SetFirstName("Ann");
    doc->SetExamId("X1");
    doc->MaxQuestions(10);
    doc->JumpView(0);
    doc->AnsweredCount(5);
    doc->ElapsedMinutes(5);
    doc->resultState = -2;
    doc->examRunning = true;
    doc->mode = 1;
    doc->SetExamPassword("pw");
    doc->SetExamName("Algebra");
    doc->currentQuestion = 0;
    doc->SetTimeOutMinutes(100);
    doc->SetAutoSaveMinutes(20);
    doc->SetSuccessPercent(50);
    doc->HighPercent(90);
    doc->SetLowSignature("L");
    doc->LevelsEvaluation(0);
    doc->SetExaminer("Smith");
    doc->OnlyForward(1);
    doc->PrintReportAfterTesting(0);
    doc->styleName = "Blue";
    options.SetValue("State", "Modify", "GO");

    doc->ResetDefaults();

    EXPECT_EQ(doc->GetQuestionCount(), 0);
    EXPECT_EQ(doc->FirstName(), "");
    EXPECT_EQ(doc->ExamId(), "Empty");
    EXPECT_EQ(doc->MaxQuestions(), 0);
    EXPECT_EQ(doc->JumpView(), 2);
    EXPECT_EQ(doc->AnsweredCount(), 0);
    EXPECT_EQ(doc->ElapsedMinutes(), 1);
    EXPECT_EQ(doc->resultState, 0);
    EXPECT_FALSE(doc->examRunning);
    EXPECT_EQ(doc->mode, -1);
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
    EXPECT_EQ(doc->LevelsEvaluation(), 1);
    EXPECT_EQ(doc->Examiner(), ExamDocument::DefaultExaminer);
    EXPECT_EQ(doc->OnlyForward(), 0);
    EXPECT_EQ(doc->PrintReportAfterTesting(), 1);
    EXPECT_EQ(doc->resultText, doc->Organization());
    EXPECT_EQ(doc->styleName, "Blue"); // not the business of a reset
    EXPECT_EQ(options.GetValue("State", "Modify"), "NULL");
}

TEST_F(Document, UnlockedOnlyWithoutAnAdministratorPassword) {
    doc->ResetDefaults();
    EXPECT_TRUE(doc->unlocked);
    options.SetValue("Start", "Password", "\x9C\x9D");
    doc->ResetDefaults();
    EXPECT_FALSE(doc->unlocked);
}

TEST(DocumentLifetime, CreationAndDestructionWriteTheStateValues) {
    MemorySettingsBackend backend;
    SettingsCache options(backend);
    options.AddEntry("State", "Document", "NULL");
    options.AddEntry("State", "Modify", "NULL");
    options.SetValue("State", "Document", "GO");
    options.SetValue("State", "Modify", "GO");
    fakes::ScriptedShell shell;
    fakes::FakeClock clock;
    {
        ExamDocument doc(options, shell, clock);
        EXPECT_FALSE(doc.ready);
        EXPECT_EQ(options.GetValue("State", "Document"), "NULL");
        EXPECT_EQ(options.GetValue("State", "Modify"), "NULL");
        options.SetValue("State", "Document", "GO");
        options.SetValue("State", "Modify", "GO");
    }
    EXPECT_EQ(options.GetValue("State", "Document"), "NULL");
    EXPECT_EQ(options.GetValue("State", "Modify"), "GO");
}

TEST_F(Document, PlatformPiecesReachTheShell) {
    shell.events.clear();
    doc->SetPathName("/exams/Algebra.exm");
    EXPECT_EQ(doc->GetPathName(), "/exams/Algebra.exm");
    EXPECT_EQ(doc->GetTitle(), "Algebra.exm");
    doc->SetModifiedFlag(false);
    doc->CommitPane();
    EXPECT_FALSE(doc->IsModified());
    shell.paneHoldsEdits = true;
    doc->CommitPane();
    EXPECT_TRUE(doc->IsModified());
    doc->RefreshViews();
    doc->RefreshOtherViews();
    EXPECT_EQ(shell.events, (std::vector<std::string>{"title Algebra.exm", "commit", "commit",
                                                      "refresh", "refresh-other"}));
}

TEST_F(Document, GetQuestionOutOfRangeIsNone) {
    doc->AddQuestion();
    EXPECT_NE(doc->GetQuestion(0), nullptr);
    EXPECT_EQ(doc->GetQuestion(1), nullptr);
    EXPECT_EQ(doc->GetQuestion(-1), nullptr);
}
