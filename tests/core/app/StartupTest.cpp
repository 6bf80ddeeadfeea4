/*
 * Drives Application::InitInstance and ExitInstance against fakes for every platform service, with
 * settings held in a MemorySettingsBackend and files in a scratch folder. The fixture stands for
 * one machine: its backend, scratch folder and FakeInstances outlive each Run. A second Run in the
 * same test therefore sees the settings, files and claimed instance name that the first left
 * behind. No fake gives a claim back, so tests that start twice clear instances.answering in
 * between. Each Run owns its own scripted shell, clock, window, desktop and resources, and the
 * checks read what these fakes counted and recorded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/app/AppServices.h"
#include "core/app/Application.h"
#include "core/commands/ExamFixture.h"
#include "core/settings/AdminPassword.h"

namespace kvalitor {
namespace {

namespace fs = std::filesystem;
using testing::AddQuestions;
using testing::EditedExamBytes;
using testing::ScratchDir;
using testing::WriteBytes;
using Strings = std::vector<std::string>;

// Copies that answer under a name, shared by every guard of one test (one "machine").
struct FakeInstances {
    // Names already claimed on this machine. Every guard of one test points at this same set, and
    // nothing in these fakes removes a name from it.
    std::set<std::string> answering;
};

class FakeInstance : public InstanceGuard {
public:
    FakeInstance(FakeInstances& machine, std::string name)
        : machine(machine), name(std::move(name)) {}
    std::string Name() const override { return name; }
    // Refuses when either the previous name or its own name already answers; otherwise it takes
    // its own name. Every Run uses kvalitor.sock, so the first start in a test wins and any later
    // one fails until the set is cleared.
    bool Claim(const std::string& previous) override {
        if (machine.answering.count(previous) || machine.answering.count(name))
            return false;
        machine.answering.insert(name);
        return true;
    }
    FakeInstances& machine;
    std::string name;
};

// Counts calls, so a test can tell a normal start from a removal by Register and Unregister.
struct FakeDesktop : DesktopRegistrar {
    void Register() override { ++registered; }
    void Unregister() override { ++unregistered; }
    int registered = 0;
    int unregistered = 0;
};

struct FakeResources : ResourceLibrary {
    // present lets a test choose whether a translation is found. FirstStart expects released to
    // stay 0 when nothing was loaded.
    bool Load() override { return present; }
    void Release() override { ++released; }
    bool present = false;
    int released = 0;
};

struct FakeFrame : AppFrame {
    // Records the document and session it was given even when failCreate then makes it report
    // failure, so a test can compare them with the application's own.
    bool Create(Session& s) override {
        ++created;
        document = &s.Doc();
        session = &s;
        return !failCreate;
    }
    void ShowMaximized() override { ++shown; }
    bool failCreate = false;
    int created = 0;
    int shown = 0;
    ExamDocument* document = nullptr;
    Session* session = nullptr;
};

class Startup : public ::testing::Test {
protected:
    Startup() {
        fs::create_directories(dir.path / "cur");
        fs::create_directories(dir.path / "tmp");
        fs::create_directories(dir.path / "elsewhere");
    }

    // One run of the program on this machine's settings.
    struct Run {
        // Members are built in declaration order, so app comes last and gets references to fakes
        // that already exist; it is also destroyed first, before them.
        Run(Startup& t)
            : instance(t.instances, "kvalitor.sock"),
              app(AppPlatform{t.backend, shell, clock, instance, desktop, resources, frame, out}) {}
        fakes::ScriptedShell shell;
        fakes::FakeClock clock;
        FakeInstance instance;
        FakeDesktop desktop;
        FakeResources resources;
        FakeFrame frame;
        std::ostringstream out;
        Application app;
    };

    // The system temporary folder is given with a trailing slash, and FirstStart expects TempDir
    // to report it without one.
    StartContext Context(Strings args = {}) const {
        // The program's data folder is apart from the directory it was started in.
        return StartContext{std::move(args), dir / "cur", (dir.path / "tmp").string() + "/",
                            dir / "data/kvalitor", ""};
    }
    std::string ExamDir() const { return dir / "data/kvalitor/Exam"; }
    std::string Stored(const std::string& section, const std::string& entry) const {
        return backend.Read(section, entry);
    }
    // A valid exam file of `questions` questions.
    void WriteExam(const std::string& path, int questions) {
        // The exam name carries the file name, so a test can tell from the document's title which
        // file was loaded.
        WriteBytes(path, EditedExamBytes([&](ExamDocument& writer) {
                       AddQuestions(writer, questions);
                       writer.SetExamName("Named " + fs::path(path).filename().string());
                   }));
    }

    ScratchDir dir;
    MemorySettingsBackend backend;
    FakeInstances instances;
};

TEST_F(Startup, FirstStartShowsAnIdleEmptyDocument) {
    Run run(*this);
    ASSERT_TRUE(run.app.InitInstance(Context()));
    EXPECT_EQ(run.frame.created, 1);
    EXPECT_EQ(run.frame.shown, 1);
    EXPECT_EQ(run.desktop.registered, 1);
    ASSERT_NE(run.app.Document(), nullptr);
    EXPECT_EQ(run.frame.document, run.app.Document());
    EXPECT_EQ(run.app.Document()->mode, DocumentMode::Idle);
    EXPECT_EQ(run.app.Document()->GetTitle(), "Untitled");
    EXPECT_TRUE(run.app.Document()->ready);
    EXPECT_EQ(run.app.TempDir(), dir / "tmp");
    EXPECT_EQ(run.app.GetSession()->TempDir(), dir / "tmp");
    // The Exam, Style and Temp folders are made in the data folder, never in the current
    // directory.
    for (const char* folder : {"Exam", "Style", "Temp"}) {
        EXPECT_TRUE(fs::is_directory(dir / "data/kvalitor/" + folder)) << folder;
        EXPECT_FALSE(fs::exists(dir / "cur/" + folder)) << folder;
    }
    EXPECT_EQ(Stored("Start", "DefaultPath"), dir / "data/kvalitor");
    EXPECT_EQ(Stored("Paths", "Exam"), ExamDir());
    EXPECT_EQ(Stored("Start", "PrevWindow"), "kvalitor.sock");
    // State/Document reads GO while the program runs; after ExitInstance it reads NULL.
    EXPECT_EQ(Stored("State", "Document"), "GO");
    EXPECT_TRUE(run.shell.messages.empty());

    EXPECT_EQ(run.app.ExitInstance(), 0);
    EXPECT_EQ(Stored("State", "Document"), "NULL");
    // Nothing is released because FakeResources::Load returned false.
    EXPECT_EQ(run.resources.released, 0);
}

TEST_F(Startup, SecondCopyIsRefusedAndShowsNothing) {
    Run first(*this);
    ASSERT_TRUE(first.app.InitInstance(Context()));
    Run second(*this);
    // The first Run still holds kvalitor.sock, so the second's Claim fails and it returns false
    // before making a window or a document.
    EXPECT_FALSE(second.app.InitInstance(Context()));
    EXPECT_EQ(second.shell.MessageTexts(), Strings{"Aplication Kvalitor already is runing"});
    EXPECT_EQ(second.frame.created, 0);
    EXPECT_EQ(second.app.Document(), nullptr);
}

// A save killed half-way left its temporary file beside the exam, the working copy or in the
// system's temporary folder; the next start clears them away, and only those.
TEST_F(Startup, StartClearsTheTemporariesOfKilledSaves) {
    const std::string temp = dir / "data/kvalitor/Temp";
    fs::create_directories(ExamDir());
    fs::create_directories(temp);
    // One stale temporary beside an exam, one beside a working copy and one in the system
    // temporary folder. The foreign file follows the same naming for a .txt file and must survive.
    const std::vector<std::string> stale = {ExamDir() + "/.physics.exm.00000000deadbeef~",
                                            temp + "/.~physics.exm.0123456789abcdef~",
                                            dir / "tmp/.exam.exm.00000000cafe0000~"};
    const std::string foreign = dir / "tmp/.notes.txt.00000000deadbeef~";
    for (const std::string& path : stale)
        WriteBytes(path, "half");
    WriteBytes(foreign, "someone else's");
    Run run(*this);
    ASSERT_TRUE(run.app.InitInstance(Context()));
    for (const std::string& path : stale)
        EXPECT_FALSE(fs::exists(path)) << path;
    EXPECT_TRUE(fs::exists(foreign));
}

// A record that could not reach the results folder when its attempt ended waits among the
// temporary files: each start tries again, telling the user while it cannot, and a record's
// temporary left by a killed write goes.
TEST_F(Startup, PendingRecordsAreWrittenAtTheNextStart) {
    const std::string temp = dir / "data/kvalitor/Temp";
    const std::string results = dir / "data/kvalitor/Results";
    fs::create_directories(temp);
    const std::string id(32, 'a');
    const std::string pending = temp + "/~" + id + ".json";
    const std::string record = "{\"format\": \"kvalitor-attempt\"}";
    WriteBytes(pending, record);
    // A plain file where the Results folder should be makes the first write of the record fail.
    WriteBytes(results, "in the way");
    {
        Run run(*this);
        ASSERT_TRUE(run.app.InitInstance(Context()));
        ASSERT_EQ(run.shell.messages.size(), 1u);
        // rfind from position 0 only tests whether the message starts with this text.
        EXPECT_EQ(run.shell.messages[0].text.rfind(
                      "Cannot write the attempt record " + results + "/" + id + ".json", 0),
                  0u);
        EXPECT_TRUE(fs::exists(pending));
        run.app.ExitInstance();
    }
    // The first Run's claim is still in the set, and Results must become a folder before the
    // record can be written.
    instances.answering.clear();
    fs::remove(results);
    fs::create_directories(results);
    // The record's own write left as if killed; the second start must remove it while writing the
    // record.
    const std::string stale = results + "/." + id + ".json.00000000deadbeef~";
    WriteBytes(stale, "half");
    Run run(*this);
    ASSERT_TRUE(run.app.InitInstance(Context()));
    EXPECT_TRUE(run.shell.messages.empty());
    EXPECT_EQ(testing::ReadBytes(results + "/" + id + ".json"), record);
    EXPECT_FALSE(fs::exists(pending));
    EXPECT_FALSE(fs::exists(stale));
}

TEST_F(Startup, RemovalSwitchRemovesSettingsAndDesktopRegistration) {
    // Each spelling is tried alone on the command line. answering is cleared because every
    // iteration's Run claims the same name.
    for (const char* sw : {"/r", "-R", "r", "/R"}) {
        instances.answering.clear();
        Run run(*this);
        EXPECT_FALSE(run.app.InitInstance(Context({sw}))) << sw;
        EXPECT_TRUE(backend.values.empty()) << sw;
        EXPECT_EQ(run.desktop.unregistered, 1) << sw;
        EXPECT_EQ(run.out.str(), "Unistall Kvalitorb is success!\n") << sw;
        EXPECT_EQ(run.shell.MessageTexts(), Strings{"Unistall Kvalitorb is success!"}) << sw;
        EXPECT_EQ(run.frame.created, 0) << sw;
    }
}

TEST_F(Startup, RemovalIsRefusedWhileAnAdministratorPasswordIsSet) {
    {
        // The password is set through a SettingsCache over the same backend, in its own block, so
        // the cache is gone before the program starts.
        MemorySettingsBackend& b = backend;
        SettingsCache o(b);
        o.AddEntry("Start", "Password", "NULL");
        ASSERT_TRUE(SetAdminPassword(o, "boss"));
    }
    Run run(*this);
    // The refusal does not end the start: InitInstance succeeds, the password stays and the
    // document opens idle and locked.
    ASSERT_TRUE(run.app.InitInstance(Context({"-r"})));
    EXPECT_EQ(run.out.str(), "Kvalitorb lock by password!\n");
    EXPECT_EQ(run.shell.MessageTexts(), Strings{"Kvalitorb lock by password!"});
    EXPECT_EQ(run.desktop.unregistered, 0);
    EXPECT_FALSE(Stored("Start", "Password").empty());
    EXPECT_EQ(run.app.Document()->mode, DocumentMode::Idle);
    EXPECT_FALSE(run.app.Document()->unlocked);
}

TEST_F(Startup, RemovalWithABrokenAttemptAsksFirst) {
    const std::string copy = dir / "data/kvalitor/Temp/~geo.exm";
    fs::create_directories(dir.path / "data/kvalitor/Temp");
    WriteExam(copy, 3);
    // State/Exam naming a working copy marks an attempt that never ended.
    backend.Write("State", "Exam", copy);
    {
        Run run(*this);
        // Answering No to resuming the attempt cancels the removal.
        run.shell.answers = {MessageAnswer::No};
        ASSERT_TRUE(run.app.InitInstance(Context({"/r"})));
        EXPECT_EQ(run.shell.MessageTexts(),
                  Strings{"Previous exam was break. Is it loading previous exam or no?"});
        EXPECT_EQ(run.desktop.unregistered, 0);
        // A normal start: the first new-document pass resumes the attempt.
        EXPECT_EQ(run.app.Document()->mode, DocumentMode::Exam);
        EXPECT_EQ(run.app.Document()->GetPathName(), copy);
        run.app.ExitInstance();
    }
    instances.answering.clear();
    Run run(*this);
    // Answering Yes lets the removal go on: the start ends and every setting is removed.
    run.shell.answers = {MessageAnswer::Yes};
    EXPECT_FALSE(run.app.InitInstance(Context({"/r"})));
    EXPECT_TRUE(backend.values.empty());
}

TEST_F(Startup, CommandLineExamStartsAnAttempt) {
    fs::create_directories(ExamDir());
    WriteExam(ExamDir() + "/Physics.exm", 3);
    Run run(*this);
    // "/r" with a file is not the removal switch.
    ASSERT_TRUE(run.app.InitInstance(Context({"/r", "PHYSICS"})));
    // The exam found in the Exam folder is copied into Temp as ~Physics.exm. That copy becomes the
    // document's path and the stored State/Exam.
    ExamDocument& doc = *run.app.Document();
    EXPECT_EQ(doc.mode, DocumentMode::Exam);
    EXPECT_TRUE(doc.examRunning);
    EXPECT_EQ(doc.GetPathName(), dir / "data/kvalitor/Temp/~Physics.exm");
    EXPECT_EQ(doc.GetTitle(), "Named Physics.exm");
    EXPECT_EQ(Stored("State", "Exam"), dir / "data/kvalitor/Temp/~Physics.exm");
    EXPECT_EQ(run.desktop.unregistered, 0);
    EXPECT_EQ(run.frame.shown, 1);
}

// An older exam named on the command line is sat as its examiner stored it; only one opened
// for editing (too short to be sat) offers the upgrade.
TEST_F(Startup, CommandLineOlderExamIsUpgradedOnlyForEditing) {
    const std::string upgrade = "Would you change format from version 1.0.0.4 to v. 1.0.0.5?";
    struct Case {
        int questions;
        DocumentMode mode;
        Strings asked;
        int successPercent;
    };
    // With three questions the exam is sat in Exam mode without asking and keeps successPercent
    // 70. With one question it opens in Modify, and the Yes to the upgrade gives successPercent
    // 101. In both cases the loaded document is not marked modified.
    for (const Case& c :
         {Case{3, DocumentMode::Exam, {}, 70}, Case{1, DocumentMode::Modify, {upgrade}, 101}}) {
        // A machine of its own for each case.
        fs::remove_all(dir.path / "data");
        backend.values.clear();
        instances.answering.clear();
        fs::create_directories(ExamDir());
        WriteBytes(ExamDir() + "/old.exm", EditedExamBytes([&](ExamDocument& writer) {
                       AddQuestions(writer, c.questions);
                       writer.successPercent = 70;
                   }));
        Run run(*this);
        run.shell.answers = {MessageAnswer::Yes};
        ASSERT_TRUE(run.app.InitInstance(Context({"old"})));
        ExamDocument& doc = *run.app.Document();
        EXPECT_EQ(doc.mode, c.mode) << c.questions;
        EXPECT_EQ(run.shell.MessageTexts(), c.asked) << c.questions;
        EXPECT_EQ(doc.successPercent, c.successPercent) << c.questions;
        EXPECT_FALSE(doc.IsModified()) << c.questions;
    }
}

TEST_F(Startup, CommandLineExamAfterABrokenAttemptCanResumeIt) {
    fs::create_directories(ExamDir());
    fs::create_directories(dir.path / "data/kvalitor/Temp");
    WriteExam(ExamDir() + "/new.exm", 3);
    const std::string copy = dir / "data/kvalitor/Temp/~old.exm";
    WriteExam(copy, 4);
    backend.Write("State", "Exam", copy);
    Run run(*this);
    // Yes resumes the broken copy of four questions instead of the named exam of three, whose
    // working copy is never made.
    run.shell.answers = {MessageAnswer::Yes};
    ASSERT_TRUE(run.app.InitInstance(Context({"new"})));
    EXPECT_EQ(run.shell.MessageTexts(),
              Strings{"Previous exam was break. Is it loading previous exam or no?"});
    ExamDocument& doc = *run.app.Document();
    EXPECT_EQ(doc.GetPathName(), copy);
    EXPECT_EQ(doc.GetQuestionCount(), 4);
    EXPECT_EQ(doc.mode, DocumentMode::Exam);
    EXPECT_TRUE(doc.examRunning);
    EXPECT_FALSE(fs::exists(dir / "data/kvalitor/Temp/~new.exm"));
}

TEST_F(Startup, CommandLineFileNotFoundOrDamaged) {
    fs::create_directories(ExamDir());
    // Two bytes that do not form an exam.
    WriteBytes(ExamDir() + "/broken.exm", std::string("\x02x", 2));
    struct Case {
        const char* arg;
        Strings messages;
    } cases[] = {
        {"missing", {"File not found. missing"}},
        {"broken", {"Unexpected file format."}},
    };
    for (const Case& c : cases) {
        instances.answering.clear();
        Run run(*this);
        // Neither a missing nor a damaged file ends the start: the message is shown and the window
        // opens on an empty idle Untitled document.
        ASSERT_TRUE(run.app.InitInstance(Context({c.arg}))) << c.arg;
        EXPECT_EQ(run.shell.MessageTexts(), c.messages) << c.arg;
        EXPECT_EQ(run.app.Document()->mode, DocumentMode::Idle) << c.arg;
        EXPECT_EQ(run.app.Document()->GetQuestionCount(), 0) << c.arg;
        EXPECT_EQ(run.app.Document()->GetTitle(), "Untitled") << c.arg;
        EXPECT_EQ(run.frame.shown, 1) << c.arg;
        run.app.ExitInstance();
    }
}

TEST_F(Startup, ExamFileIsLookedForInThreeDirectories) {
    Run run(*this);
    ASSERT_TRUE(run.app.InitInstance(Context()));
    // One Run serves every case, because ResolveExamFile needs only the started application.
    const std::string cur = dir / "cur";
    const std::string exam = ExamDir();
    const std::string other = dir / "elsewhere";
    struct Case {
        std::string stored; // full path of the one exam file present
        std::string given;
        std::string found;
    } cases[] = {
        {exam + "/EXAM1.exm", "exam1", exam + "/EXAM1.exm"},
        {exam + "/exam1.EXM", "exam1", exam + "/exam1.EXM"},
        {exam + "/Exam1.exm", "  exam1.exm  ", exam + "/Exam1.exm"},
        {exam + "/exam1.exm.exm", "exam1.exm", ""},
        {cur + "/exam1.exm", other + "/exam1", cur + "/exam1.exm"},
        {other + "/Exam1.exm", other + "/EXAM1.EXM", other + "/Exam1.exm"},
        {exam + "/exam1.exm", other + "/exam1", exam + "/exam1.exm"},
        {other + "/sub/exam1.exm", "exam1", ""},
    };
    // Each case writes its one file and removes it afterwards, so only one candidate exists per
    // lookup. The cases show the following. Case is ignored in both name and extension. .exm is
    // added when it is missing but never doubled. Surrounding spaces are trimmed. The Exam folder,
    // the current directory and the given path's folder are searched, and subfolders are not.
    for (const Case& c : cases) {
        fs::create_directories(fs::path(c.stored).parent_path());
        WriteBytes(c.stored, "x");
        EXPECT_EQ(run.app.ResolveExamFile(c.given), c.found) << c.stored << " <- " << c.given;
        fs::remove(c.stored);
    }
    // A directory named like an exam is no match, and an empty name finds nothing.
    fs::create_directories(exam + "/dir.exm");
    EXPECT_EQ(run.app.ResolveExamFile("dir"), "");
    EXPECT_EQ(run.app.ResolveExamFile(""), "");
}

TEST_F(Startup, CommandLineWords) {
    struct Case {
        Strings args;
        bool removal;
        std::string file;
    } cases[] = {
        {{}, false, ""},
        {{"r"}, true, "r"},
        {{"-R"}, true, ""},
        {{"/r", "x.exm"}, false, "x.exm"},
        {{"-r", "-x"}, false, ""},
        {{"/home/u/exam.exm"}, false, "/home/u/exam.exm"},
        {{"/dde", "exam"}, false, "exam"},
        {{"rr"}, false, "rr"},
    };
    // The two answers are decided separately. A lone r, -R or similar word is removal, while rr is
    // not, and neither is a switch followed by another word. A lone r still counts as a file name,
    // but -R and -r -x give none. /dde before a name is passed over.
    for (const Case& c : cases) {
        EXPECT_EQ(Application::IsRemovalSwitch(c.args), c.removal) << c.args.size();
        EXPECT_EQ(Application::CommandLineFile(c.args), c.file) << c.args.size();
    }
}

TEST_F(Startup, WindowThatCannotBeMadeEndsTheStart) {
    Run run(*this);
    // A window whose Create fails ends InitInstance with false before ShowMaximized is called.
    run.frame.failCreate = true;
    EXPECT_FALSE(run.app.InitInstance(Context()));
    EXPECT_EQ(run.frame.shown, 0);
}

TEST_F(Startup, TranslationIsReleasedAtTheEnd) {
    Run run(*this);
    // When a translation loads, ExitInstance releases it exactly once.
    run.resources.present = true;
    ASSERT_TRUE(run.app.InitInstance(Context()));
    EXPECT_TRUE(run.app.ResourcesLoaded());
    run.app.ExitInstance();
    EXPECT_EQ(run.resources.released, 1);
}

} // namespace
} // namespace kvalitor
