// The optional translation of the program's texts: the catalog "russres.qm", looked for beside
// the executable and in the data directories. When it loads, every text comes from it.
#pragma once

#include <memory>

#include <QString>
#include <QStringList>

#include "core/app/AppServices.h"

class QTranslator;

namespace kvalitor {

class Translation : public ResourceLibrary {
public:
    static constexpr const char* CatalogName = "russres.qm";

    // Beside the executable, then "kvalitor" below each data directory.
    Translation();
    explicit Translation(QStringList directories);
    ~Translation() override;
    Translation(const Translation&) = delete;
    Translation& operator=(const Translation&) = delete;

    static QStringList DefaultDirectories();

    // Installs the first catalog found that loads; false (and nothing changes) otherwise.
    bool Load() override;
    void Release() override;

private:
    QStringList directories;
    std::unique_ptr<QTranslator> translator;
};

} // namespace kvalitor
