/*
 * Writes the exam file type's shared-mime-info package and a desktop entry into a data directory,
 * and removes them again. Register builds both files in memory, WriteFile replaces a file only
 * when its content differs, and the desktop's caches are rebuilt only after a change. Unregister
 * removes both files and always asks for a rebuild. SetWritesUserCopies(false) makes Register do
 * nothing while Unregister still works, and RefreshCaches does nothing when the object was built
 * with refreshCaches false.
 */
#include "platform/DesktopRegistration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace kvalitor {

namespace {

const QString PackageName = QStringLiteral("kvalitor-exm.xml");
const QString EntryName = QStringLiteral("kvalitor.desktop");

// True when the file now holds `bytes` and did not before.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    // A missing or unreadable file fails this comparison, so it gets written.
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
        return false;
    old.close();
    // QSaveFile writes a temporary file and replaces the target only on commit, so a failed write
    // leaves the old file whole; the folder must exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    // A failed commit counts as "not changed" and so triggers no cache rebuild.
    return file.commit();
}

} // namespace

DesktopRegistration::DesktopRegistration()
    : DesktopRegistration(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                          QCoreApplication::applicationFilePath(), true) {}

DesktopRegistration::DesktopRegistration(QString dir, QString executable, bool refresh)
    : dataDir(std::move(dir)), program(std::move(executable)), refreshCaches(refresh) {}

QString DesktopRegistration::MimePackagePath() const {
    return QDir(dataDir).filePath(QStringLiteral("mime/packages/") + PackageName);
}

QString DesktopRegistration::DesktopEntryPath() const {
    return QDir(dataDir).filePath(QStringLiteral("applications/") + EntryName);
}

// Example: "/a$b" needs quotes because of $, becomes "/a\$b" with the shell's backslash, then that
// backslash is doubled for the entry, giving "/a\\$b" %f; "/usr/bin/kvalitor" has no reserved
// character and stays as it is.
QString DesktopRegistration::ExecLine(const QString& program) {
    // Inside double quotes the characters " ` $ \ take a backslash; the value as a whole is a
    // desktop-entry string, in which a backslash is written twice, and a literal % is doubled.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // One reserved character anywhere puts the whole argument in quotes, so this is decided before
    // any character is copied.
    bool quote = false;
    for (QChar c : program) {
        if (reserved.contains(c))
            quote = true;
    }
    QString arg;
    for (QChar c : program) {
        if (quote && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            arg += u'\\';
        arg += c;
    }
    if (quote)
        arg = u'"' + arg + u'"';
    // The doubling runs after quoting, so both the backslashes added for the shell and any already
    // in the path are doubled.
    arg.replace(u'\\', QStringLiteral("\\\\"));
    arg.replace(u'%', QStringLiteral("%%"));
    // %f hands the program one local file.
    return arg + QStringLiteral(" %f");
}

void DesktopRegistration::Register() {
    if (!writesUserCopies)
        return;
    const QByteArray mime =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" +
        QByteArray(MimeType) +
        "\">\n"
        "    <comment>Exam of Kvalitor</comment>\n"
        "    <glob pattern=\"*.exm\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n";
    const QByteArray entry = "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Kvalitor\n"
                             "Comment=Exam of Kvalitor\n"
                             "Icon=kvalitor\n"
                             "Exec=" +
                             ExecLine(program).toUtf8() +
                             "\n"
                             "MimeType=" +
                             QByteArray(MimeType) +
                             ";\n"
                             "Terminal=false\n"
                             "Categories=Education;\n";
    // Written at every start, but the desktop's caches are only rebuilt after a change.
    bool changed = WriteFile(MimePackagePath(), mime);
    // The write comes before `|| changed` so that it runs even when the first file changed; the
    // other order would skip it.
    changed = WriteFile(DesktopEntryPath(), entry) || changed;
    if (changed)
        RefreshCaches();
}

// Not guarded by writesUserCopies, so copies left by an earlier build-tree run are removed too.
void DesktopRegistration::Unregister() {
    QFile::remove(MimePackagePath());
    QFile::remove(DesktopEntryPath());
    RefreshCaches();
}

void DesktopRegistration::RefreshCaches() const {
    if (!refreshCaches)
        return;
    // Program and arguments, never a shell line; the result does not matter.
    QString mimeTool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    // A tool that is not installed is skipped without a message.
    if (!mimeTool.isEmpty())
        QProcess::startDetached(mimeTool, {QDir(dataDir).filePath(QStringLiteral("mime"))});
    QString desktopTool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (!desktopTool.isEmpty())
        QProcess::startDetached(desktopTool,
                                {QDir(dataDir).filePath(QStringLiteral("applications"))});
}

} // namespace kvalitor
