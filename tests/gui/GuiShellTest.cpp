/*
 * Tests GuiShell, the Qt side of the shell that core talks to. It covers message boxes and the
 * answers they return, texts built from core message ids with code-page or UTF-8 arguments, the
 * status word and progress bar reaching a MainFrame, and the wait-cursor count. It also covers the
 * file, password, select-exam, select-questions and jump dialogs, the report viewer, viewer
 * launches that fail, and import and export summaries. Each test registers a WhenModal handler
 * before calling the shell method that opens a modal window, because that call blocks until the
 * window closes; the handler records or fills the window and closes it, and the test then checks
 * what the shell returned. Each slot builds its own GuiShell.
 */
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <sys/stat.h>

#include "ModalDriver.h"
#include "core/exam/JumpList.h"
#include "core/exam/SelectExam.h"
#include "core/model/DocumentState.h"
#include "core/settings/SettingsBackend.h"
#include "core/settings/SettingsCache.h"
#include "core/shell/StatusProgress.h"
#include "gui/FileDialog.h"
#include "gui/GuiShell.h"
#include "gui/JumpDialog.h"
#include "gui/MainFrame.h"
#include "gui/PasswordDialog.h"
#include "gui/ReportViewer.h"
#include "gui/ResourceIds.h"
#include "gui/SelectExamDialog.h"
#include "gui/SelectQuestionsDialog.h"
#include "platform/TextConversion.h"

using namespace kvalitor;
using kvalitor::testing::WhenModal;

// These declarations let QTest::addColumn and QFETCH carry the enum types in data rows.
Q_DECLARE_METATYPE(kvalitor::MessageButtons)
Q_DECLARE_METATYPE(kvalitor::MessageAnswer)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

class GuiShellTest : public QObject {
    Q_OBJECT

private slots:
    void messageBoxes_data();
    void messageBoxes();
    void captionIsTheProgramsUnlessGiven();
    void textsFromCore_data();
    void textsFromCore();
    void statusWordAndProgressReachTheFrame();
    void waitCursorIsBalanced();
    void nameFilters_data();
    void nameFilters();
    void fileDialogTakesAndGivesTheFilterIndex();
    void cancelledFileDialogGivesNothing();
    void passwordComesBackInTheCodePage();
    void selectExamAsksCoreOnOk();
    void selectQuestionsCancelled();
    void jumpGivesBackRowAndView();
    void reportViewerDecodesTheExamsCodePage();
    void aViewerThatCannotStartIsReportedWithTheFile();
    void importSummaryCountsAndGivesTheReasons();
};

namespace {

// Filled by the handler before it presses a button, so the test can read what the box showed after
// the shell call returns.
struct SeenBox {
    QString text;
    QString caption;
    QMessageBox::StandardButtons buttons;
};

// Answers the next message box with `press` (Escape when NoButton) and records what it showed.
void Answer(SeenBox& seen, QMessageBox::StandardButton press) {
    // The handler is queued for the next modal window. QVERIFY inside it fails the test if that
    // window is not a message box.
    WhenModal([&seen, press](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        seen = {box->text(), box->windowTitle(), box->standardButtons()};
        if (press == QMessageBox::NoButton)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(press)->click();
    });
}

} // namespace

void GuiShellTest::messageBoxes_data() {
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<QMessageBox::StandardButton>("press");
    QTest::addColumn<MessageAnswer>("answer");
    using B = QMessageBox::StandardButton;
    // Rows that press Escape show how the shell maps it: with Ok alone it gives Ok, with Yes/No it
    // gives No, and with Yes/No/Cancel it gives Cancel.
    QTest::newRow("ok") << MessageButtons::Ok << B::Ok << MessageAnswer::Ok;
    QTest::newRow("ok, escape") << MessageButtons::Ok << B::NoButton << MessageAnswer::Ok;
    QTest::newRow("yes") << MessageButtons::YesNo << B::Yes << MessageAnswer::Yes;
    QTest::newRow("no") << MessageButtons::YesNo << B::No << MessageAnswer::No;
    QTest::newRow("yes/no, escape") << MessageButtons::YesNo << B::NoButton << MessageAnswer::No;
    QTest::newRow("cancel of three")
        << MessageButtons::YesNoCancel << B::Cancel << MessageAnswer::Cancel;
    QTest::newRow("three, escape")
        << MessageButtons::YesNoCancel << B::NoButton << MessageAnswer::Cancel;
    QTest::newRow("ok of two") << MessageButtons::OkCancel << B::Ok << MessageAnswer::Ok;
}

void GuiShellTest::messageBoxes() {
    QFETCH(MessageButtons, buttons);
    QFETCH(QMessageBox::StandardButton, press);
    QFETCH(MessageAnswer, answer);
    // The frame is passed to the shell so that its boxes have a parent window.
    MainFrame frame;
    GuiShell shell(&frame);
    SeenBox seen;
    Answer(seen, press);
    const MessageAnswer got =
        shell.Message(MessageId::SaveCurrentExam, {}, buttons, MessageIcon::Question, {});
    QCOMPARE(got, answer);
    QCOMPARE(seen.text, QStringLiteral("Save current exam?"));
    // ButtonsOf is the mapping from MessageButtons to QMessageBox buttons, so the buttons shown
    // must equal its result.
    QCOMPARE(seen.buttons, GuiShell::ButtonsOf(buttons));
}

void GuiShellTest::captionIsTheProgramsUnlessGiven() {
    GuiShell shell;
    SeenBox seen;
    Answer(seen, QMessageBox::Ok);
    // An empty caption id gives the program's name as caption; passing MessageId::ErrorCaption
    // gives "Error".
    shell.Message(MessageId::ExamCannotRun, {}, MessageButtons::Ok, MessageIcon::None, {});
    QCOMPARE(seen.caption, QStringLiteral("Kvalitor"));
    QCOMPARE(seen.text, QStringLiteral("Exam cannot run. It has less two qustions!"));
    Answer(seen, QMessageBox::Ok);
    shell.Message(MessageId::ErrorAtCreateFile, {}, MessageButtons::Ok, MessageIcon::Error,
                  MessageId::ErrorCaption);
    QCOMPARE(seen.caption, QStringLiteral("Error"));
}

void GuiShellTest::textsFromCore_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("examText");
    QTest::addColumn<QString>("shown");
    // A style named in Windows-1251 bytes.
    QTest::newRow("code page") << QByteArray("\xC1\xF3\xE4\xE5\xF2") << true
                               << QString::fromUtf8("File not found. Будет");
    // Exam text whose bytes happen to be valid UTF-8 too ("«" there) is still the exam's.
    QTest::newRow("code page, UTF-8 alike")
        << QByteArray("\xC2\xAB") << true << QString::fromUtf8("File not found. В«");
    QTest::newRow("ascii") << QByteArray("/tmp/a.exm") << false
                           << QStringLiteral("File not found. /tmp/a.exm");
    QTest::newRow("utf-8 path") << QByteArray("/tmp/\xD1\x84.exm") << false
                                << QString::fromUtf8("File not found. /tmp/ф.exm");
    // A value that looks like a placeholder is not filled again.
    QTest::newRow("percent") << QByteArray("%1%2") << false
                             << QStringLiteral("File not found. %1%2");
}

void GuiShellTest::textsFromCore() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, examText);
    QFETCH(QString, shown);
    GuiShell shell;
    // Wrapping the bytes in ExamText marks them as exam text, decoded from the exam's code page
    // even when they are also valid UTF-8. A plain std::string is taken as a UTF-8 path.
    const MessageArg arg =
        examText ? MessageArg(ExamText{bytes.toStdString()}) : MessageArg(bytes.toStdString());
    // Word fills the argument into the FileNotFoundNamed text, which begins "File not found. ".
    QCOMPARE(shell.Word(MessageId::FileNotFoundNamed, {arg}), shown);
}

void GuiShellTest::statusWordAndProgressReachTheFrame() {
    MainFrame frame;
    // The frame is shown and exposed, so the bar's isVisible reports what is really on screen.
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    GuiShell shell(&frame);
    // A count of 3 gives a bar with maximum 2: positions 0, 1 and 2, so one step reaches value 1.
    // Pane 103 shows the status word during the progress and the mode word after it.
    BeginStatusProgress(shell, 3, MessageId::StatusLoad);
    QCOMPARE(frame.StatusPane(103)->text(), QStringLiteral("Load"));
    auto* bar = res::FindById<QProgressBar>(&frame, 35000);
    QVERIFY(bar && bar->isVisible());
    QCOMPARE(bar->maximum(), 2);
    StepStatusProgress(shell);
    QCOMPARE(bar->value(), 1);
    EndStatusProgress(shell, ModeWord(DocumentMode::Modify));
    QCOMPARE(frame.StatusPane(103)->text(), QStringLiteral("Modify"));
    // EndStatusProgress removes the bar from the frame, so the lookup by id 35000 finds nothing.
    QVERIFY(!res::FindById<QProgressBar>(&frame, 35000));

    // The title is exam text in the code page.
    shell.TitleChanged("\xD4\xE8\xE7\xE8\xEA\xE0");
    QCOMPARE(frame.windowTitle(), QString::fromUtf8("Kvalitor - Физика"));
}

void GuiShellTest::waitCursorIsBalanced() {
    // The test needs an empty override-cursor stack to start from. The cross cursor pushed here
    // belongs to the test, not to the shell.
    QVERIFY(!QApplication::overrideCursor());
    QApplication::setOverrideCursor(Qt::CrossCursor); // someone else's
    {
        GuiShell shell;
        // Two begins and three ends. The shell counts its own pushes, so the third end pops
        // nothing and the cross cursor stays on the stack; the test pops that cursor itself at the
        // end, so later tests start clean.
        shell.BeginWaitCursor();
        shell.BeginWaitCursor();
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        shell.EndWaitCursor();
        shell.EndWaitCursor();
        shell.EndWaitCursor(); // unmatched: must leave the other cursor alone
    }
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QApplication::restoreOverrideCursor();
}

void GuiShellTest::nameFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("filters");
    // The filter string holds description|pattern pairs ending in "||". Each pair becomes
    // "description (patterns)", with ';' between patterns turned into a space; an empty string
    // gives no filters.
    QTest::newRow("exams") << QStringLiteral("*.exm|*.exm|*.txt|*.txt|*.html|*.html||")
                           << QStringList{QStringLiteral("*.exm (*.exm)"),
                                          QStringLiteral("*.txt (*.txt)"),
                                          QStringLiteral("*.html (*.html)")};
    QTest::newRow("pictures") << QStringLiteral("*.bmp|*.bmp||")
                              << QStringList{QStringLiteral("*.bmp (*.bmp)")};
    QTest::newRow("described") << QStringLiteral("Styles|*.stl;*.STL||")
                               << QStringList{QStringLiteral("Styles (*.stl *.STL)")};
    QTest::newRow("empty") << QString() << QStringList{};
}

void GuiShellTest::nameFilters() {
    QFETCH(QString, filter);
    QFETCH(QStringList, filters);
    QCOMPARE(FileDialog::NameFilters(filter.toStdString()), filters);
}

void GuiShellTest::fileDialogTakesAndGivesTheFilterIndex() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    GuiShell shell;
    FileRequest request;
    request.saving = true;
    request.filter = "*.exm|*.exm|*.txt|*.txt|*.html|*.html||";
    // filterIndex counts from 1: index 2 shows the second filter, *.txt, and picking the third,
    // *.html, comes back as 3.
    request.filterIndex = 2;
    request.initialDir = PathToCore(dir.path());
    request.confirmOverwrite = true;
    QString shownFilter;
    bool confirmsOverwrite = false;
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<FileDialog*>(w);
        QVERIFY(dialog);
        shownFilter = dialog->selectedNameFilter();
        confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        // Canonical paths are compared, so a temporary folder reached through a symbolic link
        // still matches.
        QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        dialog->selectNameFilter(QStringLiteral("*.html (*.html)"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(QStringLiteral("export.html"));
        // The static_cast reaches QDialog::accept, the way the dialog's OK button closes it.
        static_cast<QDialog*>(dialog)->accept();
    });
    const auto choice = shell.ChooseFile(request);
    QCOMPARE(shownFilter, QStringLiteral("*.txt (*.txt)"));
    QVERIFY(confirmsOverwrite);
    QVERIFY(choice.has_value());
    QCOMPARE(choice->filterIndex, 3);
    QCOMPARE(choice->fileName, std::string("export.html"));
    QCOMPARE(QFileInfo(PathFromCore(choice->path)).absoluteDir().canonicalPath(),
             QDir(dir.path()).canonicalPath());
}

void GuiShellTest::cancelledFileDialogGivesNothing() {
    GuiShell shell;
    FileRequest request;
    request.filter = "*.bmp|*.bmp||";
    // A rejected dialog makes ChooseFile return an empty optional.
    WhenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    QVERIFY(!shell.ChooseFile(request).has_value());
}

void GuiShellTest::passwordComesBackInTheCodePage() {
    GuiShell shell;
    WhenModal([](QWidget* w) {
        auto* dialog = qobject_cast<PasswordDialog*>(w);
        QVERIFY(dialog);
        // The password is typed as Unicode and comes back as code-page bytes in entry->text;
        // ticking the lock box sets lockTicked.
        dialog->SetText(QString::fromUtf8("Ключ"));
        res::FindById<QCheckBox>(dialog, res::CtlPasswordLock)->click();
        dialog->accept();
    });
    const auto entry = shell.AskPassword();
    QVERIFY(entry.has_value());
    QCOMPARE(entry->text, std::string("\xCA\xEB\xFE\xF7"));
    QVERIFY(entry->lockTicked);

    // Escape closes the password dialog, and AskPassword then returns an empty optional.
    WhenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    QVERIFY(!shell.AskPassword().has_value());
}

void GuiShellTest::selectExamAsksCoreOnOk() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    {
        // Two files are written: a zero-byte file, which the dialog does not list, and b.exm with
        // header bytes. Only b.exm must appear, so RowCount is 1.
        QFile empty(dir.filePath(QStringLiteral("empty.exm"))); // a zero-byte file is not listed
        QVERIFY(empty.open(QIODevice::WriteOnly));
        QFile exam(dir.filePath(QStringLiteral("b.exm")));
        QVERIFY(exam.open(QIODevice::WriteOnly));
        exam.write(QByteArray("\x02P1\x06\xD4\xE8\xE7\xE8\xEA\xE0", 10));
    }
    MemorySettingsBackend backend;
    SettingsCache options(backend);
    // The select-exam model reads its exam folder from the "Paths"/"Exam" entry, here the
    // temporary folder.
    options.AddEntry("Paths", "Exam", PathToCore(dir.path()));
    SelectExamModel model(options);
    model.Initialise();
    model.candidate = {"Ann", "Lee", "7b", ""};

    GuiShell shell;
    QStringList messages;
    WhenModal([&messages](QWidget* w) {
        auto* dialog = qobject_cast<SelectExamDialog*>(w);
        QVERIFY(dialog);
        QCOMPARE(dialog->RowCount(), 1);
        QCOMPARE(dialog->List()->topLevelItem(0)->text(2), QStringLiteral("b.exm"));
        QCOMPARE(dialog->FirstName(), QStringLiteral("Ann"));
        // OK without a selection: core's message, and the dialog stays.
        WhenModal([&messages](QWidget* box) {
            messages << qobject_cast<QMessageBox*>(box)->text();
            qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
        });
        res::FindById<QPushButton>(dialog, res::IdOk)->click();
        QVERIFY(dialog->isVisible());
        dialog->SelectRow(0);
        res::FindById<QLineEdit>(dialog, res::CtlPhone)->setText(QStringLiteral("1234567"));
        // The second OK, with a row selected and a phone typed, closes the dialog. SelectExam
        // returns true, fills selectedPath, copies the phone back and keeps the last name it
        // started with.
        res::FindById<QPushButton>(dialog, res::IdOk)->click();
    });
    QVERIFY(shell.SelectExam(model));
    QCOMPARE(messages, QStringList{QStringLiteral("You should select exam.")});
    QCOMPARE(QFileInfo(PathFromCore(model.selectedPath)).fileName(), QStringLiteral("b.exm"));
    QCOMPARE(model.candidate.phone, std::string("1234567"));
    QCOMPARE(model.candidate.lastName, std::string("Lee"));
}

void GuiShellTest::selectQuestionsCancelled() {
    GuiShell shell;
    WhenModal([](QWidget* w) {
        QVERIFY(qobject_cast<SelectQuestionsDialog*>(w));
        res::FindById<QPushButton>(w, res::IdCancel)->click();
    });
    // Cancel gives an empty optional. OK with the dialog's defaults chooses all questions,
    // includes answers and does not mark true answers.
    QVERIFY(!shell.SelectQuestions().has_value());
    WhenModal([](QWidget* w) { res::FindById<QPushButton>(w, res::IdOk)->click(); });
    const auto choice = shell.SelectQuestions();
    QVERIFY(choice.has_value());
    QVERIFY(choice->allQuestions && choice->includeAnswers && !choice->markTrueAnswers);
}

void GuiShellTest::jumpGivesBackRowAndView() {
    JumpList list;
    list.jumpView = JumpDetails;
    for (int i = 0; i < 3; ++i)
        list.rows.push_back(
            {JumpAnswered, "  Question: " + std::to_string(i + 1), "Answered", "Single", "4", "0"});
    GuiShell shell;
    WhenModal([](QWidget* w) {
        auto* dialog = qobject_cast<JumpDialog*>(w);
        QVERIFY(dialog);
        QCOMPARE(dialog->CurrentView(), int(JumpDialog::Details));
        QCOMPARE(dialog->RowCount(), 3);
        auto* views = res::FindById<QComboBox>(dialog, res::CtlJumpView);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand for the dialog
        // to switch views.
        views->setCurrentIndex(0);
        emit views->activated(0);
        dialog->SelectRow(1);
        res::FindById<QPushButton>(dialog, res::IdOk)->click();
    });
    // ChooseJumpRow returns the selected row, 1, and writes the chosen view back into
    // list.jumpView: index 0 gives JumpLargeIcons.
    QCOMPARE(shell.ChooseJumpRow(list), 1);
    QCOMPARE(list.jumpView, int(JumpLargeIcons));
}

void GuiShellTest::reportViewerDecodesTheExamsCodePage() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = PathToCore(dir.filePath(QStringLiteral("Petrov.txt")));
    // "Candidate: Иван Петров" as the report file holds it: Windows-1251, CR LF line ends.
    QFile file(PathFromCore(path));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The bytes are written as the report file holds them, so the viewer's decoding is tested, not
    // Qt's.
    file.write("Candidate: \xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2 \r\nGroup: 7\xC0 \r\n");
    file.close();

    std::vector<std::string> opened;
    ReportViewer viewer(path, TextCodec(), nullptr,
                        [&opened](const std::string& p) { opened.push_back(p); });
    // The viewers live on the stack, so delete-on-close is turned off; otherwise a close would
    // delete them.
    viewer.setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(viewer.Loaded());
    // The text is decoded with TextCodec(), and each CR LF becomes LF. The title is the file name
    // only.
    QCOMPARE(viewer.Text(), QStringLiteral("Candidate: Иван Петров \nGroup: 7А \n"));
    QCOMPARE(viewer.windowTitle(), QStringLiteral("Petrov.txt"));
    QVERIFY(viewer.OpenButton()->isEnabled());
    // The Open button hands the report's path to the callback given to the viewer.
    viewer.OpenButton()->click();
    QCOMPARE(opened, std::vector<std::string>{path});

    ReportViewer missing(path + ".gone", TextCodec(), nullptr,
                         [&opened](const std::string& p) { opened.push_back(p); });
    missing.setAttribute(Qt::WA_DeleteOnClose, false);
    // A missing file leaves the viewer unloaded with its Open button disabled.
    QVERIFY(!missing.Loaded());
    QVERIFY(!missing.OpenButton()->isEnabled());

    // A pipe named like a report is refused at once, not waited on.
    const std::string pipe = PathToCore(dir.filePath(QStringLiteral("x.txt")));
    // mkfifo returns 0 on success. Reading a pipe with no writer would block, so the viewer must
    // refuse it without reading.
    QCOMPARE(::mkfifo(pipe.c_str(), 0600), 0);
    ReportViewer piped(pipe, TextCodec(), nullptr, [](const std::string&) {});
    piped.setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(!piped.Loaded());
}

// Without a viewer (xdg-open missing) the user is told which file it was, so that they can open
// it themselves; nothing happens silently.
void GuiShellTest::aViewerThatCannotStartIsReportedWithTheFile() {
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    // PATH is pointed at an empty folder, so no viewer program can be found, and it is set back at
    // the end.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(empty.path()));
    const std::string file = PathToCore(empty.filePath(QStringLiteral("physics.html")));
    const std::string report = PathToCore(empty.filePath(QStringLiteral("Lind.txt")));
    QFile reportFile(PathFromCore(report));
    QVERIFY(reportFile.open(QIODevice::WriteOnly));
    reportFile.close();

    GuiShell shell;
    QString text;
    kvalitor::testing::AnswerNextMessage(text);
    // The launch fails, and the message caught by AnswerNextMessage must name the file.
    shell.LaunchViewer(file, ViewerKind::FileBrowser);
    QVERIFY2(text.contains(PathFromCore(file)), qPrintable(text));

    // The report window's own button to the desktop's editor says so too.
    ReportViewer viewer(report, TextCodec());
    viewer.setAttribute(Qt::WA_DeleteOnClose, false);
    text.clear();
    kvalitor::testing::AnswerNextMessage(text);
    viewer.OpenButton()->click();
    QVERIFY2(text.contains(PathFromCore(report)), qPrintable(text));
    qputenv("PATH", path);
}

void GuiShellTest::importSummaryCountsAndGivesTheReasons() {
    GuiShell shell;
    SeenBox seen;
    Answer(seen, QMessageBox::Ok);
    // The summary starts with "48 questions imported, 2 skipped" and a blank line, then one line
    // per reason with its arguments filled in order.
    shell.ShowInterchangeSummary(48, 2,
                                 {{MessageId::ImportTypeSkipped, {"12", "essay"}},
                                  {MessageId::ImportUnrepresentable, {"30", "CP1251", "\u03B1"}}});
    QCOMPARE(seen.text,
             QStringLiteral("48 questions imported, 2 skipped\n\n"
                            "Line 12: a essay question cannot be held by the exam and "
                            "was skipped.\n"
                            "Line 30: the code page CP1251 cannot hold \"\u03B1\"; it was "
                            "left out."));
    // An export's notes come without a count line.
    Answer(seen, QMessageBox::Ok);
    // A count of -1 leaves out the count line, as an export's summary does.
    shell.ShowInterchangeSummary(-1, 0, {{MessageId::ExportPictureLeftOut, {"3"}}});
    QCOMPARE(seen.text, QStringLiteral("Question 3: this format holds no pictures; the picture "
                                       "was left out."));
}

QTEST_MAIN(GuiShellTest)
#include "GuiShellTest.moc"
