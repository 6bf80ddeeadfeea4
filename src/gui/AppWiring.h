// The running desktop program: core's start-up sequence with the real main window, the document
// bound to both panes through the Shell of the windows, and every command of the menus, the
// toolbar and the accelerators routed to its handler in core. Availability always comes from
// core's enabling table; this class decides nothing about the exam.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include <QPoint>
#include <QStringList>

#include "core/app/AppServices.h"
#include "core/app/Application.h"
#include "gui/GuiShell.h"
#include "gui/SharedPages.h"

namespace kvalitor {

class MainFrame;
class NavigationController;
class Clock;
class SettingsBackend;

// The machine the program runs on. The program's entry gives the real ones; tests give
// settings in memory, a private instance socket and no desktop changes.
struct AppMachine {
    SettingsBackend& settings;
    InstanceGuard& instance;
    DesktopRegistrar& desktop;
    ResourceLibrary& resources;
    Clock& clock;
    std::ostream& out;
};

class AppWiring : private AppFrame {
public:
    explicit AppWiring(AppMachine machine);
    ~AppWiring() override;
    AppWiring(const AppWiring&) = delete;
    AppWiring& operator=(const AppWiring&) = delete;

    // The start-up sequence with the real window; false: the program ends at once.
    bool Start(const StartContext& start);
    // The end of the run, once the window has closed: the document goes, then the translation.
    // Returns the exit code.
    int Finish();

    MainFrame* Frame() const { return frame.get(); }
    ExamDocument* Document() { return app.Document(); }
    NavigationController* Navigation() const { return navigation.get(); }
    GuiShell& GetShell() { return shell; }
    Application& App() { return app; }

    // The enabling rule of a command in the document's present state.
    bool IsEnabled(int commandId);
    // The handler of a command, as the frame calls it once the rule allows it.
    void OnCommand(int commandId);
    // Files dropped on the window: the first one is opened as an exam.
    void OpenDropped(const QStringList& paths);

    // The style dialog that the Style pages' "New" opens: the program's own style dialog unless
    // another is set before the window is made.
    void SetNewStyleEditor(NewStyleEditor editor) { newStyleEditor = std::move(editor); }

    // The commands whose windows the program does not have yet; they say so when chosen.
    static bool IsNotYetAvailable(int commandId);

private:
    // The panes and the shell stop asking the document.
    void Unbind();
    bool Create(ExamDocument& doc) override;
    void ShowMaximized() override;

    void RefreshAllViews();
    void RefreshQuestionPane();
    bool CommitQuestionPane();
    void SayNotAvailable(const QString& what);
    void SayNoHelpFile();
    // The right button over a control of a pane: the help viewer's context menu at the pointer.
    void ShowContextHelp(int topic, const QPoint& globalPos);

    GuiShell shell;
    Application app;
    std::unique_ptr<NavigationController> navigation;
    std::unique_ptr<MainFrame> frame;
    bool viewsShown = false;
    NewStyleEditor newStyleEditor;
};

} // namespace kvalitor
