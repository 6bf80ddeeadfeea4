#include "platform/Translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTranslator>

namespace kvalitor {

Translation::Translation() : Translation(DefaultDirectories()) {}

Translation::Translation(QStringList dirs) : directories(std::move(dirs)) {}

Translation::~Translation() {
    Release();
}

QStringList Translation::DefaultDirectories() {
    QStringList dirs{QCoreApplication::applicationDirPath()};
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        dirs << QDir(data).filePath(QStringLiteral("kvalitor"));
    return dirs;
}

bool Translation::Load() {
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

void Translation::Release() {
    if (!translator)
        return;
    QCoreApplication::removeTranslator(translator.get());
    translator.reset();
}

} // namespace kvalitor
