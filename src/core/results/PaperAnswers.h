// Answers marked on paper, typed into a CSV file, scored by the key of their print into the
// same attempt records as attempts on screen.
//
// One row per paper: name, group, the variant's code, then the letters marked for each question
// in the printed order ("AC", "a c", "" or "-" for none). A first row whose first field is
// "name" is a heading. Empty lines are skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/format/Archive.h"
#include "core/report/PaperVariants.h"
#include "core/results/AttemptRecord.h"

namespace kvalitor {

struct RefusedRow {
    int line = 0; // 1-based
    std::string why;
    friend bool operator==(const RefusedRow&, const RefusedRow&) = default;
};

// The longest row taken; a longer one is refused without being held.
inline constexpr std::size_t MaxPaperRowBytes = std::size_t{1} << 20;

// Scores the rows of `csv` (UTF-8) by `key` one at a time, as they are read: each scored row's
// record goes to `take`, each malformed row to `refuse` with its line, and the others are still
// scored. Only one row is held at a time (and, to refuse a paper given twice, a few bytes per
// paper). The records end at `endedSeconds`; a paper's attempt id depends on the key's
// fingerprint, the variant, the name and the group only, so scoring the same sheet again
// replaces its records rather than doubling them. False when reading failed before the end.
bool ScorePaperAnswers(const PaperKey& key, ByteSource& csv, std::int64_t endedSeconds,
                       const std::function<void(AttemptRecord&&)>& take,
                       const std::function<void(RefusedRow&&)>& refuse);

// The fields of one CSV line (quotes around a field keep its commas; "" is a quote); none when a
// quote is not closed.
std::optional<std::vector<std::string>> SplitCsvLine(std::string_view line);

} // namespace kvalitor
