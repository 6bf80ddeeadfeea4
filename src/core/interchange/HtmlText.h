// HTML as the learning platforms write question texts, reduced to the plain text with line
// breaks an exam holds, and plain text written as HTML. Not a validating parser: tags are
// dropped, block ends and <br> become line breaks, entities are decoded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kvalitor {

// Entities (named ones of HTML's common set, &#n; and &#xh;) decoded to UTF-8; an unknown or
// unterminated entity stays as written.
std::string DecodeEntities(std::string_view text);

// The text of an HTML fragment: runs of white space are one space, <br> and the ends of
// paragraphs, divisions, list items, rows and headings are line breaks, script and style
// contents are dropped; lines are trimmed and empty lines at either end removed.
std::string HtmlToText(std::string_view html);

// The `src` of every <img> tag, in order (entities decoded).
std::vector<std::string> ImageSources(std::string_view html);

// "&", "<", ">" and '"' escaped; control characters other than tabs and line breaks, which XML
// cannot hold, left out.
std::string XmlEscape(std::string_view text);

// XmlEscape, and "\n" becomes "<br>".
std::string TextToHtml(std::string_view text);

} // namespace kvalitor
