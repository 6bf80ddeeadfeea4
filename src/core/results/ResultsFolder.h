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

// The largest record file written and read.
inline constexpr std::uint64_t MaxRecordBytes = 8u << 20;

// "<attemptId>.json"
std::string RecordFileName(const AttemptRecord& record);

// Writes the record atomically into `dir` (made when missing), readable by its owner only (a
// candidate's result is nobody else's). A record longer than MaxRecordBytes is written shortened
// (BoundedRecordJson). Returns the path written, or none with the reason in `reason`.
std::optional<std::string> WriteRecordFile(const std::string& dir, const AttemptRecord& record,
                                           std::string& reason);

// The record's file text within `maxBytes`. What does not fit is cut, marked "shortened": first
// the questions' and answers' texts, then the exam's, the candidate's and the grade's texts to a
// 128th of the bound each (64 KiB), then the answers chosen; none, with the reason, when even
// that is too long.
std::optional<std::string> BoundedRecordJson(const AttemptRecord& record, std::string& reason,
                                             std::uint64_t maxBytes = MaxRecordBytes);

// A record that could not reach the results folder is kept as "~<attemptId>.json" in `dir` (the
// temporary files' folder) until it can; returns the path written, none when even that fails.
std::optional<std::string> WritePendingRecord(const std::string& dir, const AttemptRecord& record);

struct PendingRecordFailure {
    std::string path; // the record file that could not be written
    std::string reason;
};
// Moves every pending record of `pendingDir` into `resultsDir` (made when missing); a record
// that still cannot be written stays pending and is listed.
std::vector<PendingRecordFailure> WritePendingRecords(const std::string& pendingDir,
                                                      const std::string& resultsDir);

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

} // namespace kvalitor
