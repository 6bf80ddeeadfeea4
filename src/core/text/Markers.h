// The words the program has always stored for "no value" and "under way", in its settings and in
// the exam file, and the word it shows where nothing is named. Spelled here only: the settings'
// typed entries (core/settings/ProgramSettings.h) and the exam file's password take them from
// here, so that what is stored stays byte for byte what it was.
#pragma once

#include "core/text/Translatable.h"

namespace kvalitor::markers {

// No value: an unset entry of the settings, an exam without a password.
inline constexpr const char* Null = "NULL";
// A stage of the start-up that has been passed ("State"/"Document", "State"/"Modify").
inline constexpr const char* Go = "GO";
// What the settings answer for an entry nobody registered, and the entry name the Path page
// shows when there is none.
inline constexpr const char* None = "none";
// The status bar's activity word while nothing is edited or sat: the settings' word for no
// value, shown (and translated) as it is.
inline constexpr const char* IdleWord = KVALITOR_TRANSLATE_NOOP("Messages", "NULL");

} // namespace kvalitor::markers
