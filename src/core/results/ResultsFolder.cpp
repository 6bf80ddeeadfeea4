#include "core/results/ResultsFolder.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <system_error>
#include <tuple>
#include <variant>

#include "core/format/FileIo.h"
#include "core/results/RecordJson.h"
#include "core/text/Utf8.h"

namespace kvalitor {

namespace fs = std::filesystem;

std::string RecordFileName(const AttemptRecord& record) {
    return record.attemptId + ".json";
}

std::optional<std::string> WriteRecordFile(const std::string& dir, const AttemptRecord& record,
                                           std::string& reason) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        reason = ec.message();
        return std::nullopt;
    }
    // The id names the file: only hexadecimal digits may reach the file system.
    if (record.attemptId.empty() ||
        record.attemptId.find_first_not_of("0123456789abcdef") != std::string::npos) {
        reason = "bad attempt id";
        return std::nullopt;
    }
    const std::string path = (fs::path(dir) / RecordFileName(record)).string();
    const std::optional<std::string> json = BoundedRecordJson(record, reason);
    if (!json)
        return std::nullopt;
    if (!fileio::WriteFileAtomic(path, *json, fileio::FileAccess::OwnerOnly)) {
        reason = std::error_code(errno, std::generic_category()).message();
        return std::nullopt;
    }
    return path;
}

std::optional<std::string> WritePendingRecord(const std::string& dir, const AttemptRecord& record) {
    std::string reason;
    if (dir.empty() || record.attemptId.empty() ||
        record.attemptId.find_first_not_of("0123456789abcdef") != std::string::npos)
        return std::nullopt;
    const std::optional<std::string> json = BoundedRecordJson(record, reason);
    const std::string path = (fs::path(dir) / ("~" + RecordFileName(record))).string();
    if (!json || !fileio::WriteFileAtomic(path, *json, fileio::FileAccess::OwnerOnly))
        return std::nullopt;
    return path;
}

std::vector<PendingRecordFailure> WritePendingRecords(const std::string& pendingDir,
                                                      const std::string& resultsDir) {
    std::vector<PendingRecordFailure> failures;
    std::error_code ec;
    std::vector<fs::path> pending;
    for (fs::directory_iterator it(pendingDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > 6 && name.front() == '~' && it->path().extension() == ".json" &&
            name.find_first_not_of("0123456789abcdef", 1) == name.size() - 5)
            pending.push_back(it->path());
    }
    for (const fs::path& from : pending) {
        const std::string to = (fs::path(resultsDir) / from.filename().string().substr(1)).string();
        const fileio::ReadResult bytes = fileio::ReadFile(from.string(), MaxRecordBytes);
        const std::string* json = std::get_if<std::string>(&bytes);
        std::error_code made;
        fs::create_directories(resultsDir, made);
        if (!json || made || !fileio::WriteFileAtomic(to, *json, fileio::FileAccess::OwnerOnly)) {
            const int error = made ? made.value() : errno;
            failures.push_back({to, std::error_code(error, std::generic_category()).message()});
            continue;
        }
        std::error_code removed;
        fs::remove(from, removed);
    }
    return failures;
}

namespace {

// When the record would not fit otherwise, each of its free texts is cut to a 128th of the
// bound (64 KiB of 8 MiB). They are few (the exam, the candidate, the grade): even escaped
// six-fold, as control characters are, they then take a fraction of the bound.
void Shorten(std::string& text, std::uint64_t maxBytes) {
    text.resize(Utf8Prefix(text, static_cast<std::size_t>(maxBytes / 128)).size());
}

} // namespace

std::optional<std::string> BoundedRecordJson(const AttemptRecord& record, std::string& reason,
                                             std::uint64_t maxBytes) {
    std::string json = RecordToJson(record);
    if (json.size() <= maxBytes)
        return json;
    // Readers take no larger record, and an attempt must end whatever its exam holds: what does
    // not fit is cut, step by step, and the record says so. First the questions' and answers'
    // texts (the exam file holds them; the keys name the questions)...
    AttemptRecord shortened = record;
    shortened.shortened = true;
    for (RecordedQuestion& q : shortened.questions) {
        q.text.clear();
        for (RecordedAnswer& a : q.answers)
            a.text.clear();
    }
    json = RecordToJson(shortened);
    // ... then the exam's and the candidate's texts, to their start...
    if (json.size() > maxBytes) {
        for (std::string* text :
             {&shortened.examId, &shortened.examName, &shortened.firstName, &shortened.lastName,
              &shortened.group, &shortened.phone, &shortened.grade, &shortened.paperVariant})
            Shorten(*text, maxBytes);
        json = RecordToJson(shortened);
    }
    // ... then, for an attempt of tens of thousands of questions, which answers were chosen:
    // what remains is the result and which questions were answered right.
    if (json.size() > maxBytes) {
        for (RecordedQuestion& q : shortened.questions)
            q.answers.clear();
        json = RecordToJson(shortened);
    }
    if (json.size() > maxBytes) {
        const bool mebibytes = maxBytes % (1u << 20) == 0;
        reason = "the record would be larger than " +
                 std::to_string(mebibytes ? maxBytes >> 20 : maxBytes >> 10) +
                 (mebibytes ? " MiB" : " KiB");
        return std::nullopt;
    }
    return json;
}

ResultsFolder ReadResultsFolder(const std::string& dir, const std::optional<std::string>& examId) {
    ResultsFolder folder;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec)
        folder.readable = false;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path path = it->path();
        const std::string name = path.filename().string();
        std::error_code typeError;
        if (path.extension() != ".json" || name.front() == '.' || it->is_directory(typeError))
            continue;
        // Refused by its size before a byte is read: a record is never larger.
        const fileio::ReadResult bytes = fileio::ReadFile(path.string(), MaxRecordBytes);
        if (const auto* error = std::get_if<fileio::ReadError>(&bytes)) {
            folder.skipped.push_back({name, *error == fileio::ReadError::TooLarge
                                                ? MessageId::RecordTooLarge
                                                : MessageId::RecordUnreadable});
            continue;
        }
        auto parsed = RecordFromJson(std::get<std::string>(bytes));
        if (auto* error = std::get_if<RecordError>(&parsed)) {
            folder.skipped.push_back({name, RecordErrorMessage(*error)});
            continue;
        }
        AttemptRecord& record = std::get<AttemptRecord>(parsed);
        if (!examId || record.examId == *examId)
            folder.records.push_back(std::move(record));
    }
    std::sort(folder.records.begin(), folder.records.end(),
              [](const AttemptRecord& a, const AttemptRecord& b) {
                  return std::tie(a.endedSeconds, a.attemptId) <
                         std::tie(b.endedSeconds, b.attemptId);
              });
    std::sort(folder.skipped.begin(), folder.skipped.end(),
              [](const SkippedFile& a, const SkippedFile& b) { return a.fileName < b.fileName; });
    return folder;
}

std::vector<AttemptRecord> FilterRecords(const std::vector<AttemptRecord>& records,
                                         const std::string& examId, const std::string& group) {
    std::vector<AttemptRecord> kept;
    for (const AttemptRecord& r : records)
        if ((examId.empty() || r.examId == examId) && (group.empty() || r.group == group))
            kept.push_back(r);
    return kept;
}

namespace {

template <typename Field>
std::vector<std::string> Distinct(const std::vector<AttemptRecord>& records, Field field) {
    std::set<std::string> values;
    for (const AttemptRecord& r : records)
        values.insert(r.*field);
    return {values.begin(), values.end()};
}

} // namespace

std::vector<std::string> ExamIdsOf(const std::vector<AttemptRecord>& records) {
    return Distinct(records, &AttemptRecord::examId);
}

std::vector<std::string> GroupsOf(const std::vector<AttemptRecord>& records) {
    return Distinct(records, &AttemptRecord::group);
}

} // namespace kvalitor
