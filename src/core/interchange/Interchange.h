// The three question formats behind one door: naming and guessing the format, reading any
// bytes (size-limited) and writing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/interchange/QuestionSet.h"
#include "core/text/TextCodec.h"

namespace kvalitor {

// "aiken", "gift" or "moodle" (also "xml").
std::optional<InterchangeFormat> FormatFromName(std::string_view name);

// From the name's extension (.gift, .xml; .txt and others by their content: an XML
// declaration or <quiz> is Moodle XML, an "ANSWER:" line Aiken, an answer block in braces
// GIFT); none when nothing fits.
std::optional<InterchangeFormat> GuessFormat(std::string_view path, std::string_view bytes);

// The extension a written file gets: "txt", "gift" or "xml".
const char* FormatExtension(InterchangeFormat format);

// Reads the file's bytes; Aiken and GIFT files that are not UTF-8 are read in `fallback`'s
// code page. A file above MaxInterchangeBytes is refused.
InterchangeReadResult ReadQuestions(InterchangeFormat format, std::string_view bytes,
                                    const TextCodec& fallback);

InterchangeText WriteQuestions(InterchangeFormat format,
                               const std::vector<ForeignQuestion>& questions);

} // namespace kvalitor
