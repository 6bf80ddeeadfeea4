/*
 * Builds the results-log record of an attempt from the exam document, and turns calendar seconds
 * into the record's time texts and back. MakeAttemptRecord converts every text through the
 * document's codec into UTF-8, takes the id, fingerprint and start from the stamp and the result
 * from the evaluation, then walks the questions in document order to fill in their answers and the
 * count of questions answered. The time helpers stand apart from it: ParseUtcTime reads back the
 * twenty-character UTC form that FormatUtcTime writes, and FormatLocalTime is for display only.
 */
#include "core/results/AttemptRecord.h"

#include <cstdio>
#include <ctime>

#include "core/exam/AttemptStamp.h"
#include "core/exam/Evaluation.h"
#include "core/model/ExamDocument.h"
#include "core/model/QuestionKey.h"
#include "core/session/AttemptClock.h"

namespace kvalitor {

// Counted afresh on each call from the questions' right flags; the record stores no count of its
// own.
int AttemptRecord::RightCount() const {
    int n = 0;
    for (const RecordedQuestion& q : questions)
        n += q.right ? 1 : 0;
    return n;
}

AttemptRecord MakeAttemptRecord(const ExamDocument& doc, const AttemptEvaluation& evaluation,
                                const AttemptStamp& stamp, std::int64_t endedSeconds) {
    const TextCodec& codec = doc.Codec();
    AttemptRecord r;
    r.attemptId = stamp.id;
    r.examId = codec.ToUtf8(doc.ExamId());
    r.examName = codec.ToUtf8(doc.ExamName());
    r.fingerprint = stamp.fingerprint;
    r.firstName = codec.ToUtf8(doc.FirstName());
    r.lastName = codec.ToUtf8(doc.LastName());
    r.group = codec.ToUtf8(doc.Group());
    r.phone = codec.ToUtf8(doc.Phone());
    // A start of zero or less is taken as not known, so startedSeconds stays empty instead of
    // holding the epoch.
    if (stamp.startedSeconds > 0)
        r.startedSeconds = stamp.startedSeconds;
    r.endedSeconds = endedSeconds;
    r.minutesUsed = MinutesUsed(doc.ElapsedMinutes());
    r.questionsAsked = evaluation.questionCount;
    r.score = evaluation.score;
    r.passMark = evaluation.passMark;
    r.grade = codec.ToUtf8(evaluation.grade);
    r.passed = evaluation.passed;
    for (int i = 0; i < doc.GetQuestionCount(); ++i) {
        const Question& q = *doc.GetQuestion(i);
        RecordedQuestion rq;
        rq.key = QuestionKey(q, codec);
        rq.text = codec.ToUtf8(q.GetText());
        // The position in the document plus one: the third question (i = 2) gets order 3, which
        // item analysis sorts by.
        rq.order = i + 1;
        rq.right = q.AllAnswersCorrect();
        for (const Answer& a : q.answers)
            rq.answers.push_back({codec.ToUtf8(a.GetText()), a.IsTrue(), a.IsMarked()});
        // Counts questions the document calls answered, whether right or not, so a wrong answer
        // still counts here.
        r.answered += q.IsAnswered() ? 1 : 0;
        r.questions.push_back(std::move(rq));
    }
    return r;
}

std::string FormatUtcTime(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    // gmtime_r fails for seconds outside what a tm can hold; the text is then empty.
    if (gmtime_r(&t, &tm) == nullptr)
        return {};
    char text[80];
    // tm_year counts from 1900 and tm_mon from 0, so 0 seconds becomes "1970-01-01T00:00:00Z".
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

std::string FormatLocalTime(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr)
        return {};
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min);
    return text;
}

std::optional<std::int64_t> ParseUtcTime(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char z = 0;
    int used = 0;
    // The exact size, the %n count of 20 and the final 'Z' together refuse trailing text or
    // another zone; a second of 60 is let through for a leap second.
    if (text.size() != 20 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &y, &mo, &d, &h, &mi, &s, &z,
                    &used) != 7 ||
        used != 20 || z != 'Z' || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 ||
        s > 60)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // timegm reads the fields as UTC; mktime would apply the local zone.
    return static_cast<std::int64_t>(timegm(&tm));
}

} // namespace kvalitor
