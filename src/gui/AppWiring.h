// The running desktop program: core's start-up sequence with the real main window, the document
// bound to both panes through the Shell of the windows, and every command of the menus, the
// toolbar and the keys bound to its handler, one statement per command (`BindCommands`), that
// calls core. Availability always comes from core's command table; this class decides nothing
// about the exam.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QPoint>
#include <QStringList>

#include "core/app/AppServices.h"
#include "core/app/Application.h"
#include "core/model/DocumentState.h"
#include "gui/GuiShell.h"
#include "gui/ReportPrinting.h"
#include "gui/SharedPages.h"

namespace kvalitor {

class MainFrame;
class HelpWindow;
class WhatsThisMode;
class HelpKeyFilter;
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
    // Files the program opens in a viewer are only listed here when set: the path, and 1 for
    // the text viewer or 2 for the file browser.
    std::vector<std::pair<std::string, int>>* viewersOpened = nullptr;
};

class AppWiring;

// The shell of the running program: the report page that ends an attempt goes to the
// program's printers once the attempt has ended.
class ProgramShell : public GuiShell {
public:
    ProgramShell(AppWiring& wiring, std::vector<std::pair<std::string, int>>* viewersOpened)
        : wiring(wiring), viewersOpened(viewersOpened) {}
    void PrintReportPage() override;
    void LaunchViewer(const std::string& path, ViewerKind kind) override;

private:
    AppWiring& wiring;
    std::vector<std::pair<std::string, int>>* viewersOpened;
};

class AppWiring : private AppFrame {
    friend class ProgramShell;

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
    Session* GetSession() { return app.GetSession(); }
    GuiShell& GetShell() { return shell; }
    // Where the report page goes: the printers are replaceable for tests.
    ReportPrinting& Printing() { return printing; }
    // The help window, once a help command has opened it; otherwise none.
    HelpWindow* Help() const { return help.get(); }
    // Opens the guide at `target` ("candidate.html#remember").
    void ShowHelp(const QString& target);
    // F1: the help of the control that has the focus, or of its window.
    void ShowFocusHelp();
    // F1 in another window or a dialog: the help of `focus`. Over a modal dialog the help opens
    // in a window of the dialog's own, which the dialog does not block.
    void ShowHelpOver(QWidget* focus);
    Application& App() { return app; }

    // The enabling rule of a command in the document's present state.
    bool IsEnabled(int commandId);
    // The handler of a command, as the frame calls it once the rule allows it.
    void OnCommand(int commandId);
    // Whether a handler is bound to the command.
    bool Handles(int commandId) const;
    // Files dropped on the window: the first one is opened as an exam.
    void OpenDropped(const QStringList& paths);

    // The style dialog that the Style pages' "New" opens: the program's own style dialog unless
    // another is set before the window is made.
    void SetNewStyleEditor(NewStyleEditor editor) { newStyleEditor = std::move(editor); }

private:
    // The panes and the shell stop asking the document.
    void Unbind();
    bool Create(Session& session) override;
    void ShowMaximized() override;

    // What each command of core's table does, bound once per command; the frame runs its own.
    void BindCommands();
    void Bind(int commandId, std::function<void()> handler);
    // A handler that runs only while there is a session (every command but About and Exit).
    void BindOnDocument(int commandId, std::function<void(Session&)> handler);

    // After Save, New and Open: the undo history ends once the document is unmodified.
    void EndHistory(Session& session);
    // The right button over a control of a pane: "What's This?" at the pointer, which opens the
    // control's topic.
    void ShowContextHelp(int topic, const QPoint& globalPos);
    // The end of an attempt prints once the attempt has ended: a printer, or its dialog, never
    // holds up the result and the score report.
    void PrintAfterAttempt();
    DocumentMode Mode();

    ProgramShell shell;
    Application app;
    std::unique_ptr<MainFrame> frame;
    ReportPrinting printing{shell};
    std::unique_ptr<HelpWindow> help;
    std::unique_ptr<WhatsThisMode> whatsThis;
    std::unique_ptr<HelpKeyFilter> helpKeys;
    NewStyleEditor newStyleEditor;
    std::map<int, std::function<void()>> handlers;
};

} // namespace kvalitor
