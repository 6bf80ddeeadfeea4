// A test-only program, never shipped: the desktop program on a scratch machine (settings in
// memory, no desktop changes, no translation) that brings up its windows one at a time for a
// screen reader's check over the accessibility bus. For each window it prints
//   window <accessible id of the window> <what the window is>
//   widget <accessible id> <objectName> <class>      one line for each widget of the window
//   ready
// and then waits for a line "next" on its standard input before it closes the window and goes
// on; "done" ends the run. The accessible ids are the numbers the bus carries at the end of the
// objects' paths, so the checker can name an offender by its objectName.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "core/commands/CommandTable.h"
#include "core/commands/PictureEditing.h"
#include "core/model/ExamDocument.h"
#include "core/session/Session.h"
#include "core/settings/SettingsBackend.h"
#include "core/settings/SettingsCache.h"
#include "core/shell/Clock.h"
#include "core/style/StyleDialogModel.h"
#include "fakes/MachineFakes.h"
#include "gui/AboutDialog.h"
#include "gui/AppWiring.h"
#include "gui/EditTextDialog.h"
#include "gui/FontDialog.h"
#include "gui/HelpWindow.h"
#include "gui/ImageConversion.h"
#include "gui/JumpDialog.h"
#include "gui/MainFrame.h"
#include "gui/ModalDriver.h"
#include "gui/NavigationPane.h"
#include "gui/PasswordDialog.h"
#include "gui/PictureDialog.h"
#include "gui/PropertySheet.h"
#include "gui/QuestionPane.h"
#include "gui/ReportPrinting.h"
#include "gui/ReportViewer.h"
#include "gui/ResourceIds.h"
#include "gui/ResultsWindow.h"
#include "gui/SelectExamDialog.h"
#include "gui/SelectQuestionsDialog.h"
#include "gui/StyleDialog.h"
#include "gui/TextStatic.h"
#include "platform/TextConversion.h"

namespace {

using namespace kvalitor;

// The checker's "next" lines, handed from the reading thread to the program's thread.
class Checker {
public:
    Checker() {
        std::thread([this] {
            std::string line;
            while (std::getline(std::cin, line))
                if (line == "next")
                    QMetaObject::invokeMethod(
                        qApp, [this] { ++goes; }, Qt::QueuedConnection);
            // The checker is gone: nobody is left to look at the windows.
            QMetaObject::invokeMethod(
                qApp, [] { std::_Exit(3); }, Qt::QueuedConnection);
        }).detach();
    }

    // Shows `window` to the checker and comes back when it is done with it. The program runs
    // meanwhile, so that it can answer the bus.
    void Present(const QString& what, QWidget* window) {
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        if (!window || !window->isVisible()) {
            std::cout << "missing " << what.toStdString() << std::endl;
            return;
        }
        std::cout << "window " << IdOf(window) << ' ' << what.toStdString() << '\n';
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        for (QWidget* widget : widgets)
            if (const unsigned id = IdOf(widget))
                std::cout << "widget " << id << ' '
                          << (widget->objectName().isEmpty() ? std::string("-")
                                                             : widget->objectName().toStdString())
                          << ' ' << widget->metaObject()->className() << '\n';
        std::cout << "ready" << std::endl;
        QEventLoop wait;
        while (goes == 0)
            wait.processEvents(QEventLoop::WaitForMoreEvents);
        --goes;
    }

private:
    static unsigned IdOf(QWidget* widget) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        return face ? QAccessible::uniqueId(face) : 0;
    }

    int goes = 0;
};

void Click(QWidget* root, int id) {
    if (auto* button = res::FindById<QAbstractButton>(root, id))
        button->click();
}

// Every page of a tabbed window, one after the other.
void PresentPages(Checker& checker, const QString& what, QWidget* window) {
    auto* tabs = window->findChild<QTabWidget*>();
    if (!tabs) {
        checker.Present(what, window);
        return;
    }
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        checker.Present(what + QStringLiteral(", page ") + tabs->tabText(page).remove(u'&'),
                        window);
    }
}

// A modal window that `command` opens, each of its pages, then closed without a change.
void PresentModal(Checker& checker, MainFrame& frame, int command, const QString& what) {
    testing::WhenModal([&checker, what](QWidget* modal) {
        PresentPages(checker, what, modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
    frame.RunCommand(command);
}

template <typename Window> void PresentOwn(Checker& checker, Window& window, const QString& what) {
    window.show();
    PresentPages(checker, what, &window);
    window.close();
}

void FillExam(Session& session) {
    const char* const texts[][4] = {
        {"Which unit measures electric resistance?", "Volt", "Ohm", ""},
        {"Which of these is a vector quantity?", "Mass", "Velocity", "Energy"}};
    ExamDocument& doc = session.Doc();
    doc.questions.clear();
    for (const auto& q : texts) {
        Question* question = doc.AddQuestion();
        question->SetText(q[0]);
        for (int k = 1; k < 4 && *q[k]; ++k) {
            question->AddAnswer();
            question->SetAnswerText(q[k], k - 1);
        }
        question->SetAnswerTrue(1, 1);
    }
    session.SetExamName("Physics");
    doc.currentQuestion = 0;
    doc.SetModifiedFlag(true);
    session.RefreshViews();
}

void Tour(Checker& checker, AppWiring& program) {
    MainFrame& frame = *program.Frame();
    Session& session = *program.GetSession();
    checker.Present(QStringLiteral("main window"), &frame);

    // The examiner's views and windows.
    frame.RunCommand(cmd::FileNew);
    FillExam(session);
    checker.Present(QStringLiteral("main window, editing"), &frame);
    if (auto* text = res::FindById<TextStatic>(frame.LeftPane()->Canvas(), res::CtlQuestionText))
        emit text->clicked();
    EditTextDialog* editor = frame.LeftPane()->TextEditor();
    checker.Present(QStringLiteral("text editor"), editor);
    if (editor)
        editor->EndEdit();
    PresentModal(checker, frame, cmd::Settings, QStringLiteral("settings sheet"));
    PresentModal(checker, frame, cmd::Options, QStringLiteral("options sheet"));

    Picture picture;
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    PictureEditing(picture, session.GetShell()).Paste(*FromQImage(image));
    PictureDialog pictureDialog(picture, session.GetShell(), &frame);
    PresentOwn(checker, pictureDialog, QStringLiteral("picture dialog"));
    StyleDialogModel styleModel(session.GetStyle());
    StyleDialog styleDialog(styleModel, session.GetShell(), session.Doc().Codec(), &frame);
    PresentOwn(checker, styleDialog, QStringLiteral("style dialog"));
    FontDialog fontDialog(FontChoice{}, &frame);
    PresentOwn(checker, fontDialog, QStringLiteral("font dialog"));
    SelectQuestionsDialog selectQuestions(&frame);
    PresentOwn(checker, selectQuestions, QStringLiteral("question selection dialog"));
    PasswordDialog password(&frame);
    PresentOwn(checker, password, QStringLiteral("password dialog"));
    AboutDialog about(&frame);
    PresentOwn(checker, about, QStringLiteral("about dialog"));

    // The candidate's.
    const std::string examDir = session.Options().GetValue("Paths", "Exam");
    if (!session.OnSaveDocument(examDir + "/physics.exm"))
        std::cout << "missing the saved exam" << std::endl;
    testing::WhenModal([&checker](QWidget* modal) {
        auto* dialog = qobject_cast<SelectExamDialog*>(modal);
        if (!dialog) {
            checker.Present(QStringLiteral("candidate details"), nullptr);
            modal->close();
            return;
        }
        for (int row = 0; row < dialog->RowCount(); ++row)
            if (dialog->RowFileName(row) == QStringLiteral("physics.exm"))
                dialog->SelectRow(row);
        dialog->SetCandidate(QStringLiteral("Anna"), QStringLiteral("Lind"),
                             QStringLiteral("Group 7"), QStringLiteral("5550123"));
        checker.Present(QStringLiteral("candidate details"), dialog);
        Click(dialog, res::IdOk);
    });
    frame.RunCommand(cmd::Exam);
    Click(frame.LeftPane()->Canvas(), res::RowMarkBase + 1);
    checker.Present(QStringLiteral("main window, attempt"), &frame);

    testing::WhenModal([&checker](QWidget* modal) {
        auto* dialog = qobject_cast<JumpDialog*>(modal);
        if (dialog)
            dialog->SetView(JumpDialog::LargeIcons);
        checker.Present(QStringLiteral("jump dialog, icons"), dialog);
        if (dialog)
            dialog->SetView(JumpDialog::Details);
        checker.Present(QStringLiteral("jump dialog, details"), dialog);
        modal->close();
    });
    frame.RunCommand(cmd::Jump);

    // The end, confirmed.
    testing::WhenModal([](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            box->button(QMessageBox::Yes)->click();
        else
            modal->close();
    });
    frame.RunCommand(cmd::TheEnd);
    checker.Present(QStringLiteral("main window, result"), &frame);
    frame.RunCommand(cmd::Mistakes);
    checker.Present(QStringLiteral("main window, mistakes"), &frame);
    frame.RunCommand(cmd::Report);
    auto* viewer = frame.findChild<ReportViewer*>();
    checker.Present(QStringLiteral("report viewer"), viewer);
    if (viewer)
        viewer->close();
    PresentModal(checker, frame, cmd::Results, QStringLiteral("results window"));
    program.ShowHelp(QStringLiteral("candidate.html#remember"));
    checker.Present(QStringLiteral("help window"), program.Help());
}

} // namespace

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Dravelin Kvalitor"));
    QApplication::setApplicationName(QStringLiteral("Kvalitor"));
    QTemporaryDir scratch;
    QDir(scratch.path()).mkpath(QStringLiteral("cur"));
    QDir(scratch.path()).mkpath(QStringLiteral("systemp"));
    QDir::setCurrent(scratch.filePath(QStringLiteral("cur")));

    MemorySettingsBackend settings;
    testing::OnlyCopy instance{"kvalitor-accessibility"};
    testing::NoDesktop desktop;
    testing::NoTranslation translation;
    SystemClock clock;
    // What the program prints for itself stays out of the checker's lines.
    std::ostringstream programOut;
    AppWiring program(AppMachine{settings, instance, desktop, translation, clock, programOut});
    StartContext start;
    start.currentDir = PathToCore(QDir::currentPath());
    start.systemTempDir = PathToCore(scratch.filePath(QStringLiteral("systemp")));
    if (!program.Start(start)) {
        std::cout << "not started" << std::endl;
        return program.Finish();
    }
    // A machine without printers, whose print dialog is cancelled: the attempt's end prints.
    program.Printing().defaultPrinterName = [] { return QString(); };
    program.Printing().askPrinter = [](QPrinter&) { return false; };
    Checker checker;
    QTimer::singleShot(0, program.Frame(), [&checker, &program] {
        Tour(checker, program);
        std::cout << "done" << std::endl;
        QApplication::exit(0);
    });
    const int code = QApplication::exec();
    const int exitCode = program.Finish();
    return code != 0 ? code : exitCode;
}
