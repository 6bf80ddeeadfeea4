/*
 * Checks DesktopRegistration in temporary folders. Register writes a MIME package and a desktop
 * entry for exam files, and Unregister deletes both. With SetWritesUserCopies(false), Register
 * neither rewrites copies already present nor creates missing ones, yet Unregister still removes
 * them. ExecLine's quoting is tested on its own.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/DesktopRegistration.h"

namespace kvalitor {
namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    // An unopenable or missing file reads as an empty array, so the contains and startsWith checks
    // on it fail.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(DesktopRegistration, WritesTheExamTypeAndRemovesItAgain) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DesktopRegistration reg(dir.path(), QStringLiteral("/opt/kvalitor/bin/kvalitor"), false);
    reg.Register();

    QByteArray mime = ReadAll(reg.MimePackagePath());
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.exm\"/>"));
    EXPECT_TRUE(mime.contains("type=\"application/x-kvalitor-document\""));
    EXPECT_TRUE(mime.contains("<comment>Exam of Kvalitor</comment>"));
    QByteArray entry = ReadAll(reg.DesktopEntryPath());
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(entry.contains("\nExec=/opt/kvalitor/bin/kvalitor %f\n"));
    EXPECT_TRUE(entry.contains("\nMimeType=application/x-kvalitor-document;\n"));

    // Written again at the next start without harm.
    reg.Register();
    // A second Register must produce byte-identical contents.
    EXPECT_EQ(ReadAll(reg.DesktopEntryPath()), entry);

    reg.Unregister();
    EXPECT_FALSE(QFile::exists(reg.MimePackagePath()));
    EXPECT_FALSE(QFile::exists(reg.DesktopEntryPath()));
}

TEST(DesktopRegistration, InstalledProgramLeavesTheUsersDataFolderAlone) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DesktopRegistration earlier(dir.path(), QStringLiteral("/home/u/build/kvalitor"), false);
    earlier.Register(); // a build-tree run left its copies

    DesktopRegistration installed(dir.path(), QStringLiteral("/usr/bin/kvalitor"), false);
    installed.SetWritesUserCopies(false);
    installed.Register();
    // The entry still names the earlier build path, showing that this Register left the existing
    // copy unchanged.
    EXPECT_TRUE(ReadAll(installed.DesktopEntryPath()).contains("/home/u/build/kvalitor"));
    installed.Unregister();
    EXPECT_FALSE(QFile::exists(installed.MimePackagePath()));
    EXPECT_FALSE(QFile::exists(installed.DesktopEntryPath()));

    QTemporaryDir fresh;
    // In a folder with no earlier copies, this registration writes nothing at all.
    DesktopRegistration packaged(fresh.path(), QStringLiteral("/usr/bin/kvalitor"), false);
    packaged.SetWritesUserCopies(false);
    packaged.Register();
    EXPECT_FALSE(QFile::exists(packaged.MimePackagePath()));
    EXPECT_FALSE(QFile::exists(packaged.DesktopEntryPath()));
}

// A path with a space, '$' or '"' is put in double quotes, with two backslashes before '$' and
// '"'. A '%' is doubled without quoting. A plain path stays bare, and every line ends in " %f".
TEST(DesktopRegistration, ExecLineQuotesWhatTheDesktopWouldSplitOrExpand) {
    struct Case {
        const char* program;
        const char* exec;
    } cases[] = {
        {"/usr/bin/kvalitor", "/usr/bin/kvalitor %f"},
        {"/home/a b/kvalitor", "\"/home/a b/kvalitor\" %f"},
        {"/home/$HOME/kv", "\"/home/\\\\$HOME/kv\" %f"},
        {"/home/100%/kv", "/home/100%%/kv %f"},
        {"/home/x\"y/kv", "\"/home/x\\\\\"y/kv\" %f"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopRegistration::ExecLine(QString::fromUtf8(c.program)).toStdString(), c.exec)
            << c.program;
    }
}

} // namespace
} // namespace kvalitor
