// One cached setting, written through to the backend on every change.
#pragma once

#include <string>

namespace kvalitor {

class SettingsBackend;

class SettingEntry {
public:
    // Reads the stored value; an empty or missing one is replaced by the default (and written).
    SettingEntry(SettingsBackend& backend, std::string section, std::string entry,
                 std::string defaultValue);

    // False when the section is empty. An empty new value keeps the old one; the value held is
    // written back either way.
    bool Set(const std::string& newValue);

    const std::string& section() const { return sectionName; }
    const std::string& entry() const { return entryName; }
    const std::string& value() const { return current; }
    const std::string& defaultValue() const { return fallback; }

private:
    SettingsBackend* backend;
    std::string sectionName;
    std::string entryName;
    std::string current;
    std::string fallback;
};

} // namespace kvalitor
