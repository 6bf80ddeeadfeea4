#include "gui/AppWiring.h"

#include <QApplication>
#include <QMenu>
#include <QScreen>

#include "core/commands/CommandTable.h"
#include "core/commands/DocumentCommands.h"
#include "core/commands/DroppedFile.h"
#include "core/commands/StyleCommands.h"
#include "core/exam/AdminLock.h"
#include "core/exam/Evaluation.h"
#include "core/exam/ExamStart.h"
#include "core/exam/NavigationController.h"
#include "core/exam/Recovery.h"
#include "core/model/ExamDocument.h"
#include "core/report/ScoreReport.h"
#include "gui/AboutDialog.h"
#include "gui/MainFrame.h"
#include "gui/NavigationPane.h"
#include "gui/OptionsSheetWidget.h"
#include "gui/PictureDialog.h"
#include "gui/QuestionPane.h"
#include "gui/ResourceIds.h"
#include "gui/SettingsSheet.h"
#include "gui/StyleDialog.h"
#include "platform/TextConversion.h"

namespace kvalitor {

namespace {

// The command's name as its menu line shows it, without the mnemonic and the keys.
QString CommandName(int commandId) {
    const CommandInfo* info = FindCommand(commandId);
    QString text = info ? QString::fromUtf8(info->menuText) : QString();
    text = text.section(QLatin1Char('\t'), 0, 0);
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QStringLiteral("...")))
        text.chop(3);
    return text.trimmed();
}

bool IsHelpCommand(int commandId) {
    switch (commandId) {
    case res::CmdHelpFinder:
    case res::CmdHelp:
    case res::CmdContextHelp:
    case res::CmdDefaultHelp:
        return true;
    default:
        return false;
    }
}

} // namespace

AppWiring::AppWiring(AppMachine machine)
    : app(AppPlatform{machine.settings, shell, machine.clock, machine.instance, machine.desktop,
                      machine.resources, *this, machine.out}) {}

AppWiring::~AppWiring() {
    Unbind();
}

void AppWiring::Unbind() {
    // The panes stop asking the document before it goes.
    if (frame) {
        frame->LeftPane()->Bind(nullptr);
        frame->RightPane()->Bind(nullptr);
    }
    shell.refreshViews = nullptr;
    shell.refreshOtherViews = nullptr;
    shell.commitPane = nullptr;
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
    navigation.reset();
    return app.ExitInstance();
}

bool AppWiring::Create(ExamDocument& doc) {
    frame = std::make_unique<MainFrame>();
    shell.SetFrame(frame.get());
    shell.SetCodec(doc.Codec());

    frame->LeftPane()->Bind(&doc);
    frame->LeftPane()->SetPictureEditor([this](Picture& picture) {
        return PictureDialog::EditPicture(picture, shell, frame.get());
    });
    // The Style pages' "New": the style dialog over the sheet, then the new style's file.
    if (!newStyleEditor)
        newStyleEditor = [this](Style& style) {
            ExamDocument* shown = Document();
            if (!shown)
                return false;
            QWidget* over = QApplication::activeModalWidget();
            GuiStyleDialogRunner dialog(shell, shown->Codec(), over ? over : frame.get());
            return EditStyle(style, StyleEditMode::NewStyle, dialog, shown->Options(), shell);
        };
    navigation = std::make_unique<NavigationController>(doc);
    frame->RightPane()->Bind(navigation.get());
    QObject::connect(frame->LeftPane(), &QuestionPane::contextHelpRequested, frame.get(),
                     [this](int topic, const QPoint& at) { ShowContextHelp(topic, at); });
    QObject::connect(frame->RightPane(), &NavigationPane::contextHelpRequested, frame.get(),
                     [this](int topic, const QPoint& at) { ShowContextHelp(topic, at); });
    frame->RightPane()->SetStyle(&doc.GetStyle());

    shell.refreshViews = [this] { RefreshAllViews(); };
    shell.refreshOtherViews = [this] { RefreshQuestionPane(); };
    shell.commitPane = [this] { return CommitQuestionPane(); };

    frame->SetCommandEnabled([this](int id) { return IsEnabled(id); });
    frame->SetCommandHandler([this](int id) { OnCommand(id); });
    frame->SetFilesDroppedHandler([this](const QStringList& paths) { OpenDropped(paths); });
    frame->SetCanClose([this] {
        ExamDocument* shown = Document();
        return !shown || CanCloseDocument(*shown);
    });
    return true;
}

void AppWiring::ShowMaximized() {
    if (!frame)
        return;
    // The views' first update, unless start-up has already refreshed them.
    if (!viewsShown && Document())
        Document()->RefreshViews();
    // Fill the screen even where no window manager honours the maximised state.
    if (const QScreen* screen = frame->screen())
        frame->setGeometry(screen->availableGeometry());
    frame->showMaximized();
    frame->repaint();
    frame->UpdateCommandStates();
}

void AppWiring::RefreshAllViews() {
    viewsShown = true;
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
    ExamDocument* doc = Document();
    if (!doc)
        return commandId == res::CmdAbout || commandId == res::CmdExit;
    return IsCommandEnabled(commandId, MakeDocumentState(*doc));
}

bool AppWiring::IsNotYetAvailable(int commandId) {
    switch (commandId) {
    case res::CmdPrint:
        return true;
    default:
        return false;
    }
}

void AppWiring::SayNotAvailable(const QString& what) {
    const QString text =
        QStringLiteral("%1 is not available in this version of Kvalitor.").arg(what);
    shell.ShowMessage(text, MessageButtons::Ok, MessageIcon::Information);
}

void AppWiring::SayNoHelpFile() {
    // The help file is not part of the program.
    shell.ShowMessage(QStringLiteral("No help file is installed with this copy of Kvalitor."),
                      MessageButtons::Ok, MessageIcon::Information, {});
}

void AppWiring::ShowContextHelp(int topic, const QPoint& globalPos) {
    // Whatever the topic, there is no help file to open it in.
    (void)topic;
    if (!frame)
        return;
    auto* menu = new QMenu(frame.get());
    menu->setObjectName(QStringLiteral("contextHelp"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* whatsThis = menu->addAction(QApplication::translate("MainFrame", "What's This?"));
    QObject::connect(whatsThis, &QAction::triggered, frame.get(), [this] { SayNoHelpFile(); });
    menu->popup(globalPos);
}

void AppWiring::OnCommand(int commandId) {
    ExamDocument* doc = Document();
    if (commandId == res::CmdAbout) {
        ShowAboutBox(frame.get());
        return;
    }
    if (commandId == res::CmdExit) {
        if (frame)
            frame->close();
        return;
    }
    if (!doc)
        return;
    if (IsHelpCommand(commandId)) {
        SayNoHelpFile();
        return;
    }
    if (IsNotYetAvailable(commandId)) {
        SayNotAvailable(CommandName(commandId));
        return;
    }
    switch (commandId) {
    case res::CmdNew:
        // The platform's new-document command updates the views once the pass is done.
        if (app.OnFileNew())
            doc->RefreshViews();
        break;
    case res::CmdOpen:
        OpenExam(*doc);
        break;
    case res::CmdSave:
        SaveExam(*doc);
        break;
    case res::CmdSaveAs:
        SaveExamAs(*doc);
        break;
    case res::CmdExam:
        StartExam(*doc);
        break;
    case res::CmdJump:
        if (navigation)
            navigation->JumpCommand();
        break;
    case res::CmdTheEnd:
        TheEndCommand(*doc);
        break;
    case res::CmdMistakes:
        MistakesCommand(*doc);
        break;
    case res::CmdReport:
        ReportCommand(*doc);
        break;
    case res::CmdRegistration:
        Registration(*doc);
        break;
    case res::CmdSettings: {
        doc->CommitPane();
        SettingsSheet sheet(*doc, newStyleEditor, frame.get());
        sheet.exec();
        break;
    }
    case res::CmdOptions: {
        doc->CommitPane();
        OptionsSheetWidget sheet(*doc, newStyleEditor, nullptr, frame.get());
        sheet.exec();
        break;
    }
    case res::CmdCurrentStyle: {
        GuiStyleDialogRunner dialog(shell, doc->Codec(), frame.get());
        CurrentStyleCommand(*doc, navigation.get(), dialog);
        break;
    }
    default:
        break;
    }
}

void AppWiring::OpenDropped(const QStringList& paths) {
    ExamDocument* doc = Document();
    if (!doc || paths.isEmpty())
        return;
    OpenDroppedFile(*doc, PathToCore(paths.first()));
    if (frame)
        frame->UpdateCommandStates();
}

} // namespace kvalitor
