// The attempts as one table for a spreadsheet: one row per attempt, one column per question.
#pragma once

#include <string>
#include <vector>

#include "core/results/AttemptRecord.h"

namespace kvalitor {

// CSV (RFC 4180, comma-separated, CRLF line ends) in UTF-8 with a byte-order mark, so that
// spreadsheets read non-Latin names right. The attempt's columns come first, then one column per
// question key in the order first asked: 1 right, 0 wrong, empty when not asked. A text that a
// spreadsheet would take for a formula (it starts with =, +, -, @, a tab or a carriage return)
// gets a leading apostrophe: names are typed by the candidates.
std::string ResultsToCsv(const std::vector<AttemptRecord>& records);

// One CSV field, quoted when it must be.
std::string CsvField(const std::string& text);

} // namespace kvalitor
