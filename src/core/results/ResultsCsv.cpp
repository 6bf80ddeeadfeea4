/*
 * Builds the spreadsheet export of attempt records. ResultsToCsv collects question keys in the
 * order they are first seen across all records, then writes a heading row, a key row and one row
 * per record. Texts pass through TextField, which adds the formula guard and then CsvField
 * quoting; numbers and times are written bare. QuestionHeading collapses white space and counts
 * UTF-8 lead bytes so that a heading is cut between letters.
 */
#include "core/results/ResultsCsv.h"

#include <map>

namespace kvalitor {

namespace {

// A candidate's text, made harmless for a spreadsheet, then quoted.
std::string TextField(const std::string& text) {
    // For example, "=SUM(A1)" becomes "'=SUM(A1)". The apostrophe is added before quoting, so it
    // ends up inside any quotes.
    if (!text.empty() && std::string("=+-@\t\r").find(text.front()) != std::string::npos)
        return CsvField("'" + text);
    return CsvField(text);
}

// The fields must already be CSV-encoded; every row, the last one included, ends with CRLF.
void AddRow(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        out += fields[i];
    }
    out += "\r\n";
}

} // namespace

// A field is quoted only when it holds a comma, a quote, CR or LF, and each quote inside is
// doubled: a"b becomes "a""b".
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

std::string QuestionHeading(int number, const std::string& text) {
    std::string out = "Q" + std::to_string(number);
    std::string words;
    bool space = false;
    std::size_t letters = 0;
    bool cut = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // White space only marks a pending space, and only after a word has been kept, so leading
        // white space is dropped, runs collapse to one space and trailing white space is never
        // written.
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            space = !words.empty();
            continue;
        }
        // A byte that starts a letter (not a UTF-8 continuation byte) counts one.
        const bool starts = (c & 0xC0) != 0x80;
        if (starts) {
            // The pending space counts as one character. The test runs on lead bytes only, so the
            // continuation bytes of a kept letter are always appended. Text of exactly 40 letters
            // gets no "…"; a 41st letter sets cut.
            if (letters + (space ? 1 : 0) >= QuestionHeadingChars) {
                cut = true;
                break;
            }
            if (space) {
                words += ' ';
                ++letters;
                space = false;
            }
            ++letters;
        }
        words += static_cast<char>(c);
    }
    if (!words.empty())
        out += " " + words;
    if (cut)
        out += "\u2026";
    return out;
}

std::string ResultsToCsv(const std::vector<AttemptRecord>& records) {
    std::vector<std::string> keys;
    std::map<std::string, std::string> texts;
    for (const AttemptRecord& r : records)
        for (const RecordedQuestion& q : r.questions) {
            // emplace keeps the first text for a key, and keys records the order of first
            // appearance for the columns.
            const auto [at, added] = texts.emplace(q.key, q.text);
            if (added)
                keys.push_back(q.key);
            else if (at->second.empty())
                at->second = q.text; // a record that kept the text names the question
        }

    std::string out = "\xEF\xBB\xBF";
    std::vector<std::string> header = {
        "attemptId", "examId", "examName", "fingerprint", "lastName",    "firstName",
        "group",     "phone",  "started",  "ended",       "minutesUsed", "questionsAsked",
        "answered",  "right",  "score",    "passMark",    "grade",       "passed"};
    // keyRow starts with as many empty cells as the attempt columns, so each key lands under its
    // question's heading.
    std::vector<std::string> keyRow(header.size());
    keyRow[0] = QuestionKeyRow;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        header.push_back(TextField(QuestionHeading(static_cast<int>(i + 1), texts[keys[i]])));
        keyRow.push_back(TextField(keys[i]));
    }
    AddRow(out, header);
    AddRow(out, keyRow);
    for (const AttemptRecord& r : records) {
        std::vector<std::string> row = {
            TextField(r.attemptId),
            TextField(r.examId),
            TextField(r.examName),
            TextField(r.fingerprint),
            TextField(r.lastName),
            TextField(r.firstName),
            TextField(r.group),
            TextField(r.phone),
            r.startedSeconds ? FormatUtcTime(*r.startedSeconds) : std::string(),
            FormatUtcTime(r.endedSeconds),
            std::to_string(r.minutesUsed),
            std::to_string(r.questionsAsked),
            std::to_string(r.answered),
            std::to_string(r.RightCount()),
            std::to_string(r.score),
            std::to_string(r.passMark),
            TextField(r.grade),
            r.passed ? "1" : "0",
        };
        // If a record has several questions with this key, the last one decides the cell; a key
        // the record never asked leaves the cell empty.
        for (const std::string& key : keys) {
            std::string cell;
            for (const RecordedQuestion& q : r.questions)
                if (q.key == key)
                    cell = q.right ? "1" : "0";
            row.push_back(cell);
        }
        AddRow(out, row);
    }
    return out;
}

} // namespace kvalitor
