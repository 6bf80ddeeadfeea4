// Aiken: a question line, its options "A." or "A)" one a line, then "ANSWER: X". Blank lines
// between blocks (and inside them) are allowed; a question whose text runs over several lines
// before its first option keeps them as line breaks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/interchange/QuestionSet.h"

namespace kvalitor {

// `text` is UTF-8 with "\n" line ends (InputAsUtf8). A block the exam cannot take (no
// options, no ANSWER line, an ANSWER letter that names no option) is skipped with its line.
// "ANSWER: A, C" names several true answers.
QuestionSet ReadAiken(std::string_view text);

// One block per question, its text on one line; a question with several true answers lists
// them all on its ANSWER line. Pictures cannot be written (noted per question).
InterchangeText WriteAiken(const std::vector<ForeignQuestion>& questions);

} // namespace kvalitor
