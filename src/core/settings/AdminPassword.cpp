#include "core/settings/AdminPassword.h"

#include <sodium.h>

#include <optional>

#include "core/format/Scramble.h"
#include "core/settings/ProgramSettings.h"

namespace kvalitor {

namespace {

// A password set for the whole machine (a lab's) locks every user: a user's own settings can
// neither remove nor replace it.
std::optional<std::string> StoredValue(const SettingsCache& options) {
    if (auto machine = settings::MachineWideAdminPasswordValue(options))
        return machine;
    return settings::AdminPasswordValue(options);
}

bool IsHash(const std::string& stored) {
    return stored.rfind("$argon2", 0) == 0;
}

bool MakeHash(const std::string& typed, std::string& hash) {
    if (sodium_init() < 0)
        return false;
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, typed.data(), typed.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return false;
    hash = out;
    sodium_memzero(out, sizeof out);
    return true;
}

} // namespace

bool HasMachineWideAdminPassword(const SettingsCache& options) {
    return settings::MachineWideAdminPasswordValue(options).has_value();
}

bool SetAdminPassword(SettingsCache& options, const std::string& typed) {
    if (HasMachineWideAdminPassword(options))
        return false; // changed only where it was set, by the machine's administrator
    if (typed.empty())
        return settings::SetAdminPasswordValue(options, std::nullopt);
    std::string hash;
    if (!MakeHash(typed, hash))
        return false;
    return settings::SetAdminPasswordValue(options, hash);
}

bool AdminPasswordMatches(SettingsCache& options, const std::string& typed) {
    const std::optional<std::string> stored = StoredValue(options);
    if (!stored)
        return typed.empty();
    if (typed.empty())
        return false;
    if (IsHash(*stored)) {
        if (sodium_init() < 0)
            return false;
        return crypto_pwhash_str_verify(stored->c_str(), typed.data(), typed.size()) == 0;
    }
    // The older program's scrambled form: compared as it compared it, then replaced.
    if (Scramble(typed) != *stored)
        return false;
    SetAdminPassword(options, typed);
    return true;
}

bool HasAdminPassword(const SettingsCache& options) {
    return StoredValue(options).has_value();
}

} // namespace kvalitor
