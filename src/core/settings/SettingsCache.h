// The settings cache: sections by exact name, each with its registered entries.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/settings/SettingEntries.h"

namespace kvalitor {

class SettingsBackend;

class SettingsCache {
public:
    explicit SettingsCache(SettingsBackend& backend) : backend(&backend) {}

    bool AddEntry(const std::string& section, const std::string& entry,
                  const std::string& defaultValue);
    // markers::None when the section or entry is not registered.
    std::string GetValue(const std::string& section, const std::string& entry) const;
    bool SetValue(const std::string& section, const std::string& entry, const std::string& value);
    SettingEntries* FindSection(const std::string& section);
    const SettingEntries* FindSection(const std::string& section) const;

    SettingsBackend& Backend() { return *backend; }
    const SettingsBackend& Backend() const { return *backend; }

private:
    SettingsBackend* backend;
    std::map<std::string, std::unique_ptr<SettingEntries>> sections;
};

} // namespace kvalitor
