/*
 * Carries out the program's start-up and shut-down through the services in AppPlatform, so tests
 * can run it with fakes. InitInstance works in a fixed order: it loads the translation, settles
 * the directories and settings, and claims the single instance. It then removes stale temporaries,
 * writes pending records, registers the exam type and handles the removal switch. Last, it opens
 * the exam named on the command line or a new one and shows the frame. The session and main window
 * are made on demand by EnsureDocument, and ExitInstance destroys the session and releases the
 * translation only if Load succeeded.
 */
#include "core/app/Application.h"

#include <algorithm>
#include <ostream>

#include "core/app/AppServices.h"
#include "core/commands/DocumentCommands.h"
#include "core/exam/Recovery.h"
#include "core/format/FileIo.h"
#include "core/format/FileNames.h"
#include "core/model/ExamDocument.h"
#include "core/results/ResultsFolder.h"
#include "core/session/Session.h"
#include "core/settings/AdminPassword.h"
#include "core/settings/InitSettings.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/SettingsBackend.h"
#include "core/shell/Shell.h"

namespace kvalitor {

namespace {

// Trims spaces only, not tabs; an empty or all-space name gives an empty string, so "  quiz a "
// becomes "quiz a".
std::string TrimBlanks(const std::string& text) {
    auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// A "-" followed by anything is a switch. A "/" counts only when every following character is an
// ASCII letter, so "/r" is a switch but "/home/x.exm" is a path. A lone "-" or "/" is neither.
bool IsSwitch(const std::string& word) {
    if (word.size() >= 2 && word[0] == '-')
        return true;
    return word.size() >= 2 && word[0] == '/' &&
           std::all_of(word.begin() + 1, word.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

} // namespace

Application::Application(AppPlatform p) : platform(p), options(p.settings) {}

Application::~Application() = default;

bool Application::IsRemovalSwitch(const std::vector<std::string>& arguments) {
    // The whole argument text, as one line: "/r" followed by anything else is not the switch.
    std::string raw;
    // The words are joined with single spaces, so {"/r", "x"} becomes "/r x" and does not match.
    for (const auto& a : arguments)
        raw += (raw.empty() ? "" : " ") + a;
    return raw == "/r" || raw == "/R" || raw == "-r" || raw == "-R" || raw == "r" || raw == "R";
}

std::string Application::CommandLineFile(const std::vector<std::string>& arguments) {
    for (const auto& a : arguments) {
        // Empty arguments are skipped; a bare "r" is not a switch by IsSwitch, so it is returned
        // here as a file name.
        if (!a.empty() && !IsSwitch(a))
            return a;
    }
    return {};
}

bool Application::InitInstance(const StartContext& start) {
    Shell& shell = platform.shell;
    resourcesLoaded = platform.resources.Load();

    currentDir = start.currentDir;
    while (!currentDir.empty() && currentDir.back() == ' ')
        currentDir.pop_back();
    // Trailing slashes are dropped, but a root "/" keeps its single character because of the size
    // check.
    std::string homeDir = start.dataDir.empty() ? currentDir : start.dataDir;
    while (homeDir.size() > 1 && homeDir.back() == '/')
        homeDir.pop_back();
    tempDir = InitSettings(options, homeDir, start.systemTempDir, start.sampleExamDir);

    // The test and the claim are one step, so two copies started together cannot both run.
    if (!platform.instance.Claim(settings::PreviousInstanceName(options).value_or(std::string()))) {
        shell.Message(MessageId::AlreadyRunning);
        return false;
    }
    // The name is stored only after the claim succeeded, so the next start tests it as the
    // previous instance.
    settings::SetPreviousInstanceName(options, platform.instance.Name());

    // Saves that were killed half-way left their temporary files beside exams, working copies
    // and styles; a save still running elsewhere keeps its own.
    // The same holds for records, pending ones among the temporary files included.
    for (const std::string& dir :
         {settings::ExamFolder(options), settings::TemporaryFolder(options),
          settings::StyleFolder(options), settings::ResultsFolder(options)})
        fileio::RemoveStaleTemporariesIn(dir, {".exm", ".stl", ".json"});
    // The system temporary directory is cleaned only of exam and style temporaries, not of
    // records.
    fileio::RemoveStaleTemporariesIn(tempDir, {".exm", ".stl"});

    // Records that could not be written when their attempts ended are written now.
    for (const PendingRecordFailure& failure :
         WritePendingRecords(settings::TemporaryFolder(options), settings::ResultsFolder(options)))
        shell.Message(MessageId::CannotWriteRecord, {failure.path, failure.reason},
                      MessageButtons::Ok, MessageIcon::Error);

    platform.desktop.Register();

    std::string file = CommandLineFile(start.arguments);
    if (IsRemovalSwitch(start.arguments)) {
        bool remove = true;
        // An admin password blocks removal: the refusal goes both to standard output and to a
        // message box, and start-up goes on.
        if (HasAdminPassword(options)) {
            platform.out << WordMessage(MessageId::LockedByPassword) << std::endl;
            shell.Message(MessageId::LockedByPassword);
            remove = false;
        } else {
            // With an attempt's working copy recorded, removal asks the user first; No keeps the
            // registration.
            if (settings::AttemptCopy(options))
                remove = shell.Message(MessageId::PreviousExamBreak, {}, MessageButtons::YesNo) ==
                         MessageAnswer::Yes;
        }
        if (remove) {
            RemoveRegistration();
            return false;
        }
        // Removal not carried out: the switch word, which CommandLineFile may return as a name
        // (for example "r"), is dropped so that start-up opens a new exam.
        file.clear();
    }

    if (file.empty()) {
        // NewDocumentCommand fails only when the main window cannot be made, and that ends
        // start-up.
        if (!NewDocumentCommand())
            return false;
    } else if (std::string path = ResolveExamFile(file); path.empty()) {
        shell.Message(MessageId::FileNotFoundNamed, {file});
        if (!NewDocumentCommand())
            return false;
    } else {
        if (!EnsureDocument())
            return false;
        // Sat as stored: only an exam opened for editing below offers the upgrade.
        bool opened = false;
        {
            // The guard lives only for the open call; the scope ends it before the exam is
            // started.
            WithoutUpgradeQuestion asStored(*session);
            opened = session->OnOpenDocument(path);
        }
        if (!opened) {
            // A failed open or start falls back to a new exam, whose result is ignored; the frame
            // is still shown.
            NewDocumentCommand();
        } else {
            session->SetPathName(path);
            if (StartExamFromFile(*session, path))
                session->RefreshViews();
            else
                NewDocumentCommand();
        }
    }

    platform.frame.ShowMaximized();
    return true;
}

int Application::ExitInstance() {
    // The session goes first, and the translation is released only when Load reported it in use;
    // the flag makes a second call harmless.
    session.reset();
    if (resourcesLoaded) {
        platform.resources.Release();
        resourcesLoaded = false;
    }
    return 0;
}

std::string Application::ResolveExamFile(const std::string& name) const {
    if (name.empty())
        return {};
    // The name part is upper-cased and ".EXM" is added when it lacks an ".exm" extension, so "
    // quiz " is searched as "QUIZ.EXM".
    const std::string trimmed = TrimBlanks(name);
    const std::string dirPart = DirectoryOf(trimmed);
    const std::string filePart = FileNameOf(trimmed);
    std::string upper = UpperFileName(filePart);
    if (!HasExtension(filePart, ".exm"))
        upper += ".EXM";
    // The first directory holding the file wins; a bare name has an empty directory part, which is
    // skipped.
    for (const std::string& dir : {dirPart, currentDir, settings::ExamFolder(options)}) {
        if (dir.empty())
            continue;
        if (auto stored = FindFileNoCase(dir, upper, ".exm"))
            return JoinPath(dir, *stored);
    }
    return {};
}

void Application::RemoveRegistration() {
    // Everything the program keeps in the settings store, the platform's own section included.
    platform.settings.RemoveAll();
    platform.desktop.Unregister();
    platform.out << WordMessage(MessageId::UninstallSuccess) << std::endl;
    platform.shell.Message(MessageId::UninstallSuccess);
}

ExamDocument* Application::Document() {
    return session ? &session->Doc() : nullptr;
}

bool Application::OnFileNew() {
    // False without a session; otherwise NewExam's result.
    return session && NewExam(*session);
}

bool Application::EnsureDocument() {
    // The session is made once. Frame creation is retried on each later call while it keeps
    // failing, and the result says whether a window exists.
    if (!session)
        session = std::make_unique<Session>(options, platform.shell, platform.clock, tempDir);
    if (!frameCreated)
        frameCreated = platform.frame.Create(*session);
    return frameCreated;
}

bool Application::NewDocumentCommand() {
    if (!EnsureDocument())
        return false;
    // NewExam's result is ignored: the command succeeds whenever the window exists.
    NewExam(*session);
    return true;
}

} // namespace kvalitor
