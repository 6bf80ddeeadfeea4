// The program's own texts that the windows show (string table), by id. Each text passes
// through the translation catalog, so a loaded catalog replaces it.
#pragma once

#include <QString>

namespace kvalitor {

// The text of string `id`; empty when the program has no such string.
QString LoadString(int id);

// The program's default message-box caption, "Kvalitor".
QString AppTitle();

} // namespace kvalitor
