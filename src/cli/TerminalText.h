// Texts from files (a record, a sheet of answers, a file's name) as the terminal should show them.
#pragma once

#include <string>
#include <string_view>

namespace kvalitor::cli {

// Control characters, which could move the cursor, recolour or retitle the terminal, or break
// a table's rows, are written visibly as \xNN (C0 and DEL) or \u00NN (C1, U+0080 to U+009F).
std::string Shown(std::string_view text);

} // namespace kvalitor::cli
