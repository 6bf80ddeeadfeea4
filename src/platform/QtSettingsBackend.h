// The program's settings between runs: an INI file kept by QSettings, one group per section.
#pragma once

#include <memory>
#include <string>

#include <QString>

#include "core/settings/SettingsBackend.h"

class QSettings;

namespace kvalitor {

class QtSettingsBackend : public SettingsBackend {
public:
    // The user's settings file of organisation "Dravelin Kvalitor", application "Kvalitor".
    QtSettingsBackend();
    // A settings file at a path of the caller's choice (tools and tests).
    explicit QtSettingsBackend(const QString& iniPath);
    ~QtSettingsBackend() override;

    std::string Read(const std::string& section, const std::string& entry) const override;
    // Every change reaches the disk at once: a crash must not lose the recovery state.
    void Write(const std::string& section, const std::string& entry,
               const std::string& value) override;
    void Remove(const std::string& section, const std::string& entry) override;
    // Empties the settings and deletes the file (and the organisation's folder when it is
    // left empty).
    void RemoveAll() override;
    // The machine-wide settings file's value (QSettings' system scope, e.g. under /etc/xdg);
    // none for a file at a path of the caller's choice.
    std::string ReadMachineWide(const std::string& section,
                                const std::string& entry) const override;

    QString FileName() const;

private:
    // True when the user's own file holds the entry (with `value`, when one is given).
    bool HoldsOwn(const std::string& section, const std::string& entry,
                  const std::string* value) const;

    std::unique_ptr<QSettings> settings;
    bool ownFolder;
};

} // namespace kvalitor
