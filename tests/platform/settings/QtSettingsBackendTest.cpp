/*
 * Checks QtSettingsBackend, which keeps section/entry/value strings in an INI file. Writes reach
 * the file at once, while a write that changes nothing leaves the file alone, and RemoveAll
 * deletes the file but not its folder. Built without a path, the backend uses the user-scope file
 * under the organisation and application names. It also falls back on a machine-wide file of the
 * same names, whose values fill gaps without being copied into the user's file. A machine-wide
 * administrator password overrides whatever the user's file holds. Most tests go through
 * SettingsCache and InitSettings, and the last one goes on through a Session and Registration.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "core/exam/AdminLock.h"
#include "core/session/Session.h"
#include "core/settings/AdminPassword.h"
#include "core/settings/InitSettings.h"
#include "core/settings/SettingsCache.h"
#include "fakes/FakeClock.h"
#include "fakes/ScriptedShell.h"
#include "platform/QtSettingsBackend.h"

using namespace kvalitor;

namespace {

// One stored setting, as its section, its entry and the exact bytes expected back.
struct Value {
    const char* section;
    const char* entry;
    std::string value;
};

// Values whose form the INI file could mangle: blanks in names, separators, quotes, a
// password hash with commas and '$', text outside ASCII and bytes that are not UTF-8.
const Value kValues[] = {
    {"Paths", "Temporary files", "/home/exam user/Temp"},
    {"Paths", "Report", ""},
    {"Paths", "Exam", "C:\\Exams\\2024"},
    {"Start", "Password", "$argon2id$v=19$m=65536,t=2,p=1$c2FsdHNhbHQ$aGFzaGhhc2g"},
    {"Style", "Style", "\xD0\xA1\xD0\xB8\xD0\xBD\xD0\xB8\xD0\xB9"}, // "Синий" in UTF-8
    {"State", "Exam", " leading and trailing blanks "},
    {"State", "Modify", "a;b=c \"quoted\" #hash @at"},
    {"State", "Create", std::string("\x9C\x9D\x9E\xFF", 4)}, // an old scrambled text
};

// A file that cannot be opened reads as an empty string, so the find checks below fail for a
// missing file rather than crash.
std::string ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

} // namespace

// The first backend is gone before the second is built, so every value read back must have come
// from disk.
TEST(QtSettingsBackend, ValuesSurviveARestartAndTheFileReadsAsText) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Kvalitor.ini"));
    {
        QtSettingsBackend backend(path);
        for (const Value& v : kValues)
            backend.Write(v.section, v.entry, v.value);
        // Written through at once, before the backend goes away.
        EXPECT_NE(ReadFile(path).find("[Paths]"), std::string::npos);
    }
    QtSettingsBackend restarted(path);
    for (const Value& v : kValues)
        EXPECT_EQ(restarted.Read(v.section, v.entry), v.value) << v.section << "/" << v.entry;
    // A missing entry in an existing section and a missing section both read as an empty string.
    EXPECT_EQ(restarted.Read("Paths", "Style"), "");
    EXPECT_EQ(restarted.Read("Nope", "Temporary files"), "");

    const std::string text = ReadFile(path);
    // Backslashes appear doubled in the file, so C:\Exams is stored as C:\\Exams, while UTF-8 text
    // is stored as its own bytes rather than escaped.
    for (const char* line : {"[Start]", "[Paths]", "[Style]", "[State]", "Exam=C:\\\\Exams\\\\2024",
                             "Style=\xD0\xA1\xD0\xB8"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST(QtSettingsBackend, RemoveTakesOneValueAndRemoveAllTheWholeFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Kvalitor.ini"));
    QtSettingsBackend backend(path);
    backend.Write("Paths", "Exam", "/e");
    backend.Write("Paths", "Style", "/s");
    backend.Remove("Paths", "Exam");
    // Fresh backends prove the removal reached the file, not just the first backend's memory.
    EXPECT_EQ(QtSettingsBackend(path).Read("Paths", "Exam"), "");
    EXPECT_EQ(QtSettingsBackend(path).Read("Paths", "Style"), "/s");

    backend.RemoveAll();
    EXPECT_FALSE(QFileInfo::exists(path));
    // Only the file goes; the directory it sat in is left in place.
    EXPECT_TRUE(QFileInfo::exists(dir.path())); // a folder of the caller's stays
    EXPECT_EQ(QtSettingsBackend(path).Read("Paths", "Style"), "");
}

TEST(QtSettingsBackend, AValueWrittenAgainUnchangedLeavesTheFileAlone) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Kvalitor.ini"));
    QtSettingsBackend backend(path);
    backend.Write("Paths", "Exam", "/e");
    backend.Write("Start", "First", "0");
    // Remove the file behind the backend's back: only a real write would bring it back.
    ASSERT_TRUE(QFile::remove(path));
    backend.Write("Paths", "Exam", "/e");
    backend.Remove("Paths", "Nope");
    EXPECT_FALSE(QFileInfo::exists(path));
    // A changed value is written through at once.
    backend.Write("Paths", "Exam", "/f");
    EXPECT_EQ(QtSettingsBackend(path).Read("Paths", "Exam"), "/f");
}

// A first start registers the defaults and a changed State/Exam. A second start must keep that
// value and keep the defaults: with cur as the data folder, "Temporary files" comes out as cur +
// "/Temp".
TEST(QtSettingsBackend, StartUpRegistrationRoundTripsThroughTheFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Kvalitor.ini"));
    const std::string cur = dir.path().toStdString();
    {
        QtSettingsBackend backend(path);
        SettingsCache options(backend);
        InitSettings(options, cur, "/tmp/");
        options.SetValue("State", "Exam", cur + "/Temp/~exam.exm");
    }
    QtSettingsBackend backend(path);
    SettingsCache options(backend);
    InitSettings(options, cur, "/tmp/");
    EXPECT_EQ(options.GetValue("Start", "First"), "0");
    EXPECT_EQ(options.GetValue("Paths", "Temporary files"), cur + "/Temp");
    EXPECT_EQ(options.GetValue("Paths", "Report"), "");
    EXPECT_EQ(options.GetValue("State", "Exam"), cur + "/Temp/~exam.exm");
}

TEST(QtSettingsBackend, UserFileBelongsToTheOrganisationAndApplication) {
    QtSettingsBackend backend;
    EXPECT_TRUE(backend.FileName().endsWith(QStringLiteral("/Dravelin Kvalitor/Kvalitor.ini")))
        << backend.FileName().toStdString();
}

TEST(QtSettingsBackend, MachineWideDefaultsFillWhatTheUsersFileLacks) {
    QTemporaryDir system, user;
    ASSERT_TRUE(system.isValid() && user.isValid());
    // QSettings::setPath is process-wide, so both scopes point at temporary folders and the tests
    // never touch the machine's real settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, system.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, user.path());
    {
        QSettings lab(QSettings::IniFormat, QSettings::SystemScope,
                      QStringLiteral("Dravelin Kvalitor"), QStringLiteral("Kvalitor"));
        lab.setValue(QStringLiteral("Paths/Exam"), QStringLiteral("/srv/kvalitor/exams"));
        lab.setValue(QStringLiteral("Paths/Temporary files"),
                     QStringLiteral("/srv/kvalitor/reports"));
    }
    {
        QtSettingsBackend backend;
        SettingsCache options(backend);
        // InitSettings must not overwrite values that the machine-wide file already supplies.
        InitSettings(options, user.filePath(QStringLiteral("data")).toStdString(), "/tmp/");
        EXPECT_EQ(options.GetValue("Paths", "Exam"), "/srv/kvalitor/exams");
        EXPECT_EQ(options.GetValue("Paths", "Temporary files"), "/srv/kvalitor/reports");
        options.SetValue("Paths", "Exam", "/home/u/my-exams"); // the user's own choice wins
    }
    QtSettingsBackend backend;
    EXPECT_EQ(backend.Read("Paths", "Exam"), "/home/u/my-exams");
    // Only the value the user set lands in the user's file; the other is still read through the
    // machine-wide fallback.
    EXPECT_EQ(backend.Read("Paths", "Temporary files"), "/srv/kvalitor/reports");
    // The administrator's value is not copied into the user's file: changing it reaches everyone.
    const std::string own = ReadFile(backend.FileName());
    EXPECT_EQ(own.find("/srv/kvalitor/reports"), std::string::npos) << own;
    // Deletes the user's file so that later tests do not start with its values.
    backend.RemoveAll();
}

// A lab's administrator password, set for the whole machine, locks every user: their own file
// can neither remove it ("NULL") nor replace it, and the options cannot change it.
TEST(QtSettingsBackend, AMachineWidePasswordCannotBeOverriddenByTheUsersFile) {
    QTemporaryDir system, user;
    ASSERT_TRUE(system.isValid() && user.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, system.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, user.path());
    // A real hash is made in memory: the entry is registered as "NULL", the stored form of no
    // password, and then set through SetAdminPassword.
    MemorySettingsBackend hashing;
    SettingsCache made(hashing);
    made.AddEntry("Start", "Password", "NULL");
    ASSERT_TRUE(SetAdminPassword(made, "lab-secret"));
    const std::string hash = made.GetValue("Start", "Password");
    {
        QSettings lab(QSettings::IniFormat, QSettings::SystemScope,
                      QStringLiteral("Dravelin Kvalitor"), QStringLiteral("Kvalitor"));
        lab.setValue(QStringLiteral("Start/Password"), QString::fromStdString(hash));
    }
    // The user's file tries three overrides in turn: no password, an empty value and a different
    // hash. None of them may take effect.
    for (const char* own : {"NULL", "", "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA"}) {
        SCOPED_TRACE(own);
        {
            QSettings mine(QSettings::IniFormat, QSettings::UserScope,
                           QStringLiteral("Dravelin Kvalitor"), QStringLiteral("Kvalitor"));
            mine.setValue(QStringLiteral("Start/Password"), QString::fromUtf8(own));
        }
        QtSettingsBackend backend;
        SettingsCache options(backend);
        InitSettings(options, user.filePath(QStringLiteral("data")).toStdString(), "/tmp/");
        EXPECT_TRUE(HasAdminPassword(options));
        EXPECT_FALSE(AdminPasswordMatches(options, ""));
        EXPECT_TRUE(AdminPasswordMatches(options, "lab-secret"));
        // Neither clearing the password nor replacing it is allowed while the machine-wide one
        // exists.
        EXPECT_FALSE(SetAdminPassword(options, ""));
        EXPECT_FALSE(SetAdminPassword(options, "mine"));
        EXPECT_TRUE(AdminPasswordMatches(options, "lab-secret"));
    }
    // Without a machine-wide password the user's own file decides, as before.
    QFile::remove(system.filePath(QStringLiteral("Dravelin Kvalitor/Kvalitor.ini")));
    QtSettingsBackend backend;
    SettingsCache options(backend);
    InitSettings(options, user.filePath(QStringLiteral("data")).toStdString(), "/tmp/");
    EXPECT_TRUE(SetAdminPassword(options, ""));
    EXPECT_FALSE(HasAdminPassword(options));
    backend.RemoveAll();
}

// The user ran the program before the lab set its password: that start wrote "no password" into
// the user's own file. Every clear of the document locks all the same, and the lab's password is
// the one Registration takes.
TEST(QtSettingsBackend, AMachineWidePasswordLocksAUserWhoStartedBefore) {
    QTemporaryDir system, user;
    ASSERT_TRUE(system.isValid() && user.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, system.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, user.path());
    const std::string data = user.filePath(QStringLiteral("data")).toStdString();
    std::string own;
    {
        // This start happens before any machine-wide password exists, so InitSettings writes
        // Password=NULL into the user's file.
        QtSettingsBackend earlier;
        SettingsCache options(earlier);
        InitSettings(options, data, "/tmp/");
        own = earlier.FileName().toStdString();
    }
    ASSERT_NE(ReadFile(QString::fromStdString(own)).find("Password=NULL"), std::string::npos);

    MemorySettingsBackend hashing;
    SettingsCache made(hashing);
    made.AddEntry("Start", "Password", "NULL");
    ASSERT_TRUE(SetAdminPassword(made, "lab-secret"));
    {
        QSettings lab(QSettings::IniFormat, QSettings::SystemScope,
                      QStringLiteral("Dravelin Kvalitor"), QStringLiteral("Kvalitor"));
        lab.setValue(QStringLiteral("Start/Password"),
                     QString::fromStdString(made.GetValue("Start", "Password")));
    }

    QtSettingsBackend backend;
    SettingsCache options(backend);
    // InitSettings returns the temporary folder that the Session is built with.
    const std::string temp = InitSettings(options, data, "/tmp/");
    fakes::ScriptedShell shell;
    fakes::FakeClock clock;
    {
        Session session(options, shell, clock, temp);
        // Clearing the document leaves it locked, because the machine-wide password applies.
        session.ResetDefaults();
        EXPECT_FALSE(session.Doc().unlocked);
        // The shell answers the two password prompts in order: an empty answer, which leaves the
        // document locked, then the machine-wide password, which unlocks it.
        shell.passwords = {PasswordEntry{"", false}, PasswordEntry{"lab-secret", false}};
        Registration(session);
        EXPECT_FALSE(session.Doc().unlocked);
        Registration(session);
        EXPECT_TRUE(session.Doc().unlocked);
    }
    // The user's file still holds NULL, so the machine-wide password was read, not copied into it.
    EXPECT_NE(ReadFile(QString::fromStdString(own)).find("Password=NULL"), std::string::npos);
    backend.RemoveAll();
    // Also removes the machine-wide file, since the setPath folders outlive this test.
    QFile::remove(system.filePath(QStringLiteral("Dravelin Kvalitor/Kvalitor.ini")));
}
