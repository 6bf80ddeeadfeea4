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
#include "core/commands/NavigationController.h"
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
#include "gui/ResourceIds.h"
#include "gui/SettingsSheet.h"
#include "gui/StyleDialog.h"
#include "platform/TextConversion.h"

namespace kvalitor {

AppWiring::AppWiring(AppMachine machine)
    : app(AppPlatform{machine.settings, shell, machine.clock, machine.instance, machine.desktop,
                      machine.resources, *this, machine.out}) {}

AppWiring::~AppWiring() {
    Unbind();
}

DocumentMode AppWiring::Mode() {
    ExamDocument* doc = Document();
    return doc ? doc->mode : DocumentMode::Idle;
}

void AppWiring::Unbind() {
    // The panes stop asking the document before it goes.
    if (frame) {
        frame->LeftPane()->Bind(nullptr);
        frame->LeftPane()->SetEditSink(nullptr);
        frame->RightPane()->Bind(nullptr);
    }
    if (navigation)
        navigation->edited = nullptr;
    history.Bind(nullptr);
    shell.refreshViews = nullptr;
    shell.refreshOtherViews = nullptr;
    shell.commitPane = nullptr;
    shell.printReportPage = nullptr;
}

bool AppWiring::Start(const StartContext& start) {
    return app.InitInstance(start);
}

int AppWiring::Finish() {
    Unbind();
    if (frame) {
        frame->SetCanClose(nullptr);
        frame->RightPane()->SetStyle(nullptr);
        frame->close();
    }
    helpKeys.reset();
    whatsThis.reset();
    help.reset();
    navigation.reset();
    return app.ExitInstance();
}

bool AppWiring::Create(Session& session) {
    frame = std::make_unique<MainFrame>();
    shell.SetFrame(frame.get());
    printing.SetFrame(frame.get());
    helpKeys = std::make_unique<HelpKeyFilter>(frame.get(),
                                               [this](QWidget* focus) { ShowHelpOver(focus); });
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
            return EditStyle(style, StyleEditMode::NewStyle, dialog, shown->Options(), shell);
        };
    navigation = std::make_unique<NavigationController>(session);
    frame->RightPane()->Bind(navigation.get());
    // Every change of the examiner's becomes undo history.
    history.Bind(&session);
    frame->LeftPane()->SetEditSink([this](QuestionEdit edit) { history.Record(std::move(edit)); });
    navigation->edited = [this](QuestionEdit edit) { history.Record(std::move(edit)); };
    QObject::connect(frame->LeftPane(), &QuestionPane::contextHelpRequested, frame.get(),
                     [this](int topic, const QPoint& at) { ShowContextHelp(topic, at); });
    QObject::connect(frame->RightPane(), &NavigationPane::contextHelpRequested, frame.get(),
                     [this](int topic, const QPoint& at) { ShowContextHelp(topic, at); });
    frame->RightPane()->SetStyle(&session.GetStyle());

    shell.refreshViews = [this] { RefreshAllViews(); };
    shell.refreshOtherViews = [this] { RefreshQuestionPane(); };
    shell.commitPane = [this] { return CommitQuestionPane(); };
    shell.printReportPage = [this] { PrintAfterAttempt(); };

    frame->SetCommandEnabled([this](int id) { return IsEnabled(id); });
    frame->SetCommandHandler([this](int id) { OnCommand(id); });
    frame->SetFilesDroppedHandler([this](const QStringList& paths) { OpenDropped(paths); });
    frame->SetCanClose([this] {
        Session* shown = GetSession();
        return !shown || CanCloseDocument(*shown);
    });
    return true;
}

void AppWiring::ShowMaximized() {
    if (!frame)
        return;
    // The views' first update, unless start-up has already refreshed them.
    if (!viewsShown && GetSession())
        GetSession()->RefreshViews();
    // Fill the screen even where no window manager honours the maximised state.
    if (const QScreen* screen = frame->screen())
        frame->setGeometry(screen->availableGeometry());
    frame->showMaximized();
    frame->repaint();
    frame->UpdateCommandStates();
}

void AppWiring::RefreshAllViews() {
    viewsShown = true;
    // The history belongs to the exam being edited: an attempt, its result or an idle document
    // end it.
    if (Mode() != DocumentMode::Modify)
        history.Clear();
    RefreshQuestionPane();
    if (navigation)
        navigation->RefreshPane();
    if (frame)
        frame->RightPane()->update();
}

void AppWiring::RefreshQuestionPane() {
    if (frame)
        frame->LeftPane()->Refresh();
}

bool AppWiring::CommitQuestionPane() {
    return frame && frame->LeftPane()->Commit();
}

bool AppWiring::IsEnabled(int commandId) {
    Session* session = GetSession();
    if (!session)
        return commandId == res::CmdAbout || commandId == res::CmdExit;
    DocumentState state = MakeDocumentState(*session);
    state.canUndo = history.CanUndo();
    state.canRedo = history.CanRedo();
    return IsCommandEnabled(commandId, state);
}

void AppWiring::ShowHelp(const QString& target) {
    if (!help)
        help = std::make_unique<HelpWindow>();
    help->ShowTarget(target);
}

void AppWiring::ShowFocusHelp() {
    QWidget* focus = QApplication::focusWidget();
    ShowHelp(HelpTargetOf(focus ? focus : frame.get(), Mode()));
}

void AppWiring::ShowHelpOver(QWidget* focus) {
    const QString target = HelpTargetOf(focus, Mode());
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
        ShowHelp(target);
        return;
    }
    auto* over = new HelpWindow(modal);
    over->setAttribute(Qt::WA_DeleteOnClose);
    over->ShowTarget(target);
}

void AppWiring::ShowContextHelp(int topic, const QPoint& globalPos) {
    if (!frame)
        return;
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
    QTimer::singleShot(0, frame.get(), [this] {
        if (Session* session = GetSession())
            printing.Print(*session);
    });
}

void AppWiring::EndHistory(Session& session) {
    // A document saved, made or opened starts a history of its own; a command refused or
    // cancelled (the document still modified) keeps the changes undoable.
    if (!session.Doc().IsModified())
        history.Clear();
}

void AppWiring::OnCommand(int commandId) {
    Session* session = GetSession();
    if (commandId == res::CmdAbout) {
        ShowAboutBox(frame.get());
        return;
    }
    if (commandId == res::CmdExit) {
        if (frame)
            frame->close();
        return;
    }
    if (!session)
        return;
    switch (commandId) {
    case res::CmdHelpFinder:
    case res::CmdDefaultHelp:
        ShowHelp(QString::fromLatin1(HelpContentsPage));
        return;
    case res::CmdHelp:
        ShowFocusHelp();
        return;
    case res::CmdContextHelp:
        if (!whatsThis)
            whatsThis = std::make_unique<WhatsThisMode>(
                [this](QWidget* clicked) { ShowHelp(HelpTargetOf(clicked, Mode())); });
        whatsThis->Enter();
        return;
    default:
        break;
    }
    switch (commandId) {
    case res::CmdNew:
        // The platform's new-document command updates the views once the pass is done.
        if (app.OnFileNew())
            session->RefreshViews();
        EndHistory(*session);
        break;
    case res::CmdOpen:
        OpenExam(*session);
        EndHistory(*session);
        break;
    case res::CmdSave:
        SaveExam(*session);
        EndHistory(*session);
        break;
    case res::CmdSaveAs:
        SaveExamAs(*session);
        EndHistory(*session);
        break;
    case res::CmdUndo:
        history.Undo();
        break;
    case res::CmdRedo:
        history.Redo();
        break;
    case res::CmdImport:
        ImportQuestions(*session, QtPictures());
        break;
    case res::CmdExportAiken:
        ExportQuestions(*session, InterchangeFormat::Aiken, QtPictures());
        break;
    case res::CmdExportGift:
        ExportQuestions(*session, InterchangeFormat::Gift, QtPictures());
        break;
    case res::CmdExportMoodle:
        ExportQuestions(*session, InterchangeFormat::MoodleXml, QtPictures());
        break;
    case res::CmdExam:
        StartExam(*session);
        break;
    case res::CmdJump:
        if (navigation)
            navigation->JumpCommand();
        break;
    case res::CmdTheEnd:
        TheEndCommand(*session);
        break;
    case res::CmdMistakes:
        MistakesCommand(*session);
        break;
    case res::CmdReport:
        ReportCommand(*session);
        break;
    case res::CmdPrint:
        printing.Print(*session);
        break;
    case res::CmdPrintPreview:
        printing.Preview(*session);
        break;
    case res::CmdSavePdf:
        printing.SaveAsPdf(*session);
        break;
    case res::CmdPrintPapers:
        if (IsCommandEnabled(cmd::FilePrintPapers, *session))
            PrintExamPapers(*session, frame.get(), shell,
                            QRandomGenerator::global()->bounded(100000u));
        break;
    case res::CmdRegistration:
        Registration(*session);
        break;
    case res::CmdSettings: {
        session->CommitPane();
        SettingsSheet sheet(*session, newStyleEditor, frame.get());
        sheet.exec();
        break;
    }
    case res::CmdOptions: {
        session->CommitPane();
        OptionsSheetWidget sheet(*session, newStyleEditor, nullptr, frame.get());
        sheet.exec();
        break;
    }
    case res::CmdResults:
        if (IsCommandEnabled(cmd::Results, *session))
            ShowResultsWindow(PathFromCore(ResultsFolderPath(*session)), frame.get(), shell);
        break;
    case res::CmdCurrentStyle: {
        GuiStyleDialogRunner dialog(shell, session->Doc().Codec(), frame.get());
        CurrentStyleCommand(*session, navigation.get(), dialog);
        break;
    }
    default:
        break;
    }
}

void AppWiring::OpenDropped(const QStringList& paths) {
    Session* session = GetSession();
    if (!session || paths.isEmpty())
        return;
    OpenDroppedFile(*session, PathToCore(paths.first()));
    EndHistory(*session);
    if (frame)
        frame->UpdateCommandStates();
}

} // namespace kvalitor
