// The one session builder of the tests: settings in memory, a scripted shell, a fake clock and
// a core Session over them, in a folder of the test's own.
//
//   fakes::TestSession t;                 // the few settings a document reads, built-in look
//   fakes::TestSession t(Installed{});    // the program's settings and folders, as start-up
//                                         // makes them (InitSettings under the test's folder)
//   t.session->..., t.Doc()...            // started at once; Stop/Start/Crash restart it
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/model/ExamDocument.h"
#include "core/session/Session.h"
#include "core/settings/InitSettings.h"
#include "core/settings/SettingsBackend.h"
#include "core/settings/SettingsCache.h"
#include "fakes/FakeClock.h"
#include "fakes/ScriptedShell.h"
#include "fakes/TempFolder.h"

namespace kvalitor::fakes {

// The program's folders, named inside the test's folder: the home folder of the settings and
// the system's temporary folder (a trailing "/" is kept, as a system may give one). An empty
// home is the test's folder itself.
struct Installed {
    std::string home = "cur";
    std::string systemTemp = "systemp";
};

template <class ShellT = ScriptedShell> class TestSessionOf {
public:
    // The few settings a document reads: no administrator password, no saved state, the
    // built-in look. The document is cleared (ResetDefaults).
    TestSessionOf() {
        options = std::make_unique<SettingsCache>(backend);
        options->AddEntry("Start", "Password", ExamDocument::NullMarker);
        for (const char* entry : {"Document", "Exam", "Modify"})
            options->AddEntry("State", entry, ExamDocument::NullMarker);
        options->AddEntry("Style", "Style", ExamDocument::EmptyMarker);
        Start();
        session->ResetDefaults();
    }
    // The program's settings and folders (InitSettings); the document as the session leaves
    // it, before any new-document pass.
    explicit TestSessionOf(Installed layout) : folders(std::move(layout)) {
        std::filesystem::create_directories(Home());
        std::filesystem::create_directories(dir / folders->systemTemp);
        Start();
    }
    ~TestSessionOf() { Stop(); }
    TestSessionOf(const TestSessionOf&) = delete;
    TestSessionOf& operator=(const TestSessionOf&) = delete;

    // The program starts again on the same settings store: a new settings cache (installed:
    // InitSettings again) and a new session.
    Session& Start() {
        if (!options) {
            options = std::make_unique<SettingsCache>(backend);
            tempDir = InitSettings(*options, Home(), dir / folders->systemTemp);
        }
        session = std::make_unique<Session>(*options, shell, clock, tempDir);
        return *session;
    }
    // The program ends orderly: the session writes its exit state; the settings cache goes too
    // when installed (the next Start makes it again).
    void Stop() {
        session.reset();
        if (folders) {
            options.reset();
            tempDir.clear();
        }
    }
    // The program dies: its objects go, but nothing it would have written at exit is written.
    void Crash() {
        auto stored = backend.values;
        Stop();
        backend.values = stored;
    }

    // The home folder of the settings: the test's folder itself when named "".
    std::string Home() const { return folders->home.empty() ? dir.str() : dir / folders->home; }
    ExamDocument& Doc() { return session->Doc(); }
    SettingsCache& Options() { return *options; }
    std::string Setting(const std::string& section, const std::string& entry) const {
        return options->GetValue(section, entry);
    }

    std::optional<Installed> folders;
    TempFolder dir;
    MemorySettingsBackend backend;
    std::unique_ptr<SettingsCache> options;
    ShellT shell;
    FakeClock clock;
    // The system's temporary directory as start-up settled it (installed only).
    std::string tempDir;
    std::unique_ptr<Session> session;
};

using TestSession = TestSessionOf<>;

} // namespace kvalitor::fakes
