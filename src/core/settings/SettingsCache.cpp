/*
 * Keeps the settings in three layers: SettingsCache maps each section name to a SettingEntries
 * list, which holds SettingEntry objects in registration order. Each SettingEntry caches one value
 * and writes every change through to the SettingsBackend. An entry is read from the backend once,
 * when registered, and served from the cache afterwards. Get and set calls on unregistered entries
 * return markers::None or false.
 */
#include "core/settings/SettingsCache.h"

#include "core/settings/SettingsBackend.h"
#include "core/text/Markers.h"

namespace kvalitor {

SettingEntry::SettingEntry(SettingsBackend& store, std::string section, std::string entry,
                           std::string defaultValue)
    : backend(&store), sectionName(std::move(section)), entryName(std::move(entry)),
      fallback(std::move(defaultValue)) {
    current = backend->Read(sectionName, entryName);
    // The backend returns the empty text both for a missing and an unreadable value, so either
    // gets the default, which is also written so the store holds it.
    if (current.empty()) {
        backend->Write(sectionName, entryName, fallback);
        current = fallback;
    }
}

bool SettingEntry::Set(const std::string& newValue) {
    if (sectionName.empty())
        return false;
    // An empty value keeps the cached one, yet the write below still happens, so Set("") rewrites
    // the held value to the backend.
    if (!newValue.empty())
        current = newValue;
    backend->Write(sectionName, entryName, current);
    return true;
}

bool SettingEntries::AddEntry(const std::string& section, const std::string& entry,
                              const std::string& defaultValue) {
    // A second registration changes nothing, so the first default wins; e.g. registering
    // "Start"/"First" again with "0" returns false and keeps the value.
    if (Find(section, entry) >= 0)
        return false;
    items.push_back(std::make_unique<SettingEntry>(*backend, section, entry, defaultValue));
    return true;
}

int SettingEntries::Find(const std::string& section, const std::string& entry) const {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->entry() == entry && items[i]->section() == section)
            return static_cast<int>(i);
    return -1;
}

std::string SettingEntries::GetValue(const std::string& section, const std::string& entry) const {
    int i = Find(section, entry);
    // markers::None for an unregistered entry, which callers cannot tell from a stored value of
    // the same text.
    return i < 0 ? markers::None : items[static_cast<size_t>(i)]->value();
}

bool SettingEntries::SetValue(const std::string& section, const std::string& entry,
                              const std::string& value) {
    int i = Find(section, entry);
    return i >= 0 && items[static_cast<size_t>(i)]->Set(value);
}

std::string SettingEntries::GetEntryName(int index) const {
    const SettingEntry* r = GetAt(index);
    return r ? r->entry() : markers::None;
}

const SettingEntry* SettingEntries::GetAt(int index) const {
    if (index < 0 || index >= GetCount())
        return nullptr;
    return items[static_cast<size_t>(index)].get();
}

void SettingEntries::FillList(SettingsListView& list, int column) const {
    for (const auto& r : items) {
        switch (column) {
        case 1:
            list.AppendLine(r->entry());
            break;
        case 2:
            list.AppendLine(r->value());
            break;
        default:
            list.AppendLine(r->section());
            break;
        }
    }
}

void SettingEntries::StoreFromList(const SettingsListView& list, int column) {
    if (column != 2)
        return;
    for (size_t i = 0; i < items.size(); ++i) {
        // Stops at the shorter of the two; lines left empty keep their entry's old value through
        // Set.
        if (static_cast<int>(i) >= list.LineCount())
            break;
        items[i]->Set(list.LineText(static_cast<int>(i)));
    }
}

bool SettingsCache::AddEntry(const std::string& section, const std::string& entry,
                             const std::string& defaultValue) {
    // operator[] makes the section on its first registration; the lookups below use FindSection,
    // which never adds one.
    auto& list = sections[section];
    if (!list)
        list = std::make_unique<SettingEntries>(*backend);
    return list->AddEntry(section, entry, defaultValue);
}

std::string SettingsCache::GetValue(const std::string& section, const std::string& entry) const {
    const SettingEntries* list = FindSection(section);
    return list ? list->GetValue(section, entry) : markers::None;
}

bool SettingsCache::SetValue(const std::string& section, const std::string& entry,
                             const std::string& value) {
    SettingEntries* list = FindSection(section);
    return list && list->SetValue(section, entry, value);
}

SettingEntries* SettingsCache::FindSection(const std::string& section) {
    auto it = sections.find(section);
    return it == sections.end() ? nullptr : it->second.get();
}

const SettingEntries* SettingsCache::FindSection(const std::string& section) const {
    auto it = sections.find(section);
    return it == sections.end() ? nullptr : it->second.get();
}

} // namespace kvalitor
