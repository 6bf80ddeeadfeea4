/*
 * Tests the exam document's binary layout through the session's byte store and load, and its
 * opening and saving of real files. Head, NewBlock and Tail build the document items with
 * testdibs::Bytes, and QuestionRecord and QuestionHead build question records, so a test can
 * compare Store output byte for byte or hand-craft a file to load. ExamFileBytes::Load resets the
 * session first and requires a successful load. Parameterised suites cover the older-layout
 * upgrade prompt and files that must fail with the format error. DocumentFiles adds a temporary
 * folder for opens and saves through OnOpenDocument and OnSaveDocument.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "TestDibs.h"
#include "core/exam/AttemptState.h"
#include "core/format/Archive.h"
#include "core/format/FileIo.h"
#include "core/format/Scramble.h"
#include "core/model/Dib.h"
#include "fakes/DocumentStates.h"
#include "fakes/SessionTest.h"

using namespace kvalitor;

namespace {

using testdibs::Bytes;

// Items 1 to 10 of a default document with `n` questions and the given item 10.
Bytes Head(int n, int successPercent) {
    Bytes b;
    // Exam id, exam name and the maximum question count come first, then the four candidate texts
    // (first name, last name, group, phone), all in the order the loader reads them, as the
    // hand-built file of ValuesAreTakenAsReadWithoutTheSetRules shows.
    b.Text("Empty").Text("Kvalitor").Int(0).Text("").Text("").Text("").Text("");
    // Question count, auto-save minutes and the success percent follow. A success percent equal to
    // ExamDocument::NewLayoutMark (101 here) says the NewBlock items follow. Any other value marks
    // the older layout, which goes straight on to the Tail items.
    b.Int(n).Int(15).Int(successPercent);
    return b;
}

// Items 11 to 27 with the defaults.
Bytes& NewBlock(Bytes& b, int high = 70, int middle = 60, int low = 50) {
    // The grade percents come first, then the four grade signatures. Signatures and owner texts go
    // through Scrambled, unlike the plain Text items of Head.
    b.Int(high).Int(middle).Int(low);
    b.Scrambled("5 (Hight)").Scrambled("4 (Middle)").Scrambled("3 (Low)").Scrambled("2 (Failure)");
    // The levels-evaluation flag.
    b.Int(1);
    // The five owner texts in load order: organization, email, owner phone, address, examiner.
    b.Scrambled(ExamDocument::DefaultOrganization)
        .Scrambled(ExamDocument::DefaultEmail)
        .Scrambled(ExamDocument::DefaultOwnerPhone)
        .Scrambled(ExamDocument::DefaultAddress)
        .Scrambled(ExamDocument::DefaultExaminer);
    // Print report after testing, only forward and testing without password, then five further
    // integers the defaults write as zero.
    b.Int(1).Int(0).Int(0);
    for (int i = 0; i < 5; ++i)
        b.Int(0);
    return b;
}

// Items 28 to 33 with the defaults.
Bytes& Tail(Bytes& b, const std::string& styleName = "") {
    // Time-out minutes, style name, current question (-1 for none), exam password, answered count
    // and elapsed minutes.
    return b.Int(60).Text(styleName).Int(-1).Text("").Int(0).Int(1);
}

// A question record without a picture: two answers, the first true.
Bytes& QuestionRecord(Bytes& b, int number, const std::string& text) {
    // Number, level 5, access text and question text, then the single-answer flag, remembered,
    // answered and the answer count.
    b.Int(number).Int(5).Scrambled("Public").Scrambled(text).Int(1).Int(0).Int(0).Int(2);
    // Each answer is its text, its true flag and its marked flag.
    b.Scrambled("yes").Int(1).Int(0);
    b.Scrambled("no").Int(0).Int(0);
    // Picture tag 0: no picture bytes follow.
    return b.Int(0);
}

// Fixture over fakes::SessionTest, which supplies the session, the document and the recording
// shell used below.
class ExamFileBytes : public fakes::SessionTest {
protected:
    std::string Store() { return session.StoreToBytes(); }
    void Load(const std::string& bytes) {
        // The reset comes first so that no value of an earlier document can pass for one that was
        // read. LoadFromBytes returns an error only on failure, so an empty result is success.
        session.ResetDefaults();
        ASSERT_FALSE(session.LoadFromBytes(bytes));
    }
    Question* AddQuestion(const std::string& text, int answers) {
        Question* q = doc->AddQuestion();
        q->SetText(text);
        for (int k = 0; k < answers; ++k) {
            q->AddAnswer();
            q->SetAnswerText("answer " + std::to_string(k), k);
        }
        // Marks answer 0 true; the value comes first and the answer index second.
        q->SetAnswerTrue(1, 0);
        return q;
    }
};

} // namespace

TEST_F(ExamFileBytes, AnEmptyDocumentIsItemsOneToThirtyThree) {
    // An empty document stores as the three default blocks with a zero question count. Loading
    // them after a change restores the default exam name, the title follows that name, and storing
    // again gives the same bytes.
    Bytes expected = Head(0, 101);
    NewBlock(expected);
    Tail(expected);
    EXPECT_EQ(Store(), expected.s);

    doc->SetExamName("changed");
    Load(expected.s);
    EXPECT_EQ(doc->ExamName(), "Kvalitor");
    EXPECT_EQ(doc->GetTitle(), "Kvalitor");
    EXPECT_EQ(Store(), expected.s);
}

// The numbers 40 and 41 set below are not written. Records carry the list positions 0 and 1, and
// storing writes those back into the questions.
TEST_F(ExamFileBytes, QuestionsAreWrittenInListOrderAndRenumbered) {
    doc->AddQuestion()->SetText("first");
    doc->AddQuestion()->SetText("second");
    for (int i = 0; i < 2; ++i) {
        Question* q = doc->GetQuestion(i);
        q->AddAnswer();
        q->AddAnswer();
        q->SetAnswerText("yes", 0);
        q->SetAnswerText("no", 1);
        q->SetAnswerTrue(1, 0);
        q->number = 40 + i;
    }
    Bytes expected = Head(2, 101);
    NewBlock(expected);
    Tail(expected);
    QuestionRecord(expected, 0, "first");
    QuestionRecord(expected, 1, "second");
    EXPECT_EQ(Store(), expected.s);
    EXPECT_EQ(doc->GetQuestion(1)->number, 1);
}

// Every item gets a non-default value. This includes a question text over 255 bytes and an answer
// text over 65535 bytes, so a text length held in too small a count would show up.
TEST_F(ExamFileBytes, EveryFieldSurvivesAStoreAndALoad) {
    doc->SetExamId("ID-7");
    doc->SetExamName("Algebra");
    doc->SetMaxQuestions(20);
    doc->SetFirstName("Ann");
    doc->SetLastName("Lee");
    doc->SetGroup("7B");
    doc->SetPhone("555");
    doc->SetAutoSaveMinutes(10);
    doc->SetHighPercent(90);
    doc->SetMiddlePercent(80);
    doc->SetLowPercent(40);
    doc->SetHighSignature("A");
    doc->SetMiddleSignature("B");
    doc->SetLowSignature("C");
    doc->SetFailureSignature("F");
    doc->SetLevelsEvaluation(false);
    doc->SetOrganization("School");
    doc->SetEmail("a@b");
    doc->SetOwnerPhone("123");
    doc->SetAddress("Main St");
    doc->SetExaminer("Smith");
    doc->SetPrintReportAfterTesting(false);
    doc->SetOnlyForward(true);
    doc->SetTestingWithoutPassword(true);
    doc->SetTimeOutMinutes(45);
    doc->styleName = "Blue";
    doc->currentQuestion = 1;
    // The password is held scrambled. Scrambling the loaded value again must give the plain text,
    // so the check relies on Scramble undoing itself.
    doc->SetExamPassword(Scramble("secret"));
    doc->answeredCount = 3;
    doc->elapsedMinutes = 12;
    Question* q = AddQuestion("What?", 3);
    q->SetLevel(9);
    q->access = "Private";
    q->SetSingleAnswer(0);
    q->picture.TakeDib(testdibs::Rgb2x2());
    q->picture.InitDibData(shell);
    AddQuestion(std::string(300, 'q'), 2)->SetAnswerText(std::string(70000, 'a'), 1);

    const std::string bytes = Store();
    Load(bytes);

    EXPECT_EQ(doc->ExamId(), "ID-7");
    EXPECT_EQ(doc->ExamName(), "Algebra");
    EXPECT_EQ(doc->MaxQuestions(), 20);
    EXPECT_EQ(doc->FirstName() + doc->LastName() + doc->Group() + doc->Phone(), "AnnLee7B555");
    EXPECT_EQ(doc->AutoSaveMinutes(), 10);
    // The success percent has no setter here; after a store it reads back as the new-layout mark.
    EXPECT_EQ(doc->SuccessPercent(), 101);
    EXPECT_EQ(doc->HighPercent(), 90);
    EXPECT_EQ(doc->MiddlePercent(), 80);
    EXPECT_EQ(doc->LowPercent(), 40);
    EXPECT_EQ(doc->HighSignature() + doc->MiddleSignature() + doc->LowSignature() +
                  doc->FailureSignature(),
              "ABCF");
    EXPECT_FALSE(doc->LevelsEvaluation());
    EXPECT_EQ(doc->Organization(), "School");
    EXPECT_EQ(doc->Email(), "a@b");
    EXPECT_EQ(doc->OwnerPhone(), "123");
    EXPECT_EQ(doc->Address(), "Main St");
    EXPECT_EQ(doc->Examiner(), "Smith");
    EXPECT_FALSE(doc->PrintReportAfterTesting());
    EXPECT_TRUE(doc->OnlyForward());
    EXPECT_TRUE(doc->TestingWithoutPassword());
    EXPECT_EQ(doc->TimeOutMinutes(), 45);
    EXPECT_EQ(doc->styleName, "Blue");
    EXPECT_EQ(doc->currentQuestion, 1);
    EXPECT_EQ(Scramble(doc->ExamPassword()), "secret");
    EXPECT_EQ(doc->AnsweredCount(), 3);
    EXPECT_EQ(doc->ElapsedMinutes(), 12);
    ASSERT_EQ(doc->GetQuestionCount(), 2);
    const Question* r = doc->GetQuestion(0);
    EXPECT_EQ(r->GetText(), "What?");
    EXPECT_EQ(r->GetLevel(), 9);
    EXPECT_EQ(r->GetAccess(), "Private");
    EXPECT_FALSE(r->IsSingleAnswer());
    ASSERT_EQ(r->GetAnswerCount(), 3);
    EXPECT_EQ(r->GetAnswerText(2), "answer 2");
    EXPECT_TRUE(r->IsAnswerTrue(0));
    EXPECT_EQ(r->picture.width, 2);
    EXPECT_EQ(r->picture.height, 2);
    EXPECT_EQ(doc->GetQuestion(1)->GetText(), std::string(300, 'q'));
    EXPECT_EQ(doc->GetQuestion(1)->GetAnswerText(1), std::string(70000, 'a'));
    // Storing the loaded document gives the same bytes, so nothing is lost or rewritten on the way
    // through.
    EXPECT_EQ(Store(), bytes);
}

TEST_F(ExamFileBytes, ModifyModeClearsTheCandidatesTracesExamModeKeepsThem) {
    // Marks answer 1 and sets remembered, then puts the document in each mode before storing. A
    // document stored in Modify mode comes back with the mark, the answered state and the
    // remembered flag cleared, while Exam and Idle keep them.
    for (DocumentMode mode : {DocumentMode::Modify, DocumentMode::Exam, DocumentMode::Idle}) {
        SCOPED_TRACE(WordMessage(ModeWord(mode)));
        session.ResetDefaults();
        Question* q = AddQuestion("Q", 2);
        q->MarkAnswer(1, 1);
        q->SetRemembered(1);
        fakes::PutInState(*doc, mode);
        Load(Store());
        const Question* r = doc->GetQuestion(0);
        const bool kept = mode != DocumentMode::Modify;
        EXPECT_EQ(r->IsAnswerMarked(1), kept);
        EXPECT_EQ(r->IsAnswered(), kept);
        EXPECT_EQ(r->IsRemembered(), kept);
    }
}

TEST_F(ExamFileBytes, EmptyTextsReadBackAsTheirRulesSay) {
    // A hand-built new-layout file whose signatures, owner texts and question texts are all empty
    // plain Text items. The signature and organization read back as their defaults and the empty
    // question text as the entry prompt, while the access and answer texts stay empty.
    Bytes b = Head(1, 101);
    b.Int(70).Int(60).Int(50).Text("").Text("").Text("").Text("").Int(1);
    b.Text("").Text("").Text("").Text("").Text("").Int(1).Int(0).Int(0);
    for (int i = 0; i < 5; ++i)
        b.Int(0);
    Tail(b);
    // Question record: number 0, level 5, empty access and text, single-answer 1, remembered 0,
    // answered 0, then one answer of empty text that is false and unmarked, then picture tag 0.
    b.Int(0).Int(5).Text("").Text("").Int(1).Int(0).Int(0).Int(1).Text("").Int(0).Int(0).Int(0);
    Load(b.s);
    EXPECT_EQ(doc->HighSignature(), "5 (Hight)");
    EXPECT_EQ(doc->Organization(), ExamDocument::DefaultOrganization);
    const Question* q = doc->GetQuestion(0);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->GetText(), "You should click here for entry text.");
    EXPECT_EQ(q->GetAccess(), ""); // assigned as read
    EXPECT_EQ(q->GetAnswerText(0), "");
    // The empty answer is stored again as the single byte 00.
    Bytes answer;
    // The end of the store is that answer followed by picture tag 0, so the empty answer text is
    // not replaced by a default on the way out.
    answer.Text("").Int(0).Int(0).Int(0);
    const std::string stored = Store();
    EXPECT_EQ(stored.substr(stored.size() - answer.s.size()), answer.s);
}

TEST_F(ExamFileBytes, ValuesAreTakenAsReadWithoutTheSetRules) {
    // Every item holds a value a setter would refuse or change, and the loader keeps each one as
    // read. Only the current question, -9 with one question in the file, is brought to -1.
    Bytes b;
    b.Text("").Text("").Int(500).Text("").Text("").Text("").Text("");
    // Question count 1, auto-save 99 and success 101, so the new-layout block follows with
    // percents 7, 8 and 9.
    b.Int(1).Int(99).Int(101).Int(7).Int(8).Int(9);
    b.Scrambled("H").Scrambled("M").Scrambled("L").Scrambled("F").Int(5);
    b.Scrambled("o").Scrambled("e").Scrambled("p").Scrambled("a").Scrambled("x");
    // Print report, only forward and testing without password, then the five integers the defaults
    // write as zero.
    b.Int(3).Int(4).Int(5).Int(1).Int(2).Int(3).Int(4).Int(5);
    b.Int(1000).Text("S").Int(-9).Text("P").Int(-4).Int(-5);
    // A question numbered 77 with level 42, the flags 6, 7 and 8, and one answer.
    b.Int(77).Int(42).Scrambled("Z").Scrambled("T").Int(6).Int(7).Int(8).Int(1);
    b.Scrambled("").Int(3).Int(4);
    b.Int(9); // unknown picture tag: empty picture
    Load(b.s);
    EXPECT_EQ(doc->ExamId(), "");
    EXPECT_EQ(doc->ExamName(), "");
    EXPECT_EQ(doc->maxQuestions, 500);
    EXPECT_EQ(doc->autoSaveMinutes, 99);
    EXPECT_EQ(doc->highPercent, 7);
    EXPECT_EQ(doc->middlePercent, 8);
    EXPECT_EQ(doc->lowPercent, 9);
    EXPECT_EQ(doc->levelsEvaluation, 5);
    EXPECT_EQ(doc->printReportAfterTesting, 3);
    EXPECT_EQ(doc->timeOutMinutes, 1000);
    EXPECT_EQ(doc->currentQuestion, -1); // no question of the file: the first one is shown
    EXPECT_EQ(doc->examPassword, "P");
    EXPECT_EQ(doc->answeredCount, -4);
    EXPECT_EQ(doc->elapsedMinutes, -5);
    const Question* q = doc->GetQuestion(0);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->number, 77);
    EXPECT_EQ(q->level, 42);
    EXPECT_EQ(q->singleAnswer, 6);
    EXPECT_EQ(q->remembered, 7);
    EXPECT_EQ(q->answered, 8);
    EXPECT_EQ(q->answers[0].isTrue, 3);
    EXPECT_EQ(q->answers[0].marked, 4);
    EXPECT_FALSE(q->picture.HasDib());
}

struct UpgradeCase {
    const char* name;
    int passMark;
    MessageAnswer answer;
    int high, middle, low, success;
};

class Upgrade : public ExamFileBytes, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(Upgrade, AnOlderFileAsksAndKeepsOrConvertsItsLayout) {
    const UpgradeCase& c = GetParam();
    // An older file is Head with the pass mark as success percent and no NewBlock. The loader asks
    // one Yes/No question, and the answer queued in the shell decides. With Yes, a pass mark of 70
    // or 85 becomes the high percent, with middle and low 10 and 20 below it. Pass marks of 0 and
    // 20 give 70, 60 and 50. In both cases the success percent turns into the new-layout mark.
    // With No, the pass mark stays as the success percent.
    Bytes old = Head(1, c.passMark);
    Tail(old);
    QuestionRecord(old, 0, "Q");
    shell.answers.push_back(c.answer);
    Load(old.s);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text,
              "Would you change format from version 1.0.0.4 to v. 1.0.0.5?");
    EXPECT_EQ(shell.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(doc->HighPercent(), c.high);
    EXPECT_EQ(doc->MiddlePercent(), c.middle);
    EXPECT_EQ(doc->LowPercent(), c.low);
    EXPECT_EQ(doc->SuccessPercent(), c.success);
    EXPECT_TRUE(doc->LevelsEvaluation());

    Bytes expected = Head(1, c.success);
    // NewBlock is stored only when the upgrade was accepted; a refused upgrade stores the older
    // layout again.
    if (c.success == ExamDocument::NewLayoutMark)
        NewBlock(expected, c.high, c.middle, c.low);
    Tail(expected);
    QuestionRecord(expected, 0, "Q");
    EXPECT_EQ(Store(), expected.s);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Upgrade,
    ::testing::Values(UpgradeCase{"Yes70", 70, MessageAnswer::Yes, 70, 60, 50, 101},
                      UpgradeCase{"Yes85", 85, MessageAnswer::Yes, 85, 75, 65, 101},
                      UpgradeCase{"Yes0", 0, MessageAnswer::Yes, 70, 60, 50, 101},
                      UpgradeCase{"Yes20", 20, MessageAnswer::Yes, 70, 60, 50, 101},
                      UpgradeCase{"No70", 70, MessageAnswer::No, 70, 60, 50, 70},
                      UpgradeCase{"No0", 0, MessageAnswer::No, 70, 60, 50, 0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ExamFileBytes, UpgradeRestoresTheBuiltInOwnerTextsAndFlags) {
    Bytes old = Head(0, 60);
    Tail(old);
    // The values are set before the load, and LoadFromBytes is called directly because Load would
    // reset them first. The upgrade must overwrite them with the built-in owner texts and flags
    // rather than keep what the document held.
    shell.answers.push_back(MessageAnswer::Yes);
    session.ResetDefaults();
    doc->SetOrganization("left over");
    doc->SetOnlyForward(true);
    ASSERT_FALSE(session.LoadFromBytes(old.s));
    EXPECT_EQ(doc->Organization(), ExamDocument::DefaultOrganization);
    EXPECT_FALSE(doc->OnlyForward());
    EXPECT_TRUE(doc->PrintReportAfterTesting());
}

TEST_F(ExamFileBytes, ProgressAndWaitCursorShowOnlyOnceReady) {
    AddQuestion("A", 2);
    AddQuestion("B", 2);
    // A store of a document that is not ready shows only the wait cursor, with no progress and no
    // status word.
    state::BeginModify(*doc);
    const std::string bytes = Store();
    EXPECT_EQ(shell.events, (std::vector<std::string>{"wait+", "wait-"}));
    EXPECT_TRUE(shell.statusWords.empty());

    // Once ready, the store reports a progress range of 0..1 for the two questions, with one step
    // each. It shows Save and then Modify, the mode the document was in, on the status line.
    doc->ready = true;
    shell.events.clear();
    Store();
    EXPECT_EQ(shell.events,
              (std::vector<std::string>{"wait+", "begin 0..1", "step", "step", "end", "wait-"}));
    EXPECT_EQ(shell.statusWords, (std::vector<std::string>{"Save", "Modify"}));

    shell.events.clear();
    shell.statusWords.clear();
    // Loading sets the title, runs the same progress and shows Load and then NULL.
    Load(bytes);
    EXPECT_EQ(shell.events,
              (std::vector<std::string>{"title Kvalitor", "begin 0..1", "step", "step", "end"}));
    EXPECT_EQ(shell.statusWords, (std::vector<std::string>{"Load", "NULL"}));
}

// Every cut of a valid file fails with the format error and never reads beyond the bytes.
TEST_F(ExamFileBytes, EveryTruncationFails) {
    Question* q = AddQuestion("Q", 2);
    q->picture.TakeDib(testdibs::Rgb2x2());
    q->picture.InitDibData(shell);
    const std::string bytes = Store();
    // Every prefix from 0 bytes up to one byte short of the file must return an error. The empty
    // prefix fails here, although an empty file opens through OnOpenDocument.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        session.ResetDefaults();
        EXPECT_TRUE(session.LoadFromBytes(std::string_view(bytes).substr(0, n))) << n;
    }
}

struct HostileCase {
    const char* name;
    std::string bytes;
};

HostileCase Hostile(const char* name, const std::function<void(Bytes&)>& questionPart,
                    int count = 1) {
    // Builds a new-layout header claiming `count` questions, then appends the question part the
    // case gives.
    Bytes b = Head(count, 101);
    NewBlock(b);
    Tail(b);
    questionPart(b);
    return {name, b.s};
}

class HostileFile : public ExamFileBytes, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileFile, FailsAtOnceWithTheFormatError) {
    session.ResetDefaults();
    // The load must return an error, and its message must be the format error.
    const std::optional<ExamFileError> error = session.LoadFromBytes(GetParam().bytes);
    ASSERT_TRUE(error) << "loaded";
    EXPECT_EQ(WordMessage(MessageOf(*error)), "Unexpected file format.");
}

Bytes& QuestionHead(Bytes& b, int answers) {
    // A question record up to and including its answer count, with number 0, level 5 and text Q;
    // the caller adds answers and the picture tag.
    return b.Int(0).Int(5).Scrambled("Public").Scrambled("Q").Int(1).Int(0).Int(0).Int(answers);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileFile,
    ::testing::Values(
        Hostile(
            "HugeQuestionCount", [](Bytes&) {}, 2'000'000'000),
        Hostile("HugeAnswerCount", [](Bytes& b) { QuestionHead(b, 2'000'000'000); }),
        Hostile("HugeText",
                [](Bytes& b) {
                    // After the number and level come raw bytes where the access text begins,
                    // shaped as the case name says. The loader must fail rather than allocate or
                    // read that text.
                    b.Int(0).Int(5).Raw(std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7));
                }),
        Hostile("PictureNotBM",
                [](Bytes& b) {
                    // Tag 2 whose image starts with XX instead of BM.
                    QuestionHead(b, 0).Int(2).Raw("XX").Int(20).Int(0).Int(0).Raw(
                        std::string(6, '\0'));
                }),
        Hostile("PictureSizeBeyondTheFile",
                [](Bytes& b) {
                    // Tag 2 with BM but a stored size of -1, followed by a zero, the offset 54 and
                    // a zeroed header.
                    QuestionHead(b, 0).Int(2).Raw("BM").Int(-1).Int(0).Int(54).Raw(
                        std::string(40, '\0'));
                }),
        Hostile("PictureSizeBelowItsHeader",
                [](Bytes& b) { QuestionHead(b, 0).Int(2).Raw("BM").Int(3).Int(0).Int(54); }),
        Hostile("DeviceBitmapBeyondTheFile",
                [](Bytes& b) {
                    // Tag 1 claims 30000 by 30000 pixels at 3750 bytes a row, which is 112,500,000
                    // bytes, but only 100 of them follow.
                    QuestionHead(b, 0).Int(1).Int(30000).Int(30000).Int(3750);
                    b.Raw(std::string("\x01\x00\x01\x00", 4)).Int(0).Raw(std::string(100, '\0'));
                }),
        Hostile("DeviceBitmapNegativeSize",
                [](Bytes& b) {
                    // Tag 1 with a width of -64.
                    QuestionHead(b, 0).Int(1).Int(-64).Int(8).Int(8);
                    b.Raw(std::string("\x01\x00\x01\x00", 4)).Int(0);
                })),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ExamFileBytes, ANegativeCountReadsNoRecords) {
    // A count of -5 reads as zero questions.
    Bytes b = Head(-5, 101);
    NewBlock(b);
    Tail(b);
    Load(b.s);
    EXPECT_EQ(doc->GetQuestionCount(), 0);

    Bytes q = Head(1, 101);
    NewBlock(q);
    Tail(q);
    // An answer count of -3 reads no answers, and the next integer is taken as picture tag 0.
    QuestionHead(q, -3).Int(0);
    Load(q.s);
    ASSERT_EQ(doc->GetQuestionCount(), 1);
    EXPECT_EQ(doc->GetQuestion(0)->GetAnswerCount(), 0);
}

// The smallest question record another writer could produce (empty texts, no answers, no
// picture) is 30 bytes; a file of many of them is read whole.
TEST_F(ExamFileBytes, ManySmallestQuestionRecordsAreRead) {
    // Each record is seven integers and two empty texts: 7 × 4 + 2 = 30 bytes. The file uses the
    // older layout (success 70), so a No answer is queued for the upgrade question.
    const int n = 100;
    Bytes b = Head(n, 70);
    Tail(b);
    for (int i = 0; i < n; ++i)
        b.Int(i).Int(5).Text("").Text("").Int(1).Int(0).Int(0).Int(0).Int(0);
    shell.answers.push_back(MessageAnswer::No);
    Load(b.s);
    ASSERT_EQ(doc->GetQuestionCount(), n);
    EXPECT_EQ(doc->GetQuestion(n - 1)->number, n - 1);
    EXPECT_EQ(doc->GetQuestion(n - 1)->GetAccess(), "");
    // The empty question text reads as Answer::DefaultText, while the access text stays empty.
    EXPECT_EQ(doc->GetQuestion(n - 1)->GetText(), Answer::DefaultText);
}

TEST_F(ExamFileBytes, SixteenBitTextsAreReadInTheCodePage) {
    Bytes b;
    // The exam name item is given in a 16-bit text form instead of a plain Text. The file uses the
    // older layout, so a No is queued.
    b.Text("Empty").Raw(std::string("\xFF\xFE\xFF\x02\x14\x04\x30\x04", 8)); // "Да"
    b.Int(0).Text("").Text("").Text("").Text("").Int(0).Int(15).Int(70);
    Tail(b);
    shell.answers.push_back(MessageAnswer::No);
    Load(b.s);
    // The loader turns it into these two single-byte code page characters.
    EXPECT_EQ(doc->ExamName(), "\xC4\xE0");
}

TEST_F(ExamFileBytes, PictureRecordsOfEveryTag) {
    // Tag 1: an 8 x 2 monochrome device bitmap becomes a 1-bit DIB, its rows turned bottom-up.
    Bytes b = Head(1, 101);
    NewBlock(b);
    Tail(b);
    // Tag 1 with width 8, height 2 and 4 bytes a row. It is followed by the same four raw bytes
    // and zero as the tag-1 hostile cases, then the two padded rows.
    QuestionHead(b, 0).Int(1).Int(8).Int(2).Int(4);
    b.Raw(std::string("\x01\x00\x01\x00", 4)).Int(0);
    b.Raw(std::string("\xF0\x00\x00\x00\x0F\x00\x00\x00", 8));
    Load(b.s);
    const Picture& p = doc->GetQuestion(0)->picture;
    ASSERT_TRUE(p.HasDib());
    EXPECT_EQ(dib::BitCount(p.Dib()), 1);
    EXPECT_EQ(p.width, 8);
    EXPECT_EQ(p.height, 2);
    ASSERT_TRUE(p.Palette().has_value());
    EXPECT_EQ(p.Palette()->entries.size(), 2u);
    auto image = p.MakeBitmap();
    ASSERT_TRUE(image.has_value());
    // Set bits are white, clear bits black; the first row of the file is the top row.
    EXPECT_EQ(image->rgba[4 * 0], 255);
    EXPECT_EQ(image->rgba[4 * 4], 0);
    EXPECT_EQ(image->rgba[4 * 8], 0);
    EXPECT_EQ(image->rgba[4 * 12], 255);

    // Stored again as tag 2 with a complete bitmap file image.
    const std::string stored = Store();
    // The stored file matches the loaded one up to the picture, so the tag sits in the same place.
    // That place is the end minus the 8 row bytes, the 20 bytes of the three integers, the four
    // raw bytes and the zero, and minus the 4-byte tag itself.
    const std::size_t tagAt = b.s.size() - 8 - 20 - 4;
    EXPECT_EQ(dib::ReadU32(stored, tagAt), 2u);
    EXPECT_EQ(stored.substr(tagAt + 4, 2), "BM");
    // File size 14 + 40 + 8 + 8 = 70: the file header, the long header, two four-byte colour
    // entries and the two padded rows. The pixel offset at +14 is therefore 62.
    EXPECT_EQ(dib::ReadU32(stored, tagAt + 6), 14u + 40 + 8 + 8);
    EXPECT_EQ(dib::ReadU32(stored, tagAt + 14), 14u + 40 + 8);
}

TEST_F(ExamFileBytes, ACoreHeaderPictureStaysCoreInMemoryAndIsStoredInTheLongForm) {
    // 2 x 1, 8 bits, two colours used of the 256-entry table.
    std::string table(256 * 3, '\0');
    // Core entries are three bytes in blue, green, red order, so byte 2 is entry 0's red and byte
    // 4 is entry 1's green.
    table[2] = '\xFF';     // entry 0 red
    table[3 + 1] = '\xFF'; // entry 1 green
    // One row holds index 0 and then index 1, padded to four bytes.
    const std::string core = testdibs::CoreDib(2, 1, 8, table, std::string("\x00\x01\x00\x00", 4));
    Bytes b = Head(1, 101);
    NewBlock(b);
    Tail(b);
    QuestionHead(b, 0).Int(2).Raw(testdibs::BmpFile(core, 14 + 12 + 768));
    Load(b.s);
    const Picture& p = doc->GetQuestion(0)->picture;
    ASSERT_TRUE(p.HasDib());
    // The picture is held in memory with its 12-byte core header.
    EXPECT_EQ(dib::HeaderSize(p.Dib()), 12u);
    const auto before = p.MakeBitmap();
    ASSERT_TRUE(before.has_value());
    EXPECT_EQ(before->rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255}));

    // After a store and a load, the header is the 40-byte form and the pixels render the same.
    Load(Store());
    const Picture& again = doc->GetQuestion(0)->picture;
    ASSERT_TRUE(again.HasDib());
    EXPECT_EQ(dib::HeaderSize(again.Dib()), 40u);
    EXPECT_EQ(again.MakeBitmap()->rgba, before->rgba);
}

TEST_F(ExamFileBytes, APictureWithA108ByteHeaderSurvivesAStoreAndALoad) {
    const std::string red("\x00\xF8\0\0", 4);
    Question* q = AddQuestion("Q", 2);
    // A 1 × 1, 16-bit bitfields picture with 5-6-5 masks and one red pixel.
    q->picture.TakeDib(testdibs::V4Dib({1, 1, 16, 3, 0, 0}, 0xF800, 0x07E0, 0x001F, "", red));
    q->picture.InitDibData(shell);
    ASSERT_TRUE(q->picture.HasDib());

    Load(Store());
    const Picture& p = doc->GetQuestion(0)->picture;
    ASSERT_TRUE(p.HasDib());
    EXPECT_EQ(dib::HeaderSize(p.Dib()), 40u); // stored in the 40-byte form, masks behind it
    EXPECT_EQ(dib::Compression(p.Dib()), dib::BiBitfields);
    const auto image = p.MakeBitmap();
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->rgba, (std::vector<std::uint8_t>{255, 0, 0, 255}));
    // The conversion shows no message.
    EXPECT_TRUE(shell.messages.empty());
}

// A held picture is stored as tag 2 and a complete bitmap file image: the 14-byte file header,
// the 40-byte header with the image size written in (kept as held for run-length encodings),
// the colour table in four-byte entries and the pixel rows.
TEST_F(ExamFileBytes, APictureRecordIsTagTwoAndABitmapFileImage) {
    using testdibs::CoreDib;
    using testdibs::InfoDib;
    using testdibs::Quads;
    // There are two four-byte entries, so each written file has its pixels at 14 + 40 + 8 = 62.
    const std::string blackWhite = Quads({0x000000, 0xFFFFFF});
    // One 2-pixel, 1-bit row padded to four bytes; this is the image size 4 that the first two
    // cases expect to be written.
    const std::string rows("\x80\0\0\0", 4);
    // Four bytes of run-length data; their declared image size of 4 is kept as held.
    const std::string rle("\x02\x01\x00\x01", 4);
    const struct {
        const char* name;
        std::string held;
        std::string written;
    } cases[] = {
        {"image size filled in", InfoDib({2, 1, 1, 0, 0, 0}, blackWhite, rows),
         InfoDib({2, 1, 1, 0, 4, 0}, blackWhite, rows)},
        {"core header made long", CoreDib(2, 1, 1, std::string("\0\0\0\xFF\xFF\xFF", 6), rows),
         InfoDib({2, 1, 1, 0, 4, 0}, blackWhite, rows)},
        {"run-length image size kept", InfoDib({2, 1, 8, 1, 4, 2}, blackWhite, rle),
         InfoDib({2, 1, 8, 1, 4, 2}, blackWhite, rle)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session.ResetDefaults();
        Question* q = doc->AddQuestion();
        q->SetText("Q");
        q->picture.TakeDib(c.held);
        q->picture.InitDibData(shell);
        ASSERT_TRUE(q->picture.HasDib());
        Bytes expected = Head(1, 101);
        NewBlock(expected);
        Tail(expected);
        QuestionHead(expected, 0).Int(2).Raw(testdibs::BmpFile(c.written, 14 + 40 + 8));
        EXPECT_EQ(Store(), expected.s);
    }
    EXPECT_TRUE(shell.messages.empty());
}

TEST_F(ExamFileBytes, ANegativelySizedPictureIsDroppedAndTheLoadGoesOn) {
    // A 1 × -1, 24-bit picture, that is, one with a negative height.
    const std::string topDown = testdibs::InfoDib({1, -1, 24, 0, 0, 0}, "", std::string(4, '\0'));
    Bytes b = Head(1, 101);
    NewBlock(b);
    Tail(b);
    QuestionHead(b, 0).Int(2).Raw(testdibs::BmpFile(topDown, 54));
    Load(b.s);
    ASSERT_EQ(doc->GetQuestionCount(), 1);
    EXPECT_FALSE(doc->GetQuestion(0)->picture.HasDib());
    // The picture is dropped with one message, while the question itself is kept.
    EXPECT_EQ(shell.MessageTexts(), std::vector<std::string>{"Picture is too large."});
}

namespace {

// Adds a temporary folder: PathOf names a file in it and dir is the folder itself.
class DocumentFiles : public ExamFileBytes, protected testdibs::TestFolder {};

} // namespace

TEST_F(DocumentFiles, OpenAndSaveRoundTripAndClearTheModifiedFlag) {
    AddQuestion("Q", 2);
    doc->SetExamName("Geometry");
    ASSERT_TRUE(doc->IsModified());
    // A save writes the file and clears the modified flag. Opening the file restores its content
    // and clears a flag set before the open.
    ASSERT_TRUE(session.OnSaveDocument(PathOf("g.exm")));
    EXPECT_FALSE(doc->IsModified());

    session.ResetDefaults();
    doc->SetModifiedFlag(true);
    ASSERT_TRUE(session.OnOpenDocument(PathOf("g.exm")));
    EXPECT_EQ(doc->ExamName(), "Geometry");
    EXPECT_EQ(doc->GetQuestionCount(), 1);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(shell.messages.empty());
}

// Written and read in pieces: pictures and texts larger than a piece come back byte for byte, and
// the file holds what the whole-document store gives.
TEST_F(DocumentFiles, ALargeExamIsWrittenAndReadInPiecesUnchanged) {
    for (int i = 0; i < 3; ++i) {
        // Three questions with texts of about 300,000 bytes and 640 × 480, 24-bit pictures of
        // 921,600 pixel bytes each.
        Question* q = AddQuestion(std::string(300'000 + i, static_cast<char>('a' + i)), 4);
        q->picture.TakeDib(testdibs::InfoDib({640, 480, 24, 0, 0, 0}, "",
                                             std::string(640 * 3 * 480, static_cast<char>(i))));
        ASSERT_TRUE(q->picture.InitDibData());
    }
    const std::string whole = Store();
    ASSERT_TRUE(session.OnSaveDocument(PathOf("large.exm")));
    // The file written in pieces must equal the whole-document store.
    EXPECT_EQ(fileio::ReadWholeFile(PathOf("large.exm")), whole);

    session.ResetDefaults();
    ASSERT_TRUE(session.OnOpenDocument(PathOf("large.exm")));
    ASSERT_EQ(doc->GetQuestionCount(), 3);
    EXPECT_EQ(doc->GetQuestion(2)->GetText(), std::string(300'002, 'c'));
    // The block a picture is read into has the size of its bitmap file.
    EXPECT_EQ(doc->GetQuestion(1)->picture.Dib().size(), 14 + 40 + 640 * 3 * 480u);
    EXPECT_EQ(Store(), whole);
    EXPECT_TRUE(shell.messages.empty());
}

TEST_F(DocumentFiles, AnEmptyFileOpensAsTheClearedDocument) {
    // A zero-byte file opens without a message as the cleared document, dropping the question
    // added before.
    std::ofstream(PathOf("empty.exm")).close();
    AddQuestion("Q", 2);
    EXPECT_TRUE(session.OnOpenDocument(PathOf("empty.exm")));
    EXPECT_EQ(doc->GetQuestionCount(), 0);
    EXPECT_EQ(doc->ExamName(), "Kvalitor");
    EXPECT_TRUE(shell.messages.empty());
}

TEST_F(DocumentFiles, AFailedOpenShowsTheErrorAndLeavesNothingOfTheFile) {
    AddQuestion("Q", 2);
    doc->SetExamName("Geometry");
    // Saves a good file, then writes a copy cut short by 3 bytes.
    session.OnSaveDocument(PathOf("g.exm"));
    std::string bytes = *fileio::ReadWholeFile(PathOf("g.exm"));
    fileio::WriteFileAtomic(PathOf("cut.exm"), bytes.substr(0, bytes.size() - 3));
    // Every failed open below must leave this title in place.
    session.SetTitle("before");
    // A terabyte that takes no room: far beyond any exam, refused before a byte is read.
    std::ofstream(PathOf("huge.exm")).close();
    std::filesystem::resize_file(PathOf("huge.exm"), std::uintmax_t{1} << 40);
    // A pipe nobody writes to: opening it must not wait.
    ASSERT_EQ(::mkfifo(PathOf("x.exm").c_str(), 0600), 0);

    struct Case {
        std::string path;
        const char* message;
    } cases[] = {{PathOf("cut.exm"), "Unexpected file format."},
                 {PathOf("missing.exm"), "Failed to open document."},
                 {dir.string(), "Failed to open document."},
                 {PathOf("huge.exm"), "Unexpected file format."},
                 {PathOf("x.exm"), "Failed to open document."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        shell.messages.clear();
        // Each open returns false with one message. The missing file, the folder and the pipe fail
        // to open, while the cut and huge files fail with the format error. In every case the
        // document is left cleared, with the default name, no questions, the title kept and the
        // modified flag off.
        EXPECT_FALSE(session.OnOpenDocument(c.path));
        EXPECT_EQ(shell.MessageTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(doc->GetQuestionCount(), 0);
        EXPECT_EQ(doc->ExamName(), "Kvalitor");
        EXPECT_EQ(doc->GetTitle(), "before");
        EXPECT_FALSE(doc->IsModified());
    }
}

TEST_F(DocumentFiles, AFailedSaveKeepsThePreviousFileAndTheModifiedFlag) {
    AddQuestion("Q", 2);
    ASSERT_TRUE(session.OnSaveDocument(PathOf("g.exm")));
    const auto before = fileio::ReadWholeFile(PathOf("g.exm"));
    doc->SetExamName("changed");
    // A save into a missing folder and a save onto the folder itself each fail with a message. The
    // modified flag stays set and the earlier file is unchanged.
    EXPECT_FALSE(session.OnSaveDocument(PathOf("no-such-folder/g.exm")));
    EXPECT_FALSE(session.OnSaveDocument(dir.string()));
    EXPECT_EQ(shell.MessageTexts(),
              (std::vector<std::string>{"Failed to save document.", "Failed to save document."}));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(fileio::ReadWholeFile(PathOf("g.exm")), before);
}
