#include "platform/DataFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kvalitor {

namespace {

QString BuildTree() {
    return QStringLiteral(KVALITOR_BUILD_TREE);
}

bool IsInside(const QString& path, const QString& folder) {
    const QString root = QDir::cleanPath(folder) + u'/';
    return (QDir::cleanPath(path) + u'/').startsWith(root);
}

} // namespace

QString UserDataFolder() {
    // The generic location honours XDG_DATA_HOME; the program's own folder is lower-case like
    // its executable, not the organisation/application pair of the settings file.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir::cleanPath(base + QStringLiteral("/kvalitor"));
}

bool RunsFromBuildTree() {
    // A build tree removed after installing no longer exists and contains nothing.
    const QString tree = QFileInfo(BuildTree()).canonicalFilePath();
    const QString exe = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
    return !tree.isEmpty() && !exe.isEmpty() && IsInside(exe, tree);
}

QString SharedDataFolder() {
    const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                              QStringLiteral("/../share/kvalitor"));
    if (!RunsFromBuildTree() && QFileInfo(installed).isDir())
        return installed;
    const QString built = BuildTree() + QStringLiteral("/data");
    if (RunsFromBuildTree() && QFileInfo(built).isDir())
        return built;
    return {};
}

QString SampleExamFolder() {
    const QString shared = SharedDataFolder();
    if (shared.isEmpty())
        return {};
    const QString samples = shared + QStringLiteral("/samples");
    return QFileInfo(samples).isDir() ? samples : QString();
}

} // namespace kvalitor
