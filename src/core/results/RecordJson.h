// The record of an attempt as a JSON document (the README describes it), and back. Records
// come from shared folders: the reader takes nothing on trust.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "core/results/AttemptRecord.h"
#include "core/text/Messages.h"

namespace kvalitor {

// The value of "format" in every record; a JSON file without it is not ours.
inline constexpr const char* RecordFormat = "kvalitor-attempt";
inline constexpr int RecordVersion = 1;

// The record as indented UTF-8 JSON text, ending with a newline.
std::string RecordToJson(const AttemptRecord& record);

// Why a file is not a record we can use.
enum class RecordError {
    NotJson,     // not JSON text at all (or not UTF-8)
    Foreign,     // JSON, but not an attempt record ("format" missing or another)
    NewerFormat, // a record of a later version of the program
    Damaged,     // an attempt record with a field missing or of the wrong kind
};

std::variant<AttemptRecord, RecordError> RecordFromJson(std::string_view text);

// Why the file was skipped, as the skipped-file lists word it.
MessageId RecordErrorMessage(RecordError error);

} // namespace kvalitor
