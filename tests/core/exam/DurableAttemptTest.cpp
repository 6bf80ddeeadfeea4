// A candidate's clicks survive the program dying at any moment: after mixing, after each click,
// in the middle of a background write, after a failed one; the resume shows the attempt as it
// was at the last click.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/commands/AttemptCommands.h"
#include "core/commands/DocumentCommands.h"
#include "core/commands/ExamStart.h"
#include "core/exam/AttemptFixture.h"
#include "core/exam/AttemptJournal.h"
#include "core/exam/QuestionEditor.h"
#include "core/format/FileIo.h"
#include "core/format/JournalWriter.h"
#include "core/model/JournalRecord.h"

using namespace kvalitor;
using namespace kvalitor::testing;
using fileio::JournalFault;

namespace {

namespace fs = std::filesystem;

// Everything of the attempt a resume must show again.
struct Seen {
    std::vector<std::string> texts; // questions and their answers, in the order shown
    std::vector<int> traces;        // per question: answered, remembered, marks
    int current = 0;
    int answeredCount = 0;
    int minutes = 0;
    bool operator==(const Seen&) const = default;
};

Seen SeenOf(const ExamDocument& doc) {
    Seen s;
    for (const auto& q : doc.questions) {
        s.texts.emplace_back(q->GetText());
        s.traces.push_back(q->answered);
        s.traces.push_back(q->remembered);
        for (const Answer& a : q->answers) {
            s.texts.emplace_back(a.text);
            s.traces.push_back(a.marked);
        }
    }
    s.current = doc.currentQuestion;
    s.answeredCount = doc.answeredCount;
    s.minutes = doc.elapsedMinutes;
    return s;
}

// What a resume shows of the attempt as it stood: the same, with the answered count of the
// questions answered (the count on screen leaves out an answered question still shown).
Seen Resumed(const ExamDocument& doc) {
    Seen s = SeenOf(doc);
    s.answeredCount = 0;
    for (const auto& q : doc.questions)
        s.answeredCount += q->answered ? 1 : 0;
    return s;
}

void PrintTo(const Seen& s, std::ostream* os) {
    *os << "current " << s.current << ", answered " << s.answeredCount << ", minutes " << s.minutes
        << ", traces";
    for (int t : s.traces)
        *os << ' ' << t;
}

class Attempt {
public:
    Attempt() {
        s.PutExam("physics.exm", FillSixQuestionPhysics);
        // Mixing in another second would give another order: the resume must not mix again.
        s.clock.seconds = 1'750'000'123;
        s.ChooseExam("physics.exm", {"Ann", "Lind", "G-7", "5551234"});
        EXPECT_TRUE(StartExam(*s.session));
    }

    // The candidate's actions, as the panes forward them.
    void Click(int k) {
        QuestionEditor editor;
        editor.Load(*s.doc, PaneView::Exam);
        EXPECT_TRUE(ClickAnswer(*s.session, editor, k));
    }
    // One second later every click is on the disk.
    void Settle() { s.session->Journal().WaitIdle(); }
    std::string WorkingCopy() const { return s.TempFilesDir() + "/~physics.exm"; }
    // The program dies and starts again without arguments.
    void CrashAndResume() {
        s.Crash();
        s.Start();
    }

    ProgramRun s;
};

using Step = std::function<void(Attempt&)>;

const std::vector<std::pair<const char*, Step>> Steps = {
    {"mark on the first question", [](Attempt& a) { a.Click(1); }},
    {"another mark there", [](Attempt& a) { a.Click(2); }},
    {"next question", [](Attempt& a) { a.s.pane->Next(); }},
    {"mark on the second", [](Attempt& a) { a.Click(0); }},
    {"Remember", [](Attempt& a) { a.s.pane->Remember(true); }},
    {"next again", [](Attempt& a) { a.s.pane->Next(); }},
    {"a minute passes", [](Attempt& a) { a.s.PassMinute(); }},
    {"back", [](Attempt& a) { a.s.pane->Previous(); }},
    {"Remember cleared", [](Attempt& a) { a.s.pane->Remember(false); }},
    {"mark changed", [](Attempt& a) { a.Click(3); }},
};

} // namespace

TEST(DurableAttempt, ResumeShowsTheAttemptAsAtTheLastClick) {
    // Crash right after mixing (no click yet), then after each click in turn.
    for (std::size_t crashAfter = 0; crashAfter <= Steps.size(); ++crashAfter) {
        Attempt a;
        for (std::size_t i = 0; i < crashAfter; ++i)
            Steps[i].second(a);
        const char* point = crashAfter == 0 ? "after mixing" : Steps[crashAfter - 1].first;
        a.Settle();
        const Seen before = Resumed(*a.s.doc);
        a.CrashAndResume();
        EXPECT_EQ(a.s.doc->mode, DocumentMode::Exam) << point;
        EXPECT_EQ(SeenOf(*a.s.doc), before) << point;
        EXPECT_EQ(a.s.pane->View().rememberChecked,
                  a.s.doc->GetQuestion(a.s.doc->currentQuestion)->IsRemembered())
            << point;
        // The resume wrote the replayed changes into the copy: it holds them by itself.
        fakes::TestSession reader;
        ASSERT_TRUE(reader.session->OnOpenDocument(a.WorkingCopy())) << point;
        EXPECT_EQ(SeenOf(reader.Doc()), before) << point;
    }
}

TEST(DurableAttempt, ResumedAttemptGoesOnAndCrashesAgain) {
    Attempt a;
    Steps[0].second(a);
    Steps[2].second(a);
    a.Settle();
    a.CrashAndResume();
    for (std::size_t i = 3; i < Steps.size(); ++i)
        Steps[i].second(a);
    a.Settle();
    const Seen before = Resumed(*a.s.doc);
    a.CrashAndResume();
    EXPECT_EQ(SeenOf(*a.s.doc), before);
}

TEST(DurableAttempt, AWriteKilledHalfWayLosesOnlyThatClick) {
    for (const std::size_t written : {std::size_t{0}, std::size_t{7}, std::size_t{20}}) {
        Attempt a;
        for (std::size_t i = 0; i < 4; ++i)
            Steps[i].second(a);
        a.Settle();
        const Seen lastWhole = Resumed(*a.s.doc);
        a.s.session->Journal().SetFaultHook([written](std::size_t) {
            return JournalFault{JournalFault::Action::Die, written};
        });
        Steps[4].second(a); // Remember: its record is torn
        a.Settle();
        a.CrashAndResume();
        EXPECT_EQ(SeenOf(*a.s.doc), lastWhole) << written;

        // The torn tail is gone: what follows the resume is kept again.
        Steps[4].second(a);
        a.Settle();
        const Seen after = Resumed(*a.s.doc);
        a.CrashAndResume();
        EXPECT_EQ(SeenOf(*a.s.doc), after) << written;
    }
}

// Once the resume has written the replayed clicks into the copy the journal starts empty; when
// that write fails the journal keeps every whole record (only a torn tail goes), or the next
// crash would lose the clicks the copy lacks.
TEST(DurableAttempt, AfterAResumeTheJournalHoldsWhatTheCopyLacks) {
    for (const bool saveFails : {false, true}) {
        SCOPED_TRACE(saveFails ? "the copy cannot be written" : "the copy is written");
        Attempt a;
        for (std::size_t i = 0; i < 4; ++i)
            Steps[i].second(a);
        a.Settle();
        const Seen before = Resumed(*a.s.doc);
        const std::string journal = JournalPathOf(a.WorkingCopy());
        const std::string records = fileio::ReadWholeFile(journal).value_or(std::string());
        ASSERT_FALSE(records.empty());
        a.s.Crash();
        ASSERT_TRUE(fileio::WriteFileAtomic(
            journal, records + fileio::FrameJournalRecord("torn").substr(0, 6)));

        // Memory runs out while the resume writes the copy.
        const fileio::AtomicStepObserver previous =
            fileio::SetAtomicStepObserver([saveFails](fileio::AtomicStep step) {
                if (saveFails && step == fileio::AtomicStep::Write)
                    throw std::bad_alloc();
            });
        a.s.Start();
        fileio::SetAtomicStepObserver(previous);
        const bool failureShown =
            std::any_of(a.s.shell.messages.begin(), a.s.shell.messages.end(),
                        [](const auto& m) { return m.id == MessageId::FailedToSave; });
        EXPECT_EQ(failureShown, saveFails);
        EXPECT_EQ(a.s.doc->mode, DocumentMode::Exam);
        EXPECT_EQ(SeenOf(*a.s.doc), before);
        a.Settle();
        // What the journal held before, when kept, then only what the resumed attempt shows.
        const std::string bytes = fileio::ReadWholeFile(journal).value_or(std::string());
        const fileio::JournalRecords after = fileio::ReadJournalRecords(bytes);
        const std::vector<std::string> old = fileio::ReadJournalRecords(records).payloads;
        const std::size_t kept = saveFails ? old.size() : 0;
        EXPECT_EQ(after.wholeBytes, bytes.size()); // the torn tail went
        ASSERT_GE(after.payloads.size(), kept);
        EXPECT_EQ(std::vector<std::string>(after.payloads.begin(),
                                           after.payloads.begin() + static_cast<long>(kept)),
                  saveFails ? old : std::vector<std::string>());
        for (std::size_t i = kept; i < after.payloads.size(); ++i)
            EXPECT_EQ(after.payloads[i], EncodeJournalRecord(*a.s.doc, a.s.doc->currentQuestion))
                << i;

        a.CrashAndResume();
        EXPECT_EQ(SeenOf(*a.s.doc), before);
    }
}

TEST(DurableAttempt, AFailedJournalIsReplacedByTheWholeCopyAtTheNextMinute) {
    Attempt a;
    a.s.session->Journal().SetFaultHook([](std::size_t) {
        return JournalFault{JournalFault::Action::Fail, 0};
    });
    Steps[0].second(a);
    a.Settle();
    EXPECT_TRUE(a.s.session->Journal().Failed());
    a.s.session->Journal().SetFaultHook({});
    a.s.PassMinute(); // minute 2: no auto-save due, but the journal kept nothing
    EXPECT_FALSE(a.s.session->Journal().Failed());
    Steps[2].second(a);
    a.Settle();
    const Seen before = Resumed(*a.s.doc);
    a.CrashAndResume();
    EXPECT_EQ(SeenOf(*a.s.doc), before);
}

// A journal that cannot be written (a full disk) moves the attempt to the fallback folder at the
// next click, not at the next minute, and the status bar says so: a crash right after loses
// nothing the candidate did.
TEST(DurableAttempt, AFailedJournalMovesTheAttemptAtTheNextClick) {
    Attempt a;
    int appends = 0;
    a.s.session->Journal().SetFaultHook([&appends](std::size_t) {
        return ++appends == 1 ? JournalFault{JournalFault::Action::Fail, 0} : JournalFault{};
    });
    Steps[0].second(a);
    a.Settle();
    ASSERT_TRUE(a.s.session->Journal().Failed());
    a.s.shell.statusWords.clear();
    Steps[1].second(a);
    const std::string fallback = a.s.tempDir + "/~physics.exm";
    EXPECT_EQ(a.s.doc->GetPathName(), fallback);
    EXPECT_EQ(a.s.State("Exam"), fallback);
    ASSERT_FALSE(a.s.shell.statusWords.empty());
    EXPECT_EQ(a.s.shell.statusWords.back(), "Disk error");
    EXPECT_TRUE(a.s.shell.messages.empty());
    Steps[2].second(a);
    Steps[3].second(a);
    a.Settle();
    EXPECT_FALSE(a.s.session->Journal().Failed());

    const Seen before = Resumed(*a.s.doc);
    a.CrashAndResume();
    EXPECT_EQ(a.s.doc->GetPathName(), fallback);
    EXPECT_EQ(SeenOf(*a.s.doc), before);

    a.s.shell.answers = {MessageAnswer::Yes};
    TheEndCommand(*a.s.session);
    a.Settle();
    EXPECT_FALSE(fs::exists(fallback));
    EXPECT_FALSE(fs::exists(JournalPathOf(fallback)));
}

// Once the fallback copy holds the attempt, the working copy given up goes at once: a crash and
// resume later cannot leave it in the shared folder, the end leaves nothing of the attempt, and
// the next attempt gets the plain name again.
TEST(DurableAttempt, TheCopyGivenUpForTheFallbackIsNotLeftBehind) {
    struct Case {
        const char* name;
        std::function<void(Attempt&)> fail; // makes the attempt move to its fallback copy
    };
    const Case cases[] = {
        {"journal failure",
         [](Attempt& a) {
             a.s.session->Journal().SetFaultHook([](std::size_t) {
                 return JournalFault{JournalFault::Action::Fail, 0};
             });
             Steps[0].second(a);
             a.Settle();
             a.s.session->Journal().SetFaultHook({});
             Steps[1].second(a);
         }},
        {"failed save",
         [](Attempt& a) {
             Steps[0].second(a);
             a.Settle();
             // As after a save of the working copy that the disk refused.
             ASSERT_TRUE(SaveToFallback(*a.s.session, a.WorkingCopy()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Attempt a;
        const std::string fallback = a.s.tempDir + "/~physics.exm";
        c.fail(a);
        ASSERT_EQ(a.s.doc->GetPathName(), fallback);
        a.Settle();
        EXPECT_FALSE(fs::exists(a.WorkingCopy()));
        EXPECT_FALSE(fs::exists(JournalPathOf(a.WorkingCopy())));
        a.CrashAndResume();
        ASSERT_EQ(a.s.doc->GetPathName(), fallback);
        a.s.shell.answers = {MessageAnswer::Yes};
        TheEndCommand(*a.s.session);
        a.Settle();
        for (const std::string& left : {fallback, a.WorkingCopy()}) {
            EXPECT_FALSE(fs::exists(left)) << left;
            EXPECT_FALSE(fs::exists(JournalPathOf(left))) << left;
        }
        a.s.clock.seconds += 1;
        a.s.ChooseExam("physics.exm", {"Ben", "Berg", "G-7", "5554321"});
        ASSERT_TRUE(StartExam(*a.s.session));
        EXPECT_EQ(a.s.doc->GetPathName(), a.WorkingCopy());
    }
}

TEST(DurableAttempt, AutoSaveFoldsTheJournalAndTheEndRemovesIt) {
    Attempt a;
    const std::string journal = JournalPathOf(a.WorkingCopy());
    Steps[0].second(a);
    a.Settle();
    EXPECT_FALSE(fileio::ReadWholeFile(journal).value_or(std::string()).empty());
    for (int minute = 2; minute <= 5; ++minute)
        a.s.PassMinute(); // the auto-save at minute 5 writes the copy whole
    a.Settle();
    EXPECT_EQ(fileio::ReadWholeFile(journal), std::string());
    const Seen saved = SeenOf(*a.s.doc);

    // A copy written whole is what a resume shows even without its journal.
    fs::remove(journal);
    a.CrashAndResume();
    EXPECT_EQ(SeenOf(*a.s.doc), saved);

    a.s.shell.answers = {MessageAnswer::Yes};
    TheEndCommand(*a.s.session);
    a.Settle();
    EXPECT_FALSE(fs::exists(a.WorkingCopy()));
    EXPECT_FALSE(fs::exists(journal));
}

TEST(DurableAttempt, ANewAttemptStartsWithAnEmptyJournal) {
    Attempt a;
    Steps[0].second(a);
    a.Settle();
    const std::string journal = JournalPathOf(a.WorkingCopy());
    const std::string records = *fileio::ReadWholeFile(journal);
    a.s.shell.answers = {MessageAnswer::Yes};
    TheEndCommand(*a.s.session);
    a.Settle();

    // The earlier attempt's records left beside the name the next attempt takes (a crash
    // between removing the copy and its journal) are not replayed into it.
    ASSERT_TRUE(fileio::WriteFileAtomic(journal, records));
    a.s.clock.seconds += 1;
    a.s.ChooseExam("physics.exm", {"Ben", "Berg", "G-7", "5554321"});
    ASSERT_TRUE(StartExam(*a.s.session));
    ASSERT_EQ(a.s.doc->GetPathName(), a.WorkingCopy());
    a.Settle();
    const Seen fresh = SeenOf(*a.s.doc);
    a.CrashAndResume();
    EXPECT_EQ(SeenOf(*a.s.doc), fresh);
}

TEST(DurableAttempt, TheJournalFollowsTheCopyToItsFallback) {
    Attempt a;
    Steps[0].second(a);
    a.Settle();
    // The working copy's place is taken: the auto-save at minute 5 goes to the system's
    // temporary folder, and the attempt goes on there.
    fs::remove(a.WorkingCopy());
    fs::create_directory(a.WorkingCopy());
    for (int minute = 2; minute <= 5; ++minute)
        a.s.PassMinute();
    const std::string fallback = a.s.tempDir + "/~physics.exm";
    ASSERT_EQ(a.s.doc->GetPathName(), fallback);
    Steps[2].second(a);
    Steps[3].second(a);
    a.Settle();
    EXPECT_FALSE(fs::exists(JournalPathOf(a.WorkingCopy())));
    EXPECT_TRUE(fs::exists(JournalPathOf(fallback)));

    const Seen before = Resumed(*a.s.doc);
    a.CrashAndResume();
    EXPECT_EQ(a.s.doc->GetPathName(), fallback);
    EXPECT_EQ(SeenOf(*a.s.doc), before);
}
