// Answers marked on paper, typed into a CSV file, scored by the key of their print into the
// same attempt records as attempts on screen.
//
// One row per paper: name, group, the variant's code, then the letters marked for each question
// in the printed order ("AC", "a c", "" or "-" for none). A first row whose first field is
// "name" is a heading. Empty lines are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/report/PaperVariants.h"
#include "core/results/AttemptRecord.h"

namespace kvalitor {

struct RefusedRow {
    int line = 0; // 1-based
    std::string why;
    friend bool operator==(const RefusedRow&, const RefusedRow&) = default;
};

struct PaperScoring {
    std::vector<AttemptRecord> records; // in the order of the rows
    std::vector<RefusedRow> refused;
};

// Scores every row of `csv` (UTF-8) by `key`; a malformed row is refused with its line and
// the others are still scored. The records end at `endedSeconds`; a paper's attempt id
// depends on the key's fingerprint, the variant, the name and the group only, so scoring the
// same sheet again replaces its records rather than doubling them.
PaperScoring ScorePaperAnswers(const PaperKey& key, std::string_view csv,
                               std::int64_t endedSeconds);

// The fields of one CSV line (quotes around a field keep its commas; "" is a quote); none when a
// quote is not closed.
std::optional<std::vector<std::string>> SplitCsvLine(std::string_view line);

} // namespace kvalitor
