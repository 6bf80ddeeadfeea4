/*
 * Scores answers from exams sat on paper, one candidate per CSV row, against a PaperKey, handing
 * each accepted row on as an AttemptRecord and each other row on as a refusal with its line
 * number. ScorePaperAnswers reads the source in fixed pieces and cuts the lines itself, refusing
 * any row over MaxPaperRowBytes; each complete row goes to one RowScorer, which skips blank lines
 * and an optional "name" heading, splits the fields with SplitCsvLine, checks them against the
 * variant the row names and builds the record. The scorer remembers each attempt id it accepted,
 * so a second row for the same paper is refused instead of replacing the first record.
 */
#include "core/results/PaperAnswers.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <variant>

#include "core/model/QuestionKey.h"
#include "core/text/Utf8.h"

namespace kvalitor {

namespace {

// Only spaces, tabs and carriage returns are trimmed.
std::string Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

// ASCII letters only, enough to recognise the "name" heading.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A field of the row as a refusal quotes it: its start only, so that a huge field is not echoed.
std::string Quoted(const std::string& field) {
    constexpr std::size_t Shown = 40;
    const std::string_view start = Utf8Prefix(field, Shown);
    return "'" + std::string(start) + (start.size() < field.size() ? "\u2026'" : "'");
}

// The answers marked in `field` for a question of `count` answers; none, with the reason, when
// the field holds anything but letters of those answers.
std::optional<std::vector<bool>> MarkedLetters(const std::string& field, std::size_t count,
                                               std::string& why) {
    std::vector<bool> marked(count, false);
    // A lone "-" marks a question left blank: no answer chosen, and the question not counted as
    // answered. An empty field ends the same way.
    if (field == "-")
        return marked;
    // Spaces, commas and semicolons are skipped and case is ignored, so "A,C", "a c" and "AC" all
    // mark answers 1 and 3; a letter given twice marks once.
    for (char c : field) {
        if (c == ' ' || c == ',' || c == ';')
            continue;
        const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        if (upper < 'A' || upper > 'Z') {
            why = Quoted(field) + " is not a list of answer letters";
            return std::nullopt;
        }
        const std::size_t k = static_cast<std::size_t>(upper - 'A');
        // With 4 answers, 'E' gives k = 4 and is refused, naming 'D' as the last answer.
        if (k >= count) {
            why = "'" + std::string(1, upper) + "' is past the last answer (" +
                  AnswerLetter(static_cast<int>(count) - 1) + ")";
            return std::nullopt;
        }
        marked[k] = true;
    }
    return marked;
}

} // namespace

// Double quotes open and close a quoted stretch in which commas are kept and "" stands for one
// quote; carriage returns outside quotes are dropped and every field is trimmed afterwards. `a,
// "b,c" ,"x""y"` gives a, b,c and x"y. A quote left open gives none.
std::optional<std::vector<std::string>> SplitCsvLine(std::string_view line) {
    // Starts with one field, so every line yields at least one field, even an empty line.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    if (quoted)
        return std::nullopt;
    for (std::string& f : fields)
        f = Trimmed(f);
    return fields;
}

namespace {

// One paper's attempt id, for refusing a paper given twice: the 32 hexadecimal digits of the id
// as two numbers, a few bytes per paper however long its row.
using PaperId = std::pair<std::uint64_t, std::uint64_t>;

// Each half of 16 hexadecimal digits fits one 64-bit number.
PaperId IdNumbers(const std::string& attemptId) {
    return {std::stoull(attemptId.substr(0, 16), nullptr, 16),
            std::stoull(attemptId.substr(16, 16), nullptr, 16)};
}

class RowScorer {
public:
    RowScorer(const PaperKey& key, std::int64_t endedSeconds)
        : key(key), endedSeconds(endedSeconds) {}

    // The record of the row `text` at `line`, or why it is refused; neither for an empty line
    // or the heading.
    std::variant<std::monostate, AttemptRecord, std::string> Score(std::string_view text, int line);

private:
    const PaperKey& key;
    const std::int64_t endedSeconds;
    // Only the first non-blank line may be the heading.
    bool first = true;
    // The line is kept to name the earlier row in the refusal.
    std::map<PaperId, int> lineOf; // attempt id -> line
};

std::variant<std::monostate, AttemptRecord, std::string> RowScorer::Score(std::string_view text,
                                                                          int line) {
    if (Trimmed(text).empty())
        return std::monostate{};
    // The first non-blank line uses up the heading's place even when it is refused.
    const bool heading = first;
    first = false;
    auto fields = SplitCsvLine(text);
    if (!fields)
        return std::string("a quote is not closed");
    // Field 0 always exists, as SplitCsvLine never returns an empty list.
    if (heading && Lower((*fields)[0]) == "name")
        return std::monostate{};
    if (fields->size() < 3)
        return std::string("name, group and variant are needed");
    const std::string& name = (*fields)[0];
    const std::string& group = (*fields)[1];
    const std::string& code = (*fields)[2];
    const PaperKeyVariant* variant = key.Variant(code);
    if (name.empty())
        return std::string("the name is empty");
    if (!variant)
        return "variant " + Quoted(code) + " is not in the key";
    const std::size_t n = variant->questions.size();
    // A variant of 20 questions needs exactly 23 fields: name, group, variant code and one per
    // question.
    if (fields->size() != 3 + n)
        return "variant " + code + " has " + std::to_string(n) + " questions, the row answers " +
               std::to_string(fields->size() - 3);

    AttemptRecord r;
    // Split at the first space: "Ann Marie Smith" gives first name "Ann" and last name "Marie
    // Smith".
    const std::size_t space = name.find(' ');
    r.firstName = name.substr(0, space);
    r.lastName = space == std::string::npos ? std::string() : Trimmed(name.substr(space + 1));
    r.group = group;
    r.examId = key.examId;
    r.examName = key.examName;
    r.fingerprint = key.fingerprint;
    r.paperVariant = code;
    // Hexadecimal only, as every attempt id: it names the record's file.
    r.attemptId = HexDigest("paper\n" + key.fingerprint + "\n" + code + "\n" + name + "\n" + group);
    r.endedSeconds = endedSeconds;
    r.questionsAsked = static_cast<int>(n);
    r.passMark = key.passMark;
    for (std::size_t i = 0; i < n; ++i) {
        const PaperKeyQuestion& kq = variant->questions[i];
        std::string why;
        const auto marked = MarkedLetters((*fields)[3 + i], kq.answers.size(), why);
        if (!marked)
            return "question " + std::to_string(i + 1) + ": " + why;
        RecordedQuestion rq;
        rq.key = kq.key;
        rq.text = kq.text;
        rq.order = static_cast<int>(i) + 1;
        // Right only with exactly the true letters: a wrong letter beside them is wrong.
        rq.right = true;
        bool answered = false;
        for (std::size_t k = 0; k < kq.answers.size(); ++k) {
            const bool chosen = (*marked)[k];
            rq.answers.push_back({kq.answers[k].text, kq.answers[k].isTrue, chosen});
            rq.right = rq.right && chosen == kq.answers[k].isTrue;
            answered = answered || chosen;
        }
        // A question counts as answered when at least one letter was marked.
        r.answered += answered ? 1 : 0;
        r.questions.push_back(std::move(rq));
    }
    // Remembered only once every answer field was read, so a row refused for its letters does not
    // block a corrected row later.
    const auto [seen, added] = lineOf.emplace(IdNumbers(r.attemptId), line);
    if (!added) // the same attempt id would replace the earlier paper's record
        return "the same name, group and variant as line " + std::to_string(seen->second);
    // Whole percent rounded down: 7 right of 9 gives 700 / 9 = 77.
    r.score = n > 0 ? r.RightCount() * 100 / static_cast<int>(n) : 0;
    r.passed = r.score >= r.passMark;
    r.grade = key.GradeFor(r.score);
    return r;
}

} // namespace

bool ScorePaperAnswers(const PaperKey& key, ByteSource& csv, std::int64_t endedSeconds,
                       const std::function<void(AttemptRecord&&)>& take,
                       const std::function<void(RefusedRow&&)>& refuse) {
    RowScorer scorer(key, endedSeconds);
    std::string row;
    bool tooLong = false;
    int line = 0;
    // Every line feed counts, blank lines too, so a refusal names the line as the file numbers it.
    auto endRow = [&] {
        ++line;
        if (tooLong) {
            // The bound is shown in whole MiB by shifting out 20 bits.
            refuse({line,
                    "the row is longer than " + std::to_string(MaxPaperRowBytes >> 20) + " MiB"});
        } else {
            auto scored = scorer.Score(row, line);
            if (auto* record = std::get_if<AttemptRecord>(&scored))
                take(std::move(*record));
            else if (auto* why = std::get_if<std::string>(&scored))
                refuse({line, std::move(*why)});
        }
        row.clear();
        tooLong = false;
    };
    // Read in pieces and cut into lines here, so that a line without end is never held whole.
    std::vector<char> piece(64 * 1024);
    for (;;) {
        const std::ptrdiff_t got = csv.ReadSome(piece.data(), piece.size());
        // A failed read stops with false; records already handed to take stay handed.
        if (got < 0)
            return false;
        if (got == 0)
            break;
        std::string_view rest(piece.data(), static_cast<std::size_t>(got));
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            const std::string_view part = rest.substr(0, end);
            // Once over the bound the text read so far is freed and the rest up to the next line
            // feed is dropped, then refused once.
            if (!tooLong && row.size() + part.size() > MaxPaperRowBytes) {
                tooLong = true;
                row.clear();
                row.shrink_to_fit();
            }
            if (!tooLong)
                row.append(part);
            // No line feed left in this piece: the row goes on in the next one.
            if (end == std::string_view::npos)
                break;
            rest.remove_prefix(end + 1);
            endRow();
        }
    }
    // A last line without a line feed is still scored; nothing is scored after a final line feed.
    if (!row.empty() || tooLong)
        endRow();
    return true;
}

} // namespace kvalitor
