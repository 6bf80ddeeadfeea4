// The application: start-up (settings, single-instance test, desktop registration, the removal
// switch, the exam named on the command line) and shut-down. It owns the settings cache and
// the session (with the document), and knows the system's temporary directory.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "core/settings/SettingsCache.h"

namespace kvalitor {

class AppFrame;
class ExamDocument;
class Session;
class Clock;
class DesktopRegistrar;
class InstanceGuard;
class ResourceLibrary;
class SettingsBackend;
class Shell;

// What start-up needs from the world outside core.
struct AppPlatform {
    SettingsBackend& settings;
    Shell& shell;
    Clock& clock;
    InstanceGuard& instance;
    DesktopRegistrar& desktop;
    ResourceLibrary& resources;
    AppFrame& frame;
    std::ostream& out; // the standard output
};

// The process's situation at start.
struct StartContext {
    std::vector<std::string> arguments; // the words after the program's name
    std::string currentDir;             // without trailing separator
    std::string systemTempDir;          // as the system names it
    // The program's per-user data folder, home of the first-run folders; empty: the current
    // directory. Exam names on the command line still resolve against the current directory.
    std::string dataDir;
    std::string sampleExamDir; // sample exams for an empty exam folder; empty: none
};

class Application {
public:
    explicit Application(AppPlatform platform);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The start-up sequence; false ends the program at once (another copy runs, the removal
    // switch was carried out, or the main window could not be made).
    bool InitInstance(const StartContext& start);

    // Ends the run: the session is destroyed ("State"/"Document" no longer under way) and the
    // translation released. Returns the exit code.
    int ExitInstance();

    // The exam file a command-line name means: looked for, without regard to case and with
    // ".exm" added when missing, in the name's own directory, the current directory and the
    // exam directory. Empty when none holds it.
    std::string ResolveExamFile(const std::string& name) const;

    // Removes every setting of the program and the desktop registration of the exam type.
    void RemoveRegistration();

    // The New command: the document's close check, then a new document.
    bool OnFileNew();

    // True when an argument list is exactly the removal switch ("/r", "-r" or "r", any case).
    static bool IsRemovalSwitch(const std::vector<std::string>& arguments);
    // The exam file named on a command line: the first argument that is not a switch ("-x", or
    // "/" followed by letters only); empty when there is none.
    static std::string CommandLineFile(const std::vector<std::string>& arguments);

    SettingsCache& Options() { return options; }
    Session* GetSession() { return session.get(); }
    ExamDocument* Document();
    const std::string& TempDir() const { return tempDir; }
    bool ResourcesLoaded() const { return resourcesLoaded; }

private:
    // The session and the main window, made on first use.
    bool EnsureDocument();
    // The platform's new-document command: a new document (made when there is none yet).
    bool NewDocumentCommand();

    AppPlatform platform;
    SettingsCache options;
    std::unique_ptr<Session> session;
    std::string tempDir;
    std::string currentDir;
    bool resourcesLoaded = false;
    bool frameCreated = false;
};

} // namespace kvalitor
