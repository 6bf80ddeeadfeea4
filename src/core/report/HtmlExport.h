// The exam as one self-contained web page: the same choices as the text export, every text
// turned to UTF-8 and escaped, pictures embedded, and a print style sheet so that the page
// prints cleanly from a browser.
#pragma once

#include <string>

#include "core/shell/Shell.h"

namespace kvalitor {

class ExamDocument;

// The page for every question in order, or only the current one (none when no question is
// current: an empty text). Headings are in the user's language. Steps the progress display
// once per question when asked.
std::string BuildExportHtml(const ExamDocument& doc, const ExportChoice& choice,
                            Shell* progress = nullptr);

// "data:image/bmp;base64,..." for a held picture; empty when the picture is unusable.
std::string PictureDataUrl(const std::string& dibBytes);

} // namespace kvalitor
