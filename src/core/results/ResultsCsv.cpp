#include "core/results/ResultsCsv.h"

#include <set>

namespace kvalitor {

namespace {

// A candidate's text, made harmless for a spreadsheet, then quoted.
std::string TextField(const std::string& text) {
    if (!text.empty() && std::string("=+-@\t\r").find(text.front()) != std::string::npos)
        return CsvField("'" + text);
    return CsvField(text);
}

void AddRow(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        out += fields[i];
    }
    out += "\r\n";
}

} // namespace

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

std::string ResultsToCsv(const std::vector<AttemptRecord>& records) {
    std::vector<std::string> keys;
    std::set<std::string> seen;
    for (const AttemptRecord& r : records)
        for (const RecordedQuestion& q : r.questions)
            if (seen.insert(q.key).second)
                keys.push_back(q.key);

    std::string out = "\xEF\xBB\xBF";
    std::vector<std::string> header = {
        "attemptId", "examId", "examName", "fingerprint", "lastName",    "firstName",
        "group",     "phone",  "started",  "ended",       "minutesUsed", "questionsAsked",
        "answered",  "right",  "score",    "passMark",    "grade",       "passed"};
    for (const std::string& key : keys)
        header.push_back(TextField(key));
    AddRow(out, header);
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
