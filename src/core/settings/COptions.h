// The settings cache: sections by exact name, each with its registered entries.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/settings/CRegArray.h"

namespace kvalitor {

class SettingsBackend;

class COptions {
public:
    explicit COptions(SettingsBackend& backend) : backend(&backend) {}

    bool AddEntry(const std::string& section, const std::string& entry,
                  const std::string& defaultValue);
    // "none" when the section or entry is not registered.
    std::string GetValue(const std::string& section, const std::string& entry) const;
    bool SetValue(const std::string& section, const std::string& entry, const std::string& value);
    CRegArray* FindSection(const std::string& section);
    const CRegArray* FindSection(const std::string& section) const;

    SettingsBackend& Backend() { return *backend; }

private:
    SettingsBackend* backend;
    std::map<std::string, std::unique_ptr<CRegArray>> sections;
};

} // namespace kvalitor
