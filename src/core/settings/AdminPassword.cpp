#include "core/settings/AdminPassword.h"

#include <sodium.h>

#include "core/format/Scramble.h"
#include "core/settings/SettingsBackend.h"
#include "core/settings/SettingsCache.h"

namespace kvalitor {

namespace {

const char* const Section = "Start";
const char* const Entry = "Password";
const char* const NoPassword = "NULL";

// A password set for the whole machine (a lab's) locks every user: a user's own settings can
// neither remove nor replace it.
std::string MachineWideValue(const SettingsCache& options) {
    const std::string machine = options.Backend().ReadMachineWide(Section, Entry);
    return machine == NoPassword ? std::string() : machine;
}

std::string StoredValue(const SettingsCache& options) {
    const std::string machine = MachineWideValue(options);
    return machine.empty() ? options.GetValue(Section, Entry) : machine;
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
    return !MachineWideValue(options).empty();
}

bool SetAdminPassword(SettingsCache& options, const std::string& typed) {
    if (!MachineWideValue(options).empty())
        return false; // changed only where it was set, by the machine's administrator
    if (typed.empty())
        return options.SetValue(Section, Entry, NoPassword);
    std::string hash;
    if (!MakeHash(typed, hash))
        return false;
    return options.SetValue(Section, Entry, hash);
}

bool AdminPasswordMatches(SettingsCache& options, const std::string& typed) {
    const std::string stored = StoredValue(options);
    if (stored.empty() || stored == NoPassword)
        return typed.empty();
    if (typed.empty())
        return false;
    if (IsHash(stored)) {
        if (sodium_init() < 0)
            return false;
        return crypto_pwhash_str_verify(stored.c_str(), typed.data(), typed.size()) == 0;
    }
    // The older program's scrambled form: compared as it compared it, then replaced.
    if (Scramble(typed) != stored)
        return false;
    SetAdminPassword(options, typed);
    return true;
}

bool HasAdminPassword(const SettingsCache& options) {
    const std::string stored = StoredValue(options);
    return !stored.empty() && stored != NoPassword;
}

} // namespace kvalitor
