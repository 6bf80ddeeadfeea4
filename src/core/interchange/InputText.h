// The text of an Aiken or GIFT file as UTF-8 lines: a byte-order mark is dropped, CR LF and
// lone CR end lines like LF, and a file that is not valid UTF-8 is read in the exam's code
// page (older question banks were typed in it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/text/TextCodec.h"

namespace kvalitor {

bool IsValidUtf8(std::string_view bytes);

// The whole text, UTF-8 with "\n" line ends.
std::string InputAsUtf8(std::string_view bytes, const TextCodec& fallback);

std::vector<std::string_view> SplitLines(std::string_view text);

// Without the spaces and tabs at either end.
std::string_view TrimSpace(std::string_view text);

} // namespace kvalitor
