// The results folder: one record file per attempt, named by its attempt id, so that many
// machines can write into one shared folder without locking and a record written again
// replaces itself rather than doubling.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/results/AttemptRecord.h"
#include "core/text/Messages.h"

namespace kvalitor {

// "<attemptId>.json"
std::string RecordFileName(const AttemptRecord& record);

// Writes the record atomically into `dir` (made when missing), with the user's default
// permissions. Returns the path written, or none with the system's reason in `reason`.
std::optional<std::string> WriteRecordFile(const std::string& dir, const AttemptRecord& record,
                                           std::string& reason);

struct SkippedFile {
    std::string fileName;
    MessageId why;
};

struct ResultsFolder {
    std::vector<AttemptRecord> records; // sorted by end time, then attempt id
    std::vector<SkippedFile> skipped;   // sorted by file name
    bool readable = true;               // false when the folder itself could not be read
};

// Reads every "*.json" file of `dir` (not its subfolders); files that are not usable records
// are skipped and listed. Other files and the temporaries of atomic writes are ignored. With
// `examId`, only that exam's records are kept.
ResultsFolder ReadResultsFolder(const std::string& dir,
                                const std::optional<std::string>& examId = {});

// The records of `examId` and `group` (an empty text: any).
std::vector<AttemptRecord> FilterRecords(const std::vector<AttemptRecord>& records,
                                         const std::string& examId, const std::string& group);

// The different exam ids, resp. groups, of the records, sorted.
std::vector<std::string> ExamIdsOf(const std::vector<AttemptRecord>& records);
std::vector<std::string> GroupsOf(const std::vector<AttemptRecord>& records);

// The largest record file read; a record of the longest exam is far below it.
inline constexpr std::uint64_t MaxRecordBytes = 8u << 20;

} // namespace kvalitor
