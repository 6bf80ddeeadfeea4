/*
 * Encodes one journal record of a running attempt as bytes and replays a list of such records onto
 * an ExamDocument. A record holds a version byte, the question index, its fingerprint and answer
 * count, and one byte per answer mark. Then come the answered and Remember bytes and the attempt's
 * current question, answered count and minutes; version 2 adds the used milliseconds and a time in
 * seconds. Integers are little-endian. Decode checks every record against the document before
 * ApplyJournalRecords changes anything, so a bad record leaves the document as it was.
 */
#include "core/model/JournalRecord.h"

#include <optional>
#include <string_view>

#include "core/model/ExamDocument.h"

namespace kvalitor {

namespace {

// Version 2 adds the attempt's time to every record; records of version 1 (written before) are
// still replayed, without it.
constexpr char Version = 2;
constexpr char VersionWithoutTime = 1;

// Writes the lowest byte first: 0x01020304 becomes bytes 04 03 02 01, the order Reader::U32 reads
// back.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutI32(std::string& out, int v) {
    PutU32(out, static_cast<std::uint32_t>(v));
}

// The low 32 bits go first, then the high, as two little-endian words; Reader::I64 joins them the
// same way.
void PutI64(std::string& out, std::int64_t v) {
    const auto u = static_cast<std::uint64_t>(v);
    PutU32(out, static_cast<std::uint32_t>(u & 0xFFFFFFFFu));
    PutU32(out, static_cast<std::uint32_t>(u >> 32));
}

// Reads from the front of the bytes; every read is checked against what remains.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest(bytes) {}
    std::optional<std::uint32_t> U32() {
        if (rest.size() < 4)
            return std::nullopt;
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(rest[static_cast<std::size_t>(i)]);
        rest.remove_prefix(4);
        return v;
    }
    std::optional<std::int64_t> I64() {
        const auto low = U32();
        const auto high = U32();
        if (!low || !high)
            return std::nullopt;
        return static_cast<std::int64_t>((std::uint64_t{*high} << 32) | *low);
    }
    std::optional<int> I32() {
        const auto v = U32();
        if (!v)
            return std::nullopt;
        // Casting through int32_t brings negative values back: bytes FF FF FF FF read as -1, the
        // index of a record without a question.
        return static_cast<int>(static_cast<std::int32_t>(*v));
    }
    // 0 or 1 only.
    std::optional<int> Flag() {
        // Any byte other than 0 or 1 makes the record invalid rather than being taken as true.
        if (rest.empty() || (rest[0] != 0 && rest[0] != 1))
            return std::nullopt;
        const int v = rest[0];
        rest.remove_prefix(1);
        return v;
    }
    std::optional<unsigned> U8() {
        if (rest.empty())
            return std::nullopt;
        const unsigned v = static_cast<unsigned char>(rest[0]);
        rest.remove_prefix(1);
        return v;
    }
    bool AtEnd() const { return rest.empty(); }

private:
    std::string_view rest;
};

struct Record {
    int question = -1;
    std::vector<int> marks;
    int answered = 0;
    int remembered = 0;
    int currentQuestion = -1;
    int answeredCount = 0;
    int elapsedMinutes = 0;
    std::optional<ExamDocument::AttemptTime> time;
};

std::optional<Record> Decode(const ExamDocument& doc, std::string_view bytes) {
    Reader in(bytes);
    Record r;
    const auto version = in.U8();
    const auto question = in.I32();
    const auto fingerprint = in.U32();
    const auto count = in.U32();
    if (!version || (*version != Version && *version != VersionWithoutTime) || !question ||
        !fingerprint || !count)
        return std::nullopt;
    r.question = *question;
    // A record for a question must match the document's question at that index in fingerprint and
    // answer count; a record with index -1 holds only the attempt's state and must carry no marks.
    if (r.question != -1) {
        const Question* q = doc.GetQuestion(r.question);
        if (!q || QuestionFingerprint(*q) != *fingerprint ||
            static_cast<std::uint32_t>(q->GetAnswerCount()) != *count)
            return std::nullopt;
    } else if (*count != 0) {
        return std::nullopt;
    }
    for (std::uint32_t k = 0; k < *count; ++k) {
        const auto mark = in.Flag();
        if (!mark)
            return std::nullopt;
        r.marks.push_back(*mark);
    }
    const auto answered = in.Flag();
    const auto remembered = in.Flag();
    const auto current = in.I32();
    const auto answeredCount = in.I32();
    const auto elapsed = in.I32();
    // Version 1 records stop after the minutes and leave time unset, so replay keeps the
    // document's attempt time.
    if (*version == Version) {
        const auto usedMs = in.I64();
        const auto atSeconds = in.I64();
        if (!usedMs || !atSeconds || *usedMs < 0)
            return std::nullopt;
        r.time = ExamDocument::AttemptTime{*usedMs, *atSeconds};
    }
    const int n = doc.GetQuestionCount();
    // The record must end exactly here; the current question must be -1 or a valid index, and the
    // answered count no more than the question count.
    if (!answered || !remembered || !current || !answeredCount || !elapsed || !in.AtEnd() ||
        *current < -1 || *current >= n || *answeredCount < 0 || *answeredCount > n || *elapsed < 0)
        return std::nullopt;
    r.answered = *answered;
    r.remembered = *remembered;
    r.currentQuestion = *current;
    r.answeredCount = *answeredCount;
    r.elapsedMinutes = *elapsed;
    return r;
}

} // namespace

std::string JournalPathOf(const std::string& workingCopy) {
    return workingCopy + "-journal";
}

std::uint32_t QuestionFingerprint(const Question& question) {
    // FNV-1a over the texts, each ended by a zero, and each answer's truth.
    std::uint32_t h = 2166136261u;
    auto add = [&h](char c) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    };
    auto addText = [&](std::string_view text) {
        for (const char c : text)
            add(c);
        // The ending zero keeps texts apart: "ab","c" and "a","bc" hash differently.
        add('\0');
    };
    addText(question.GetText());
    for (const Answer& a : question.answers) {
        addText(a.text);
        add(a.IsTrue() ? '\1' : '\0');
    }
    return h;
}

std::string EncodeJournalRecord(const ExamDocument& doc, int question) {
    const Question* q = doc.GetQuestion(question);
    std::string out;
    out.push_back(Version);
    // An index with no question is written as -1 with a zero fingerprint and count, which Decode
    // accepts only with no marks.
    PutI32(out, q ? question : -1);
    PutU32(out, q ? QuestionFingerprint(*q) : 0);
    PutU32(out, q ? static_cast<std::uint32_t>(q->GetAnswerCount()) : 0);
    if (q)
        for (const Answer& a : q->answers)
            out.push_back(a.IsMarked() ? 1 : 0);
    out.push_back(q && q->IsAnswered() ? 1 : 0);
    out.push_back(q && q->IsRemembered() ? 1 : 0);
    PutI32(out, doc.currentQuestion);
    PutI32(out, doc.answeredCount);
    PutI32(out, doc.elapsedMinutes);
    PutI64(out, doc.attemptTime.usedMs);
    PutI64(out, doc.attemptTime.atSeconds);
    return out;
}

bool ApplyJournalRecords(ExamDocument& doc, const std::vector<std::string>& records) {
    std::vector<Record> decoded;
    decoded.reserve(records.size());
    // All records are decoded first, so a failing one anywhere leaves the document untouched.
    for (const std::string& bytes : records) {
        std::optional<Record> r = Decode(doc, bytes);
        if (!r)
            return false;
        decoded.push_back(std::move(*r));
    }
    // Later records overwrite earlier ones, so each question ends with its last record's state and
    // the attempt with the last record's.
    for (const Record& r : decoded) {
        if (Question* q = doc.GetQuestion(r.question)) {
            // marks has as many entries as the question has answers, as checked in Decode, so the
            // index stays in range.
            for (std::size_t k = 0; k < r.marks.size(); ++k)
                q->answers[k].marked = r.marks[k];
            q->answered = r.answered;
            q->remembered = r.remembered;
        }
        doc.currentQuestion = r.currentQuestion;
        doc.answeredCount = r.answeredCount;
        doc.elapsedMinutes = r.elapsedMinutes;
        if (r.time)
            doc.attemptTime = *r.time;
    }
    return true;
}

} // namespace kvalitor
