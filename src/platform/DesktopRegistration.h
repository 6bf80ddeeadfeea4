// The exam file type on the desktop: a shared-mime-info package for *.exm and a desktop entry
// that opens such files with this program, both in the user's data directory.
#pragma once

#include <QString>

#include "core/app/AppServices.h"

namespace kvalitor {

class DesktopRegistration : public DesktopRegistrar {
public:
    static constexpr const char* MimeType = "application/x-kvalitor-document";

    // The user's data directory and this program's executable.
    DesktopRegistration();
    // `dataDir` holds "mime/packages" and "applications"; `program` is the executable to run.
    // `refreshCaches`: run update-mime-database and update-desktop-database when present.
    DesktopRegistration(QString dataDir, QString program, bool refreshCaches);

    // An installed program leaves the registration to its package: Register() then writes
    // nothing (Unregister() still removes copies an earlier build-tree run left behind).
    void SetWritesUserCopies(bool writes) { writesUserCopies = writes; }

    void Register() override;
    void Unregister() override;

    QString MimePackagePath() const;
    QString DesktopEntryPath() const;

    // The Exec line of the desktop entry for `program`, quoted as desktop entries require.
    static QString ExecLine(const QString& program);

private:
    void RefreshCaches() const;

    QString dataDir;
    QString program;
    bool refreshCaches;
    bool writesUserCopies = true;
};

} // namespace kvalitor
