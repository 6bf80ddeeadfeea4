// The cached settings of one section, in the order they were registered.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/settings/SettingEntry.h"

namespace kvalitor {

class SettingsBackend;

// A list of text lines with columns, as the Options path page shows the settings.
class SettingsListView {
public:
    virtual ~SettingsListView() = default;
    virtual void AppendLine(const std::string& text) = 0;
    virtual int LineCount() const = 0;
    virtual std::string LineText(int index) const = 0;
};

class SettingEntries {
public:
    explicit SettingEntries(SettingsBackend& backend) : backend(&backend) {}

    bool AddEntry(const std::string& section, const std::string& entry,
                  const std::string& defaultValue);
    int Find(const std::string& section, const std::string& entry) const;
    std::string GetValue(const std::string& section, const std::string& entry) const;
    bool SetValue(const std::string& section, const std::string& entry, const std::string& value);
    int GetCount() const { return static_cast<int>(items.size()); }
    std::string GetEntryName(int index) const;
    const SettingEntry* GetAt(int index) const;

    // Column 0 section, 1 entry, 2 value; any other column counts as 0.
    void FillList(SettingsListView& list, int column) const;
    // Column 2 only: line i's text becomes element i's value.
    void StoreFromList(const SettingsListView& list, int column);

private:
    SettingsBackend* backend;
    std::vector<std::unique_ptr<SettingEntry>> items;
};

} // namespace kvalitor
