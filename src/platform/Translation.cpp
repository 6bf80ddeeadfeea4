#include "platform/Translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTranslator>

namespace kvalitor {

CTranslation::CTranslation() : CTranslation(DefaultDirectories()) {}

CTranslation::CTranslation(QStringList dirs) : directories(std::move(dirs)) {}

CTranslation::~CTranslation() {
    Release();
}

QStringList CTranslation::DefaultDirectories() {
    QStringList dirs{QCoreApplication::applicationDirPath()};
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        dirs << QDir(data).filePath(QStringLiteral("kvalitor"));
    return dirs;
}

bool CTranslation::Load() {
    if (translator)
        return true;
    const QString name = QString::fromLatin1(CatalogName);
    for (const QString& dir : directories) {
        const QString path = QDir(dir).filePath(name);
        if (!QFileInfo::exists(path))
            continue;
        auto candidate = std::make_unique<QTranslator>();
        if (candidate->load(path) && QCoreApplication::installTranslator(candidate.get())) {
            translator = std::move(candidate);
            return true;
        }
    }
    return false;
}

void CTranslation::Release() {
    if (!translator)
        return;
    QCoreApplication::removeTranslator(translator.get());
    translator.reset();
}

} // namespace kvalitor
