/*
 * Tests that journal records encoded from a live exam replay onto a fresh copy of the same exam
 * and restore its attempt traces. Fill builds identical three-question exams so that records from
 * one copy fit another. Traces flattens everything a resume restores so two documents can be
 * compared. ApplyJournalRecords takes a whole list and either applies it or changes nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/model/ExamDocument.h"
#include "core/model/JournalRecord.h"

using namespace kvalitor;

namespace {

void Fill(ExamDocument& doc) {
    for (int i = 0; i < 3; ++i) {
        // Three questions of three answers each, with answer i of question i true, so every
        // question differs in its true answer.
        Question& q = *doc.AddQuestion();
        q.SetText("Q" + std::to_string(i));
        for (int k = 0; k < 3; ++k) {
            q.AddAnswer();
            q.SetAnswerText("A" + std::to_string(i) + std::to_string(k), k);
        }
        q.SetAnswerTrue(1, i);
    }
}

// What a resume shows of the attempt.
std::vector<int> Traces(const ExamDocument& doc) {
    // Current question, answered count and elapsed minutes, then each question's answered and
    // remembered values and each answer's mark.
    std::vector<int> t{doc.currentQuestion, doc.answeredCount, doc.elapsedMinutes};
    for (const auto& q : doc.questions) {
        t.push_back(q->answered);
        t.push_back(q->remembered);
        for (const Answer& a : q->answers)
            t.push_back(a.marked);
    }
    return t;
}

} // namespace

TEST(JournalRecord, RecordsReplayTheLastStateOfEachQuestion) {
    ExamDocument live;
    Fill(live);
    std::vector<std::string> records;
    live.GetQuestion(0)->MarkAnswer(1, 2);
    // Each record names the question it carries; -1 carries the attempt values alone.
    records.push_back(EncodeJournalRecord(live, 0));
    live.currentQuestion = 1;
    live.answeredCount = 1;
    records.push_back(EncodeJournalRecord(live, 1));
    live.GetQuestion(1)->MarkAnswer(1, 0);
    live.GetQuestion(1)->SetRemembered(1);
    records.push_back(EncodeJournalRecord(live, 1));
    // Question 0 is recorded again after these changes, so replay must leave its later record in
    // force.
    live.GetQuestion(0)->MarkAnswer(0, 2); // changed again later
    live.GetQuestion(0)->MarkAnswer(1, 1);
    live.elapsedMinutes = 7;
    records.push_back(EncodeJournalRecord(live, 0));
    records.push_back(EncodeJournalRecord(live, -1)); // the attempt only

    ExamDocument resumed;
    Fill(resumed);
    // The records replay onto a freshly filled copy, which must end with the live document's
    // traces.
    ASSERT_TRUE(ApplyJournalRecords(resumed, records));
    EXPECT_EQ(Traces(resumed), Traces(live));
}

TEST(JournalRecord, RecordsThatDoNotFitChangeNothing) {
    ExamDocument live;
    Fill(live);
    live.currentQuestion = 2;
    live.GetQuestion(2)->MarkAnswer(1, 1);
    // A record of question 2 carrying its mark and the current question.
    const std::string good = EncodeJournalRecord(live, 2);

    struct Case {
        const char* name;
        std::function<void(ExamDocument&)> other; // the copy the records meet
        std::function<void(std::string&)> damage; // or the record itself
    } cases[] = {
        {"question text differs", [](ExamDocument& d) { d.GetQuestion(2)->SetText("other"); }, {}},
        {"answers in another order",
         [](ExamDocument& d) {
             std::swap(d.GetQuestion(2)->answers[0], d.GetQuestion(2)->answers[1]);
         },
         {}},
        {"another answer is true",
         [](ExamDocument& d) { d.GetQuestion(2)->SetAnswerTrue(1, 0); },
         {}},
        {"an answer fewer", [](ExamDocument& d) { d.GetQuestion(2)->RemoveAnswer(0); }, {}},
        {"question missing", [](ExamDocument& d) { d.questions.pop_back(); }, {}},
        {"mark out of range", {}, [](std::string& r) { r[13 + 1] = 2; }},
        {"bytes left over", {}, [](std::string& r) { r += 'x'; }},
        {"short record", {}, [](std::string& r) { r.pop_back(); }},
        {"unknown version", {}, [](std::string& r) { r[0] = 9; }},
        {"current question beyond the list", {}, [](std::string& r) { r[r.size() - 28] = 5; }},
        {"negative minutes", {}, [](std::string& r) { r[r.size() - 17] = '\x80'; }},
        {"negative time used", {}, [](std::string& r) { r[r.size() - 9] = '\x80'; }},
        {"time cut off", {}, [](std::string& r) { r.resize(r.size() - 8); }},
    };
    for (const Case& c : cases) {
        ExamDocument copy;
        Fill(copy);
        if (c.other)
            c.other(copy);
        std::string record = good;
        if (c.damage)
            c.damage(record);
        const std::vector<int> before = Traces(copy);
        // A record that fits comes first: nothing of it may stay either.
        EXPECT_FALSE(ApplyJournalRecords(copy, {EncodeJournalRecord(live, -1), record})) << c.name;
        EXPECT_EQ(Traces(copy), before) << c.name;
    }
}

// Every record carries the attempt's time to the millisecond with the calendar second it was
// counted at; records written before the time was kept still replay, and leave it unknown.
TEST(JournalRecord, TheTimeUsedTravelsWithEveryRecordAndOlderRecordsStillReplay) {
    ExamDocument live;
    Fill(live);
    live.GetQuestion(1)->MarkAnswer(1, 2);
    live.elapsedMinutes = 11;
    // The used time in milliseconds, then the calendar second it was counted at.
    live.attemptTime = {630'500, 1'750'000'753};
    const std::string record = EncodeJournalRecord(live, 1);

    ExamDocument resumed;
    Fill(resumed);
    ASSERT_TRUE(ApplyJournalRecords(resumed, {record}));
    EXPECT_EQ(Traces(resumed), Traces(live));
    EXPECT_EQ(resumed.attemptTime.usedMs, 630'500);
    EXPECT_EQ(resumed.attemptTime.atSeconds, 1'750'000'753);

    // The same record as the version before wrote it: no time after the minutes.
    std::string older = record.substr(0, record.size() - 16);
    older[0] = 1;
    ExamDocument fromOlder;
    Fill(fromOlder);
    ASSERT_TRUE(ApplyJournalRecords(fromOlder, {older}));
    EXPECT_EQ(Traces(fromOlder), Traces(live));
    // An older record leaves the calendar second at zero.
    EXPECT_EQ(fromOlder.attemptTime.atSeconds, 0);
}
