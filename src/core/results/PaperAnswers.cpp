#include "core/results/PaperAnswers.h"

#include <algorithm>
#include <map>
#include <optional>

#include "core/model/QuestionKey.h"

namespace kvalitor {

namespace {

std::string Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The answers marked in `field` for a question of `count` answers; none, with the reason, when
// the field holds anything but letters of those answers.
std::optional<std::vector<bool>> MarkedLetters(const std::string& field, std::size_t count,
                                               std::string& why) {
    std::vector<bool> marked(count, false);
    if (field == "-")
        return marked;
    for (char c : field) {
        if (c == ' ' || c == ',' || c == ';')
            continue;
        const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        if (upper < 'A' || upper > 'Z') {
            why = "'" + field + "' is not a list of answer letters";
            return std::nullopt;
        }
        const std::size_t k = static_cast<std::size_t>(upper - 'A');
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

std::optional<std::vector<std::string>> SplitCsvLine(std::string_view line) {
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

PaperScoring ScorePaperAnswers(const PaperKey& key, std::string_view csv,
                               std::int64_t endedSeconds) {
    PaperScoring result;
    int line = 0;
    bool first = true;
    std::map<std::string, int> lineOf; // attempt id -> line
    std::size_t at = 0;
    while (at < csv.size()) {
        std::size_t end = csv.find('\n', at);
        if (end == std::string_view::npos)
            end = csv.size();
        const std::string_view text = csv.substr(at, end - at);
        at = end + 1;
        ++line;
        if (Trimmed(text).empty())
            continue;
        const bool heading = first;
        first = false;
        auto fields = SplitCsvLine(text);
        if (!fields) {
            result.refused.push_back({line, "a quote is not closed"});
            continue;
        }
        if (heading && Lower((*fields)[0]) == "name")
            continue;
        if (fields->size() < 3) {
            result.refused.push_back({line, "name, group and variant are needed"});
            continue;
        }
        const std::string& name = (*fields)[0];
        const std::string& group = (*fields)[1];
        const std::string& code = (*fields)[2];
        const PaperKeyVariant* variant = key.Variant(code);
        if (name.empty()) {
            result.refused.push_back({line, "the name is empty"});
            continue;
        }
        if (!variant) {
            result.refused.push_back({line, "variant '" + code + "' is not in the key"});
            continue;
        }
        const std::size_t n = variant->questions.size();
        if (fields->size() != 3 + n) {
            result.refused.push_back({line, "variant " + code + " has " + std::to_string(n) +
                                                " questions, the row answers " +
                                                std::to_string(fields->size() - 3)});
            continue;
        }

        AttemptRecord r;
        const std::size_t space = name.find(' ');
        r.firstName = name.substr(0, space);
        r.lastName = space == std::string::npos ? std::string() : Trimmed(name.substr(space + 1));
        r.group = group;
        r.examId = key.examId;
        r.examName = key.examName;
        r.fingerprint = key.fingerprint;
        r.paperVariant = code;
        // Hexadecimal only, as every attempt id: it names the record's file.
        r.attemptId =
            HexDigest("paper\n" + key.fingerprint + "\n" + code + "\n" + name + "\n" + group);
        r.endedSeconds = endedSeconds;
        r.questionsAsked = static_cast<int>(n);
        r.passMark = key.passMark;
        std::string why;
        bool usable = true;
        for (std::size_t i = 0; i < n && usable; ++i) {
            const PaperKeyQuestion& kq = variant->questions[i];
            const auto marked = MarkedLetters((*fields)[3 + i], kq.answers.size(), why);
            if (!marked) {
                why = "question " + std::to_string(i + 1) + ": " + why;
                usable = false;
                break;
            }
            RecordedQuestion rq;
            rq.key = kq.key;
            rq.text = kq.text;
            rq.order = static_cast<int>(i) + 1;
            rq.right = true;
            bool answered = false;
            for (std::size_t k = 0; k < kq.answers.size(); ++k) {
                const bool chosen = (*marked)[k];
                rq.answers.push_back({kq.answers[k].text, kq.answers[k].isTrue, chosen});
                rq.right = rq.right && chosen == kq.answers[k].isTrue;
                answered = answered || chosen;
            }
            r.answered += answered ? 1 : 0;
            r.questions.push_back(std::move(rq));
        }
        if (!usable) {
            result.refused.push_back({line, why});
            continue;
        }
        if (auto seen = lineOf.find(r.attemptId); seen != lineOf.end()) {
            // The same attempt id would replace the earlier paper's record.
            result.refused.push_back(
                {line, "the same name, group and variant as line " + std::to_string(seen->second)});
            continue;
        }
        lineOf.emplace(r.attemptId, line);
        r.score = n > 0 ? r.RightCount() * 100 / static_cast<int>(n) : 0;
        r.passed = r.score >= r.passMark;
        r.grade = key.GradeFor(r.score);
        result.records.push_back(std::move(r));
    }
    return result;
}

} // namespace kvalitor
