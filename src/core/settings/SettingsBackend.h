// Where the settings live between runs: string values by section and entry.
#pragma once

#include <map>
#include <string>
#include <utility>

namespace kvalitor {

class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;
    // The stored value, or the empty text when there is none (or it cannot be read).
    virtual std::string Read(const std::string& section, const std::string& entry) const = 0;
    // Failures are ignored by callers: the cached value changes all the same.
    virtual void Write(const std::string& section, const std::string& entry,
                       const std::string& value) = 0;
    virtual void Remove(const std::string& section, const std::string& entry) = 0;
    // Removes every value the program keeps (the removal switch).
    virtual void RemoveAll() = 0;
    // The value set for the whole machine by its administrator, whatever the user's own
    // settings hold; the empty text when none is (or the store knows no such level).
    virtual std::string ReadMachineWide(const std::string& section,
                                        const std::string& entry) const {
        (void)section;
        (void)entry;
        return {};
    }
};

// Kept in memory only: for tests and for tools that must not touch a user's settings.
class MemorySettingsBackend : public SettingsBackend {
public:
    std::string Read(const std::string& section, const std::string& entry) const override {
        auto it = values.find({section, entry});
        return it == values.end() ? std::string() : it->second;
    }
    void Write(const std::string& section, const std::string& entry,
               const std::string& value) override {
        values[{section, entry}] = value;
    }
    void Remove(const std::string& section, const std::string& entry) override {
        values.erase({section, entry});
    }
    void RemoveAll() override { values.clear(); }
    std::string ReadMachineWide(const std::string& section,
                                const std::string& entry) const override {
        auto it = machineWide.find({section, entry});
        return it == machineWide.end() ? std::string() : it->second;
    }

    std::map<std::pair<std::string, std::string>, std::string> values;
    // What a machine's administrator set for every user; never written by the program.
    std::map<std::pair<std::string, std::string>, std::string> machineWide;
};

} // namespace kvalitor
