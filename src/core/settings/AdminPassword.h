// The administrator password, "Start"/"Password" in the settings: no value when none is set,
// otherwise a salted password hash (Argon2id), never the password itself. A value left by the
// older program in its scrambled form is still accepted, once: the first check it passes
// replaces it by a hash.
#pragma once

#include <string>

namespace kvalitor {

class SettingsCache;

// A password set for the whole machine (SettingsBackend::ReadMachineWide) is the password for
// every user, whatever their own settings hold.

// Stores the hash of `typed`, or no value when `typed` is empty. False when the hash could not be
// made (no memory), or when a machine-wide password is set; nothing is stored then.
bool SetAdminPassword(SettingsCache& options, const std::string& typed);

// True when `typed` is the administrator password; an empty text matches when none is set.
// Case and every byte count.
bool AdminPasswordMatches(SettingsCache& options, const std::string& typed);

// True when an administrator password is set.
bool HasAdminPassword(const SettingsCache& options);

// True when the administrator password is set for the whole machine: no user can change or
// remove it from the program.
bool HasMachineWideAdminPassword(const SettingsCache& options);

} // namespace kvalitor
