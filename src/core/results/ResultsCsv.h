// The attempts as one table for a spreadsheet: one row per attempt, one column per question.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/results/AttemptRecord.h"

namespace kvalitor {

// CSV (RFC 4180, comma-separated, CRLF line ends) in UTF-8 with a byte-order mark, so that
// spreadsheets read non-Latin names right. The attempt's columns come first, then one column per
// question in the order first asked: 1 right, 0 wrong, empty when not asked. The first row heads
// the columns, a question's column with QuestionHeading; the second row, "questionKey" in its
// first cell, holds each question column's key for matching the columns of another export; the
// attempts follow. A text that a spreadsheet would take for a formula (it starts with =, +, -,
// @, a tab or a carriage return) gets a leading apostrophe: names are typed by the candidates.
std::string ResultsToCsv(const std::vector<AttemptRecord>& records);

// The first cell of the row of question keys.
constexpr const char* QuestionKeyRow = "questionKey";

// How much of a question's text heads its column, in characters.
constexpr std::size_t QuestionHeadingChars = 40;

// The heading of the question column `number` (from 1): "Q", the number, a space and the start
// of the question's text, its line breaks and runs of white space made one space, cut after
// QuestionHeadingChars characters (UTF-8 letters, never inside one) with "…" when longer. Not
// yet a CSV field.
std::string QuestionHeading(int number, const std::string& text);

// One CSV field, quoted when it must be.
std::string CsvField(const std::string& text);

} // namespace kvalitor
