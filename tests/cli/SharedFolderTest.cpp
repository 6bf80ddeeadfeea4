// Candidates who are different Unix users share a lab's folders, which they may write but not
// list (a sticky "drop box", mode 1733): each one's records, reports, working copies and
// journals are theirs alone, and both users' writes succeed. Needs root, which makes two
// throw-away users for the test and removes them afterwards.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/commands/ExamFixture.h"
#include "core/exam/Recovery.h"
#include "core/format/FileIo.h"
#include "core/format/JournalWriter.h"
#include "core/model/JournalRecord.h"
#include "core/report/TextFile.h"
#include "core/settings/ProgramSettings.h"
#include "fakes/Processes.h"
#include "fakes/ScriptedShell.h"
#include "fakes/TempFolder.h"
#include "fakes/TestSession.h"

using namespace kvalitor;
namespace fs = std::filesystem;

namespace {

bool HasProgram(const std::string& name) {
    for (const char* dir : {"/usr/sbin/", "/usr/bin/", "/sbin/", "/bin/"})
        if (::access((std::string(dir) + name).c_str(), X_OK) == 0)
            return true;
    return false;
}

// A Unix user made for one test run, removed with its group when the object goes.
class LabUser {
public:
    explicit LabUser(const std::string& suffix) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        name =
            "kvt" + std::to_string(::getpid()) + "x" +
            std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count() % 100000) +
            suffix;
        const fakes::CommandResult made =
            fakes::RunCommand({"useradd", "--system", "--no-create-home", "--user-group", "--shell",
                               "/usr/sbin/nologin", name});
        if (const passwd* entry = made.exitCode == 0 ? ::getpwnam(name.c_str()) : nullptr) {
            uid = entry->pw_uid;
            gid = entry->pw_gid;
            exists = true;
        } else {
            error = made.output;
        }
    }
    ~LabUser() {
        if (exists)
            fakes::RunCommand({"userdel", name});
    }
    LabUser(const LabUser&) = delete;
    LabUser& operator=(const LabUser&) = delete;

    // Runs the program as this user, with no groups but its own.
    fakes::CommandResult Run(std::vector<std::string> argv) const {
        argv.insert(argv.begin(), {"setpriv", "--reuid=" + std::to_string(uid),
                                   "--regid=" + std::to_string(gid), "--clear-groups", "--"});
        return fakes::RunCommand(argv);
    }
    // Runs `work` in a child process that has become this user.
    bool InChild(const std::function<bool()>& work) const {
        return fakes::RunTogether(1, [&](int) {
                   return ::setgroups(0, nullptr) == 0 && ::setresgid(gid, gid, gid) == 0 &&
                          ::setresuid(uid, uid, uid) == 0 && work();
               })[0] == 0;
    }

    std::string name;
    std::string error;
    uid_t uid = 0;
    gid_t gid = 0;
    bool exists = false;
};

// The owner and the permission bits of a file, as root sees them.
std::pair<uid_t, unsigned> OwnerAndMode(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {0, 0};
    return {st.st_uid, static_cast<unsigned>(st.st_mode & 07777)};
}

// What one candidate's attempt writes into the shared folder through the program's own code:
// the claimed working copy, its journal and the score report.
bool WriteAttemptFiles(const SettingsCache& options, const std::string& reportName) {
    const WorkingCopyClaim claim = ClaimWorkingCopyPath(options, "/exams/physics.exm");
    const std::string& copy = claim.path;
    if (!claim.lock.Held() ||
        !fileio::WriteFileAtomic(copy, "answers", fileio::FileAccess::OwnerOnly))
        return false;
    fileio::JournalWriter journal;
    journal.Open(JournalPathOf(copy));
    journal.Append("click");
    journal.WaitIdle();
    const bool journalled = !journal.Failed();
    journal.Close(false);
    journal.WaitIdle();
    fakes::ScriptedShell shell;
    return journalled && WriteTextFile(shell, settings::TemporaryFolder(options) + "/" + reportName,
                                       "Score: 80%\n", false, fileio::FileAccess::OwnerOnly);
}

} // namespace

TEST(SharedFolders, TwoCandidatesWriteIntoOneDropBoxAndNeitherReadsTheOthers) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "making two users needs root";
    for (const char* program : {"useradd", "userdel", "setpriv"})
        if (!HasProgram(program))
            GTEST_SKIP() << program << " is missing";

    fakes::TempFolder lab;
    fs::permissions(lab.path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    // The lab's folders, as the README sets them up.
    const std::string results = lab / "results";
    const std::string temp = lab / "temp";
    for (const std::string& dir : {results, temp}) {
        fs::create_directory(dir);
        ASSERT_EQ(::chmod(dir.c_str(), 01733), 0);
    }
    // Two working copies of ended attempts (different bytes: different attempts).
    const std::string copies[] = {lab / "one.exm", lab / "two.exm"};
    for (int i = 0; i < 2; ++i) {
        kvalitor::testing::WriteBytes(copies[i],
                                      kvalitor::testing::EditedExamBytes([&](ExamDocument& doc) {
                                          kvalitor::testing::AddQuestions(doc, 3 + i);
                                      }));
        fs::permissions(copies[i], fs::perms::owner_read | fs::perms::owner_write |
                                       fs::perms::group_read | fs::perms::others_read);
    }

    const LabUser one("a");
    const LabUser two("b");
    ASSERT_TRUE(one.exists) << one.error;
    ASSERT_TRUE(two.exists) << two.error;

    // kvalitor-cli score --record, as each candidate.
    const LabUser* users[] = {&one, &two};
    for (int i = 0; i < 2; ++i) {
        const fakes::CommandResult scored =
            users[i]->Run({KVALITOR_CLI, "score", copies[i], "--record", results});
        EXPECT_EQ(scored.exitCode, 0) << scored.output;
    }
    // The program's own attempt files, as each candidate.
    fakes::TestSession program{fakes::Installed{}};
    program.options->SetValue("Paths", "Temporary files", temp);
    EXPECT_TRUE(one.InChild([&] { return WriteAttemptFiles(*program.options, "Lind.txt"); }));
    // Both are called Lind: the second's report cannot go into the first's file, so it goes
    // beside it.
    EXPECT_TRUE(two.InChild([&] { return WriteAttemptFiles(*program.options, "Lind.txt"); }));

    // Root sees what each wrote: every file is its writer's alone.
    std::vector<std::string> ofOne, ofTwo;
    for (const auto& entry : fs::directory_iterator(results)) {
        const auto [owner, mode] = OwnerAndMode(entry.path().string());
        EXPECT_EQ(mode, 0600u) << entry.path();
        (owner == one.uid ? ofOne : ofTwo).push_back(entry.path().string());
    }
    for (const auto& entry : fs::directory_iterator(temp)) {
        const auto [owner, mode] = OwnerAndMode(entry.path().string());
        EXPECT_EQ(mode, 0600u) << entry.path();
        (owner == one.uid ? ofOne : ofTwo).push_back(entry.path().string());
    }
    // One record, the working copy (the second user's claim passed over the first's name), its
    // journal and the report, for each.
    EXPECT_EQ(ofOne.size(), 4u);
    EXPECT_EQ(ofTwo.size(), 4u);
    EXPECT_TRUE(fs::exists(temp + "/~physics.exm"));
    EXPECT_TRUE(fs::exists(temp + "/1~physics.exm"));
    EXPECT_EQ(OwnerAndMode(temp + "/Lind.txt").first, one.uid);
    EXPECT_EQ(OwnerAndMode(temp + "/Lind.1.txt").first, two.uid);
    for (const char* report : {"/Lind.txt", "/Lind.1.txt"})
        EXPECT_EQ(kvalitor::testing::ReadBytes(temp + report), "Score: 80%\r\n") << report;

    // Neither reads the other's files, nor lists the folders.
    for (const std::string& path : ofOne)
        EXPECT_NE(two.Run({"cat", path}).exitCode, 0) << path;
    for (const std::string& path : ofTwo)
        EXPECT_NE(one.Run({"cat", path}).exitCode, 0) << path;
    EXPECT_NE(one.Run({"ls", results}).exitCode, 0);
    EXPECT_NE(two.Run({"ls", temp}).exitCode, 0);
}
