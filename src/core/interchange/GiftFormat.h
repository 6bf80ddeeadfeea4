// GIFT: "::title:: text {=right ~wrong}" questions separated by blank lines, "//" comment
// lines, "$CATEGORY:" lines, the escapes \~ \= \# \{ \} \: \\ and \n for a line break.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/interchange/QuestionSet.h"

namespace kvalitor {

// `text` is UTF-8 with "\n" line ends (InputAsUtf8). Multiple choice ("=" right, "~" wrong,
// "~%50%" weighted: every positive weight is a true answer of a several-answers question) and
// true/false (two answers) are taken; essay, numerical, matching, short answer and description
// items are skipped with their line. Feedback after "#" is dropped. An answer block that is
// never closed makes the file unreadable (ImportUnclosedBrace).
InterchangeReadResult ReadGift(std::string_view text);

// "::Qn:: text {" with one "=" or "~" answer a line; a several-answers question weighs its true
// answers equally ("~%50%") and its wrong ones "~%-100%". Pictures cannot be written.
InterchangeText WriteGift(const std::vector<ForeignQuestion>& questions);

} // namespace kvalitor
