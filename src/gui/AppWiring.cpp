/*
 * Joins core's Application to the Qt main window. The constructor binds every command id to a
 * closure in `handlers`. Create, as the AppFrame override, makes the MainFrame, binds the session
 * and its navigation to the two panes, and gives the frame callbacks that ask IsEnabled and run
 * OnCommand. Closures bound with BindOnDocument look up the session each time they run, so they do
 * nothing while there is none. Finish unbinds the panes and closes the frame before the help
 * windows go and the Application exits.
 */
#include "gui/AppWiring.h"

#include <QApplication>
#include <QMenu>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>

#include "core/commands/AttemptCommands.h"
#include "core/commands/CommandTable.h"
#include "core/commands/DocumentCommands.h"
#include "core/commands/DroppedFile.h"
#include "core/commands/ExamStart.h"
#include "core/commands/HelpTopics.h"
#include "core/commands/InterchangeCommands.h"
#include "core/commands/LiveScreen.h"
#include "core/commands/StyleCommands.h"
#include "core/exam/AdminLock.h"
#include "core/exam/Recovery.h"
#include "core/model/ExamDocument.h"
#include "core/report/ScoreReport.h"
#include "core/results/AttemptLog.h"
#include "core/session/Session.h"
#include "gui/AboutDialog.h"
#include "gui/ContextHelp.h"
#include "gui/HelpWindow.h"
#include "gui/ImageConversion.h"
#include "gui/MainFrame.h"
#include "gui/ModuleLoader.h"
#include "gui/NavigationPane.h"
#include "gui/OptionsSheetWidget.h"
#include "gui/PictureDialog.h"
#include "gui/QuestionPane.h"
#include "gui/SettingsSheet.h"
#include "gui/StyleDialog.h"
#include "platform/TextConversion.h"

namespace kvalitor {

// Printing is deferred through the wiring to a later pass of the event loop, not run inside the
// attempt's end.
void ProgramShell::PrintReportPage() {
    wiring.PrintAfterAttempt();
}

void ProgramShell::LaunchViewer(const std::string& path, ViewerKind kind) {
    // With a list given, the viewer is only recorded (1 for the text viewer, 2 otherwise) and
    // nothing is launched; without one the GuiShell launches it.
    if (viewersOpened)
        viewersOpened->emplace_back(path, kind == ViewerKind::TextViewer ? 1 : 2);
    else
        GuiShell::LaunchViewer(path, kind);
}

// `shell` is declared before `app`, so it is fully built before the platform is handed a reference
// to it. BindCommands runs here, so the handler map is full before Start.
AppWiring::AppWiring(AppMachine machine)
    : shell(*this, machine.viewersOpened),
      app(AppPlatform{machine.settings, shell, machine.clock, machine.instance, machine.desktop,
                      machine.resources, *this, machine.out}) {
    BindCommands();
}

AppWiring::~AppWiring() {
    // The panes are cleared before any member is destroyed, including the frame, which goes before
    // `app` in reverse declaration order.
    Unbind();
}

DocumentMode AppWiring::Mode() {
    ExamDocument* doc = Document();
    // Idle when no document exists yet or any more.
    return doc ? doc->mode : DocumentMode::Idle;
}

void AppWiring::Unbind() {
    // The panes stop asking the document before it goes.
    if (frame) {
        frame->LeftPane()->Bind(nullptr);
        frame->RightPane()->Bind(nullptr);
    }
}

bool AppWiring::Start(const StartContext& start) {
    return app.InitInstance(start);
}

int AppWiring::Finish() {
    Unbind();
    if (frame) {
        // The close check and the right pane's style are cleared first, so closing the frame
        // neither asks the session nor reads its style.
        frame->SetCanClose(nullptr);
        frame->RightPane()->SetStyle(nullptr);
        frame->close();
    }
    // Help windows and filters go before ExitInstance, whose result is the exit code.
    helpKeys.reset();
    whatsThis.reset();
    help.reset();
    return app.ExitInstance();
}

bool AppWiring::Create(Session& session) {
    // The frame must exist before the shell, the printers and the F1 filter are pointed at it.
    frame = std::make_unique<MainFrame>();
    shell.SetFrame(frame.get());
    printing.SetFrame(frame.get());
    helpKeys = std::make_unique<HelpKeyFilter>(frame.get(),
                                               [this](QWidget* focus) { ShowHelpOver(focus); });
    // The shell converts text with the document's own code page.
    shell.SetCodec(session.Doc().Codec());

    frame->LeftPane()->Bind(&session);
    frame->LeftPane()->SetPictureEditor([this](Picture& picture) {
        return PictureDialog::EditPicture(picture, shell, frame.get());
    });
    // The Style pages' "New": the style dialog over the sheet, then the new style's file.
    if (!newStyleEditor)
        newStyleEditor = [this](Style& style) {
            Session* shown = GetSession();
            if (!shown)
                return false;
            QWidget* over = QApplication::activeModalWidget();
            GuiStyleDialogRunner dialog(shell, shown->Doc().Codec(), over ? over : frame.get());
            return EditStyle(style, StyleEditMode::NewStyle, dialog, shown->Options(), shell,
                             shown->Doc().Codec());
        };
    // The right pane follows the navigation of this session's screen.
    frame->RightPane()->Bind(&ScreenOf(session).Navigation());
    QObject::connect(frame->LeftPane(), &QuestionPane::contextHelpRequested, frame.get(),
                     [this](int topic, const QPoint& at) { ShowContextHelp(topic, at); });
    QObject::connect(frame->RightPane(), &NavigationPane::contextHelpRequested, frame.get(),
                     [this](int topic, const QPoint& at) { ShowContextHelp(topic, at); });
    frame->RightPane()->SetStyle(&session.GetStyle());

    // The frame asks these for every menu, toolbar and key command; enabling and dispatch both go
    // back to this class.
    frame->SetCommandEnabled([this](int id) { return IsEnabled(id); });
    frame->SetCommandHandler([this](int id) { OnCommand(id); });
    frame->SetFilesDroppedHandler([this](const QStringList& paths) { OpenDropped(paths); });
    frame->SetLockWord([this] {
        Session* shown = GetSession();
        // Empty text when there is no session.
        return shown ? shell.Word(LockWord(shown->Doc())) : QString();
    });
    frame->SetCanClose([this] {
        Session* shown = GetSession();
        // With no session the window may always close; otherwise CanCloseDocument decides.
        return !shown || CanCloseDocument(*shown);
    });
    return true;
}

void AppWiring::ShowMaximized() {
    if (!frame)
        return;
    // The views' first update, unless start-up has already refreshed them.
    if (frame->LeftPane()->Rebuilds() == 0 && GetSession())
        GetSession()->RefreshViews();
    // Fill the screen even where no window manager honours the maximised state.
    if (const QScreen* screen = frame->screen())
        frame->setGeometry(screen->availableGeometry());
    frame->showMaximized();
    // The window is painted at once, before the command states are updated.
    frame->repaint();
    frame->UpdateCommandStates();
}

bool AppWiring::IsEnabled(int commandId) {
    Session* session = GetSession();
    // Without a session only About and Exit are enabled, matching the commands bound with plain
    // Bind.
    if (!session)
        return commandId == cmd::AppAbout || commandId == cmd::AppExit;
    DocumentState state = MakeDocumentState(*session);
    const EditHistory& history = ScreenOf(*session).History();
    // The undo and redo flags come from the screen's edit history, added to the document state
    // before the table decides.
    state.canUndo = history.CanUndo();
    state.canRedo = history.CanRedo();
    return IsCommandEnabled(commandId, state);
}

void AppWiring::ShowHelp(const QString& target) {
    // One help window is made on first use and reused after that.
    if (!help)
        help = std::make_unique<HelpWindow>();
    help->ShowTarget(target);
}

void AppWiring::ShowFocusHelp() {
    QWidget* focus = QApplication::focusWidget();
    // With no focused widget the frame's help is shown.
    ShowHelp(HelpTargetOf(focus ? focus : frame.get(), Mode()));
}

void AppWiring::ShowHelpOver(QWidget* focus) {
    const QString target = HelpTargetOf(focus, Mode());
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
        ShowHelp(target);
        return;
    }
    // Over a modal dialog each request makes a new help window owned by that dialog, deleted when
    // closed.
    auto* over = new HelpWindow(modal);
    over->setAttribute(Qt::WA_DeleteOnClose);
    over->ShowTarget(target);
}

void AppWiring::ShowContextHelp(int topic, const QPoint& globalPos) {
    if (!frame)
        return;
    // A menu is made per request and deletes itself when closed. popup does not block. The mode is
    // read only when the action fires.
    auto* menu = new QMenu(frame.get());
    menu->setObjectName(QStringLiteral("contextHelp"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* action = menu->addAction(QApplication::translate("MainFrame", "What's This?"));
    QObject::connect(action, &QAction::triggered, frame.get(), [this, topic] {
        ShowHelp(QString::fromStdString(HelpTopicTarget(topic, Mode())));
    });
    menu->popup(globalPos);
}

void AppWiring::PrintAfterAttempt() {
    if (!frame)
        return;
    // The zero-delay timer runs once the current event is done. The session is looked up again
    // when it fires, and the timer is dropped if the frame is gone.
    QTimer::singleShot(0, frame.get(), [this] {
        if (Session* session = GetSession())
            printing.Print(*session);
    });
}

void AppWiring::EndHistory(Session& session) {
    ScreenOf(session).History().EndUnlessModified();
}

void AppWiring::Bind(int commandId, std::function<void()> handler) {
    // Assignment replaces any earlier handler for the same id.
    handlers[commandId] = std::move(handler);
}

void AppWiring::BindOnDocument(int commandId, std::function<void(Session&)> handler) {
    // The session is looked up at each run, not at binding time.
    handlers[commandId] = [this, handler = std::move(handler)] {
        if (Session* session = GetSession())
            handler(*session);
    };
}

void AppWiring::BindCommands() {
    // Without a document only About and Exit run.
    Bind(cmd::AppAbout, [this] { ShowAboutBox(frame.get()); });
    Bind(cmd::AppExit, [this] {
        if (frame)
            frame->close();
    });
    // Help
    BindOnDocument(cmd::HelpFinder,
                   [this](Session&) { ShowHelp(QString::fromLatin1(HelpContentsPage)); });
    BindOnDocument(cmd::DefaultHelp,
                   [this](Session&) { ShowHelp(QString::fromLatin1(HelpContentsPage)); });
    BindOnDocument(cmd::Help, [this](Session&) { ShowFocusHelp(); });
    BindOnDocument(cmd::HelpContext, [this](Session&) {
        // Made on first use and kept for later requests.
        if (!whatsThis)
            whatsThis = std::make_unique<WhatsThisMode>(
                [this](QWidget* clicked) { ShowHelp(HelpTargetOf(clicked, Mode())); });
        whatsThis->Enter();
    });
    // File
    BindOnDocument(cmd::FileNew, [this](Session& session) {
        // The platform's new-document command updates the views once the pass is done.
        if (app.OnFileNew())
            session.RefreshViews();
        EndHistory(session);
    });
    BindOnDocument(cmd::FileOpen, [this](Session& session) {
        OpenExam(session);
        EndHistory(session);
    });
    BindOnDocument(cmd::FileSave, [this](Session& session) {
        SaveExam(session);
        EndHistory(session);
    });
    BindOnDocument(cmd::FileSaveAs, [this](Session& session) {
        SaveExamAs(session);
        EndHistory(session);
    });
    // Import and the three exports share the Qt picture conversion.
    BindOnDocument(cmd::FileImport,
                   [](Session& session) { ImportQuestions(session, QtPictures()); });
    BindOnDocument(cmd::FileExportAiken, [](Session& session) {
        ExportQuestions(session, InterchangeFormat::Aiken, QtPictures());
    });
    BindOnDocument(cmd::FileExportGift, [](Session& session) {
        ExportQuestions(session, InterchangeFormat::Gift, QtPictures());
    });
    BindOnDocument(cmd::FileExportMoodle, [](Session& session) {
        ExportQuestions(session, InterchangeFormat::MoodleXml, QtPictures());
    });
    BindOnDocument(cmd::FilePrint, [this](Session& session) { printing.Print(session); });
    BindOnDocument(cmd::FilePrintPreview, [this](Session& session) { printing.Preview(session); });
    BindOnDocument(cmd::FileSavePdf, [this](Session& session) { printing.SaveAsPdf(session); });
    // Print Setup is never available: the printer is chosen as the page prints.
    BindOnDocument(cmd::FilePrintSetup, [](Session&) {});
    BindOnDocument(cmd::FilePrintPapers, [this](Session& session) {
        // The enabling rule is checked again inside the handler. The last argument is a random
        // value from 0 to 99999.
        if (IsCommandEnabled(cmd::FilePrintPapers, session))
            PrintExamPapers(session, frame.get(), shell,
                            QRandomGenerator::global()->bounded(100000u));
    });
    // Edit
    BindOnDocument(cmd::EditUndo, [](Session& session) { ScreenOf(session).History().Undo(); });
    BindOnDocument(cmd::EditRedo, [](Session& session) { ScreenOf(session).History().Redo(); });
    // Exam
    BindOnDocument(cmd::Exam, [](Session& session) { StartExam(session); });
    BindOnDocument(cmd::Jump,
                   [](Session& session) { ScreenOf(session).Navigation().JumpCommand(); });
    BindOnDocument(cmd::TheEnd, [](Session& session) { TheEndCommand(session); });
    BindOnDocument(cmd::Mistakes, [](Session& session) { MistakesCommand(session); });
    BindOnDocument(cmd::Report, [](Session& session) { ReportCommand(session); });
    BindOnDocument(cmd::Settings, [this](Session& session) {
        // The pane is committed before the sheet opens, so the sheet works on the committed pane.
        session.CommitPane();
        SettingsSheet sheet(session, newStyleEditor, frame.get());
        sheet.exec();
    });
    // Tools
    BindOnDocument(cmd::Options, [this](Session& session) {
        session.CommitPane();
        OptionsSheetWidget sheet(session, newStyleEditor, nullptr, frame.get());
        sheet.exec();
    });
    BindOnDocument(cmd::CurrentStyle, [this](Session& session) {
        // The style dialog is parented to the frame and uses the document's code page.
        GuiStyleDialogRunner dialog(shell, session.Doc().Codec(), frame.get());
        CurrentStyleCommand(session, &ScreenOf(session).Navigation(), dialog);
    });
    BindOnDocument(cmd::Registration, [](Session& session) { Registration(session); });
    BindOnDocument(cmd::Results, [this](Session& session) {
        // Re-checks the rule, then opens the results folder converted to a Qt path.
        if (IsCommandEnabled(cmd::Results, session))
            ShowResultsWindow(PathFromCore(ResultsFolderPath(session)), frame.get(), shell);
    });
}

bool AppWiring::Handles(int commandId) const {
    // True only for ids bound in BindCommands.
    return handlers.contains(commandId);
}

void AppWiring::OnCommand(int commandId) {
    // An id with no handler is ignored.
    if (auto handler = handlers.find(commandId); handler != handlers.end())
        handler->second();
}

void AppWiring::OpenDropped(const QStringList& paths) {
    Session* session = GetSession();
    // Nothing happens without a session or with an empty list. Only the first path is opened, then
    // the command states are refreshed.
    if (!session || paths.isEmpty())
        return;
    OpenDroppedFile(*session, PathToCore(paths.first()));
    EndHistory(*session);
    if (frame)
        frame->UpdateCommandStates();
}

} // namespace kvalitor
