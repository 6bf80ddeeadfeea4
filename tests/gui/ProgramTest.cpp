// The running program as a whole: commands reach their handlers, the window's close asks the
// document, an exam named on the command line is sat at once, the clock runs out, a broken
// attempt is resumed, a dropped exam opens, and the navigation pane draws its number.
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QtTest>

#include "ModalDriver.h"
#include "ProgramHarness.h"
#include "core/commands/CommandTable.h"
#include "core/commands/NavigationController.h"
#include "core/exam/AttemptState.h"
#include "gui/HelpWindow.h"
#include "gui/Images.h"

using namespace kvalitor;
using namespace kvalitor::testing;

using Digits = std::array<int, 3>;
// Registers the three-digit array as a Qt metatype, so that numberShowsInDigitImages_data can use
// it as a QTest data column and QFETCH can read it back; B is the short name for the blank digit
// used in those rows.
Q_DECLARE_METATYPE(Digits)
constexpr int B = BlankDigit;

// QTest runs each private slot as a test; a slot ending in _data fills a table, and its partner
// runs once for each row of that table.
class ProgramTest : public QObject {
    Q_OBJECT

private slots:
    void everyCommandIsHandledOnce();
    void commandsReachTheirHandlers_data();
    void commandsReachTheirHandlers();
    void exitAsksToSaveAnEditedExam_data();
    void exitAsksToSaveAnEditedExam();
    void exitIsRefusedWhileAnAttemptRuns();
    void theClockBlinksInTheLastMinuteAndEndsTheAttempt();
    void theBlinkMovesNothingBelowIt();
    void currentStyleEveryFortySecondsHoldsNoMinuteBack();
    void aBrokenAttemptIsResumedWhereItStood();
    void aDroppedExamIsOpenedForEditing();
    void aRefreshBuildsTheQuestionPaneOnce();
    void numberShowsInDigitImages_data();
    void numberShowsInDigitImages();
    void rightClickOffersHelpOnControlsWithATopic_data();
    void rightClickOffersHelpOnControlsWithATopic();
};

namespace {

// Each question has two answers with one true answer: "yes" (index 0) for "One?" and "no" (index
// 1) for "Two?". Because each has exactly one true answer, WriteExamFile marks both as
// single-answer.
const std::vector<QuestionSketch> twoQuestions = {
    {"One?", {"yes", "no"}, {0}},
    {"Two?", {"yes", "no"}, {1}},
};

// Closes every modal window that comes up while it lives and notes what it was.
struct ModalLog {
    // The 5 ms timer also fires inside the event loop of a dialog's exec(), so a modal that blocks
    // the command is still seen and closed, and the command returns.
    ModalLog() {
        QObject::connect(&poll, &QTimer::timeout, &poll, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // Nothing is there yet, or the modal is not yet shown; the next timeout tries again.
            if (!modal || !modal->isVisible())
                return;
            // A message box is noted by its text, and any other modal as "class: title", e.g.
            // "kvalitor::AboutDialog: About Kvalitor", the form the shown column of
            // commandsReachTheirHandlers expects.
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                seen << box->text();
            else
                seen << QString::fromLatin1(modal->metaObject()->className()) +
                            QStringLiteral(": ") + modal->windowTitle();
            // Rejecting a QDialog makes exec() return as cancelled, so no dialog goes on to change
            // anything.
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        poll.start(5);
    }
    QTimer poll;
    QStringList seen;
};

} // namespace

// A row of core's command table without a handler would be a menu item that does nothing; one
// with two would run the frame's and never the program's.
void ProgramTest::everyCommandIsHandledOnce() {
    // The Machine is declared before the Program, so the Program is destroyed first and finishes
    // while its folders and settings still exist.
    Machine machine;
    Program program(machine);
    QVERIFY(program.Start());
    for (const CommandInfo& command : AllCommands()) {
        const bool byFrame = program.Frame().IsOwnCommand(command.id);
        const bool byProgram = program.Wiring().Handles(command.id);
        // Exactly one of the two must be true: both false means no handler, and both true means
        // two handlers; the failure message names the command's id.
        QVERIFY2(byFrame != byProgram, qPrintable(QString::number(command.id)));
    }
}

// A row with editing true runs File New first, so that its command acts on an exam being edited;
// shown is the single modal the command must raise.
void ProgramTest::commandsReachTheirHandlers_data() {
    QTest::addColumn<bool>("editing");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("shown");
    const auto row = [](const char* name, bool editing, int id, const char* shown) {
        QTest::newRow(name) << editing << id << QString::fromUtf8(shown);
    };
    row("About", false, cmd::AppAbout, "kvalitor::AboutDialog: About Kvalitor");
    row("Registration", false, cmd::Registration, "kvalitor::PasswordDialog: Password");
    row("Exam", false, cmd::Exam, "kvalitor::SelectExamDialog: Select exam");
    row("Open", false, cmd::FileOpen, "kvalitor::FileDialog: Open");
    row("Jump", true, cmd::Jump, "kvalitor::JumpDialog: Jump");
    // A new exam of one empty question cannot be written: the check says why.
    row("Save", true, cmd::FileSave, "Error: Question 1 - Question cannot have less two answers!");
    row("Save As", true, cmd::FileSaveAs,
        "Error: Question 1 - Question cannot have less two answers!");
    row("Options", false, cmd::Options, "kvalitor::OptionsSheetWidget: Options");
    row("Settings", true, cmd::Settings, "kvalitor::SettingsSheet: Settings");
    row("Current Style", false, cmd::CurrentStyle, "kvalitor::StyleDialog: New style for exam.");
}

void ProgramTest::commandsReachTheirHandlers() {
    QFETCH(bool, editing);
    QFETCH(int, command);
    QFETCH(QString, shown);
    Machine machine;
    Program program(machine);
    QVERIFY(program.Start());
    if (editing)
        program.Run(cmd::FileNew);
    // Enabled is checked first, so a disabled command fails its row rather than silently doing
    // nothing.
    QVERIFY(program.Enabled(command));
    // The log starts only after File New, so only the modal of the command under test is recorded.
    ModalLog log;
    program.Run(command);
    QCOMPARE(log.seen, QStringList{shown});
}

// answer is the button given to the save question: No lets the window close without saving, and
// Cancel keeps it open.
void ProgramTest::exitAsksToSaveAnEditedExam_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("No") << int(QMessageBox::No) << true;
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << false;
}

void ProgramTest::exitAsksToSaveAnEditedExam() {
    QFETCH(int, answer);
    QFETCH(bool, closed);
    Machine machine;
    Program program(machine);
    QVERIFY(program.Start());
    program.Run(cmd::FileNew);
    // Adding an answer changes the new exam, so there is something to ask about on exit.
    program.Click(program.Left<QAbstractButton>(res::CtlAddAnswer));
    QString asked;
    // The next message box is answered with this button, and its text is put in asked.
    AnswerNextMessage(asked, static_cast<QMessageBox::StandardButton>(answer));
    program.Run(cmd::AppExit);
    QCOMPARE(asked, QStringLiteral("Save current exam?"));
    QCOMPARE(program.Frame().isVisible(), !closed);
}

void ProgramTest::exitIsRefusedWhileAnAttemptRuns() {
    Machine machine;
    // The exam is written into cur, the current folder; the program is then given "QUIZ", which
    // differs in case and has no ".exm", and the attempt still starts.
    const QString exam = QDir(machine.Cur()).filePath(QStringLiteral("quiz.exm"));
    WriteExamFile(exam, "Quiz", twoQuestions);
    Program program(machine);
    // An exam named on the command line is sat at once, without the select dialog.
    QVERIFY(program.Start({QStringLiteral("QUIZ")}));
    QVERIFY(program.Doc().examRunning);
    QCOMPARE(program.StatusWord(), QStringLiteral("Exam On"));
    // The "State"/"Exam" setting holds the path of the attempt's working copy.
    const QString workingCopy = program.Setting("State", "Exam");
    QVERIFY(QFile::exists(workingCopy));

    // One answer is marked before exit, so the working copy has a mark to check afterwards.
    program.Choose(QStringLiteral("yes"));
    ModalLog log;
    program.Run(cmd::AppExit);
    QCOMPARE(log.seen, QStringList{QStringLiteral("Exam is runing, please finish it.")});
    QVERIFY(program.Frame().isVisible());
    // The marks made so far are in the working copy.
    ReadBack copy(workingCopy);
    QVERIFY(copy.loaded);
    // The question is looked up by the text shown, not by its position, and it must count as
    // answered.
    QVERIFY(copy.FindQuestion(program.QuestionText().toStdString())->IsAnswered());
}

void ProgramTest::theClockBlinksInTheLastMinuteAndEndsTheAttempt() {
    Machine machine;
    // The time limit is 15 minutes, and auto-save every 30 minutes never comes due within it.
    WriteExamFile(QDir(machine.Cur()).filePath(QStringLiteral("quiz.exm")), "Quiz", twoQuestions,
                  15, 30);
    Program program(machine);
    QVERIFY(program.Start({QStringLiteral("quiz.exm")}));
    NavigationPane& pane = *program.Frame().RightPane();
    QWidget* timeText = program.Right(res::CtlTimeText);
    QWidget* timeBar = program.Right(res::CtlTimeBar);
    ModalLog log;
    QCOMPARE(program.TimeText(), QStringLiteral("Timer: 15 min."));
    // After 13 minutes, 15 − 13 = 2 minutes remain and the blink timer is still off; one more
    // minute leaves 1 minute and starts it.
    for (int used = 1; used <= 13; ++used)
        program.PassMinute();
    QCOMPARE(program.TimeText(), QStringLiteral("Timer: 2 min."));
    QVERIFY(!pane.BlinkTimer()->isActive());

    program.PassMinute();
    QCOMPARE(program.TimeText(), QStringLiteral("Timer: 1 min."));
    QVERIFY(pane.BlinkTimer()->isActive());
    QCOMPARE(pane.BlinkTimer()->interval(), 600);
    // The time text and its bar blink together.
    Program::Tick(pane.BlinkTimer());
    QVERIFY(!timeText->isVisible() && !timeBar->isVisible());
    Program::Tick(pane.BlinkTimer());
    QVERIFY(timeText->isVisible() && timeBar->isVisible());

    // At the limit the attempt ends without a question.
    program.PassMinute();
    QVERIFY(log.seen.isEmpty());
    QVERIFY(!program.Doc().examRunning);
    QCOMPARE(program.Doc().resultState, ResultState::Ended);
    QVERIFY(!pane.MinuteTimer()->isActive());
    QVERIFY(!pane.BlinkTimer()->isActive());
    QVERIFY(program.Left(res::CtlResultMessage)->isVisible());
    QCOMPARE(program.Setting("State", "Exam"), QStringLiteral("NULL"));
}

void ProgramTest::theBlinkMovesNothingBelowIt() {
    Machine machine;
    WriteExamFile(QDir(machine.Cur()).filePath(QStringLiteral("quiz.exm")), "Quiz", twoQuestions,
                  15, 30);
    Program program(machine);
    QVERIFY(program.Start({QStringLiteral("quiz.exm")}));
    NavigationPane& pane = *program.Frame().RightPane();
    // Fourteen minutes leave one minute, so the blink timer is running.
    for (int used = 1; used <= 14; ++used)
        program.PassMinute();
    QVERIFY(pane.BlinkTimer()->isActive());
    QWidget* answeredText = program.Right(res::CtlAnsweredText);
    QWidget* answeredBar = program.Right(res::CtlAnsweredBar);
    // Pending events are processed first, so layout changes have been applied before the
    // positions, relative to the pane, are read.
    const auto where = [&] {
        QCoreApplication::processEvents(); // the layout's pending requests
        return std::pair{answeredText->mapTo(&pane, QPoint()), answeredBar->mapTo(&pane, QPoint())};
    };
    const auto shown = where();
    for (int blink = 0; blink < 4; ++blink) {
        Program::Tick(pane.BlinkTimer());
        // The tick with blink 0 hides the time text and the tick with blink 1 shows it; four ticks
        // make two full cycles, and the answered text and bar must not move.
        QCOMPARE(program.Right(res::CtlTimeText)->isVisible(), blink % 2 == 1);
        QCOMPARE(where(), shown);
    }
}

// Current Style (Ctrl+F) during an attempt, every 40 seconds: the minutes go on all the same.
void ProgramTest::currentStyleEveryFortySecondsHoldsNoMinuteBack() {
    Machine machine;
    WriteExamFile(QDir(machine.Cur()).filePath(QStringLiteral("quiz.exm")), "Quiz", twoQuestions,
                  15, 30);
    Program program(machine);
    QVERIFY(program.Start({QStringLiteral("quiz.exm")}));
    QCOMPARE(program.TimeText(), QStringLiteral("Timer: 15 min."));
    // The loop runs six times, at 40, 80 … 240 seconds, and the minute timer is never ticked. The
    // shown minutes still follow the clock: 40 s → 15, 80 s → 14, 120 s and 160 s → 13, 200 s →
    // 12, 240 s → 11.
    for (int seconds = 40; seconds <= 4 * 60; seconds += 40) {
        machine.clock.AdvanceSeconds(40);
        // The handler accepts the style dialog, or closes any other modal, so that Run returns.
        WhenModal([](QWidget* modal) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->accept();
            else
                modal->close();
        });
        program.Run(cmd::CurrentStyle);
        QCOMPARE(program.TimeText(), QStringLiteral("Timer: %1 min.").arg(15 - seconds / 60));
    }
    // Running the dialog again and again leaves the minute timer still running.
    QVERIFY(program.Frame().RightPane()->MinuteTimer()->isActive());
}

void ProgramTest::aBrokenAttemptIsResumedWhereItStood() {
    Machine machine;
    // Auto-save comes due every 5 minutes, within the first run; the 60-minute limit is far away.
    WriteExamFile(QDir(machine.Cur()).filePath(QStringLiteral("quiz.exm")), "Quiz", twoQuestions,
                  60, 5);
    QString second;
    {
        Program first(machine);
        QVERIFY(first.Start({QStringLiteral("quiz.exm")}));
        first.Choose(QStringLiteral("yes"));
        first.ClickRight(res::CtlNext);
        second = first.QuestionText();
        // Minute 5 saves the working copy; then the program ends without its close check,
        // as a crash would, leaving the working copy and "State"/"Exam" behind.
        for (int elapsed = 2; elapsed <= 5; ++elapsed)
            first.PassMinute();
    }
    // The first run passed four minutes (elapsed 2 to 5), so the resumed attempt shows 60 − 4 = 56
    // minutes. The same Machine keeps the settings and the working copy.
    Program again(machine);
    // Start is given no argument, so the attempt is resumed from what the first run left in the
    // settings.
    QVERIFY(again.Start());
    QVERIFY(again.Doc().examRunning);
    QCOMPARE(again.StatusWord(), QStringLiteral("Exam On"));
    // The second question is shown, as blank, blank, 2.
    QCOMPARE(again.Digits(), (Digits{B, B, 2}));
    QCOMPARE(again.QuestionText(), second);
    QCOMPARE(again.TimeText(), QStringLiteral("Timer: 56 min."));
    QCOMPARE(again.AnsweredText(), QStringLiteral("Answered: 1  out of 2"));
    QVERIFY(again.Frame().RightPane()->MinuteTimer()->isActive());
}

void ProgramTest::aDroppedExamIsOpenedForEditing() {
    Machine machine;
    const QString exam = QDir(machine.Cur()).filePath(QStringLiteral("dropped.exm"));
    WriteExamFile(exam, "Dropped", twoQuestions);
    Program program(machine);
    QVERIFY(program.Start());
    program.Run(cmd::FileNew);

    // The exam's path travels as a file URL. The enter event comes before the drop, as it would
    // from a real drag, even though File New has replaced the document.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(exam)});
    // A drag enters the window before it drops there.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&program.Frame(), &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&program.Frame(), &drop);
    QCOMPARE(PathFromCore(program.Doc().GetPathName()), exam);
    QCOMPARE(program.Doc().GetQuestionCount(), 2);
    // The dropped exam replaces the new one and opens in Modify mode, showing its first question.
    QCOMPARE(program.Doc().mode, DocumentMode::Modify);
    QCOMPARE(program.QuestionText(), QStringLiteral("One?"));
}

// A refresh of all views, in an attempt and while editing, builds the question pane once and
// leaves the question shown; a move to the next question builds it once too.
void ProgramTest::aRefreshBuildsTheQuestionPaneOnce() {
    // Each pass uses a fresh machine and exam file: the first sits the exam from the command line,
    // and the second opens it for editing.
    for (const bool attempt : {true, false}) {
        Machine machine;
        const QString exam = QDir(machine.Cur()).filePath(QStringLiteral("quiz.exm"));
        WriteExamFile(exam, "Quiz", twoQuestions);
        Program program(machine);
        if (attempt) {
            QVERIFY(program.Start({QStringLiteral("QUIZ")}));
            QVERIFY(program.Doc().examRunning);
        } else {
            // The exam opened for editing.
            QVERIFY(program.Start());
            program.Run(cmd::FileNew);
            // The file is opened through the session directly, then editing begins and the views
            // are refreshed, so the pane shows the opened exam before rebuilds are counted.
            QVERIFY(program.GetSession().OnOpenDocument(PathToCore(exam)));
            state::BeginModify(program.Doc());
            program.GetSession().RefreshViews();
        }
        const QuestionPane& pane = *program.Frame().LeftPane();
        const QString shown = program.QuestionText();
        // Only the change in the counter matters, because Start and the earlier refresh have
        // already built the pane.
        int rebuilds = pane.Rebuilds();
        program.GetSession().RefreshViews();
        QCOMPARE(pane.Rebuilds(), rebuilds + 1);
        QCOMPARE(program.QuestionText(), shown);
        rebuilds = pane.Rebuilds();
        program.ClickRight(res::CtlNext);
        QCOMPARE(pane.Rebuilds(), rebuilds + 1);
        QVERIFY(program.QuestionText() != shown);
    }
}

// Three digit images show up to 999 with leading blanks: 12 → blank, 1, 2. 1000 does not fit, so
// all three are blank.
void ProgramTest::numberShowsInDigitImages_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<Digits>("digits");
    QTest::newRow("7") << 7 << Digits{B, B, 7};
    QTest::newRow("12") << 12 << Digits{B, 1, 2};
    QTest::newRow("100") << 100 << Digits{1, 0, 0};
    QTest::newRow("1000") << 1000 << Digits{B, B, B};
}

void ProgramTest::numberShowsInDigitImages() {
    QFETCH(int, number);
    QFETCH(Digits, digits);
    fakes::TestSession program;
    ExamDocument& doc = program.Doc();
    // The current index is number − 1, and the pane is expected to show the 1-based number, e.g.
    // index 6 → 7.
    for (int i = 0; i < number; ++i)
        doc.AddQuestion();
    state::BeginModify(doc);
    doc.currentQuestion = number - 1;
    // No main window is involved here: a controller over the test session drives a standalone
    // pane.
    NavigationController navigation(*program.session);
    NavigationPane pane;
    pane.Bind(&navigation);
    navigation.RefreshPane();

    QCOMPARE(pane.ShownDigits(), digits);
    const int ids[3] = {res::CtlDigit1, res::CtlDigit2, res::CtlDigit3};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* picture = res::FindById<QLabel>(&pane, ids[i]);
        QVERIFY(picture);
        // DigitBitmaps is indexed by the digit, the blank one included, and each image is loaded
        // at the label's device pixel ratio, so the two images can be compared pixel for pixel.
        const QImage expected =
            images::LoadBitmap(res::DigitBitmaps[digits[i]], picture->devicePixelRatioF())
                .toImage();
        QCOMPARE(picture->pixmap().toImage(), expected);
    }
    // The pane is detached from the controller before either one is destroyed.
    pane.Bind(nullptr);
}

// The topic column holds the help guide's target; an empty topic means no help menu is expected.
void ProgramTest::rightClickOffersHelpOnControlsWithATopic_data() {
    QTest::addColumn<bool>("left");
    QTest::addColumn<int>("control");   // -1: a free spot of the pane
    QTest::addColumn<QString>("topic"); // the guide's target; empty: no help offered
    const auto row = [](const char* name, bool left, int control, const char* topic) {
        QTest::newRow(name) << left << control << QString::fromLatin1(topic);
    };
    row("question text", true, res::CtlQuestionText, "examiner.html#questions");
    row("Add", true, res::CtlAddAnswer, "examiner.html#answers");
    // RowMarkBase is the first answer row's mark, and RowTextBase + 6 and + 7 are the seventh and
    // eighth rows' texts.
    row("an answer's mark", true, res::RowMarkBase, "examiner.html#true-answers");
    row("seventh answer's text", true, res::RowTextBase + 6, "examiner.html#answers");
    row("eighth answer's text", true, res::RowTextBase + 7, "");
    row("free spot, question pane", true, -1, "");
    // Rows named "disabled" check that a control which cannot be used still offers its help topic.
    row("&<<, disabled", false, res::CtlPrevious, "examiner.html#questions");
    row(">&>", false, res::CtlNext, "examiner.html#questions");
    row("a digit", false, res::CtlDigit2, "candidate.html#question-number");
    row("Delete, disabled", false, res::CtlDeleteQuestion, "examiner.html#delete-question");
    row("free spot, navigation pane", false, -1, "");
}

void ProgramTest::rightClickOffersHelpOnControlsWithATopic() {
    QFETCH(bool, left);
    QFETCH(int, control);
    QFETCH(QString, topic);
    const bool offered = !topic.isEmpty();
    Machine machine;
    Program program(machine);
    QVERIFY(program.Start());
    program.Run(cmd::FileNew);
    // Help topics are given for the first seven answer rows only.
    for (int k = 0; k < 8; ++k)
        program.Click(program.Left<QAbstractButton>(res::CtlAddAnswer));

    QWidget* pane = left ? static_cast<QWidget*>(program.Frame().LeftPane()->Canvas())
                         : static_cast<QWidget*>(program.Frame().RightPane());
    // A control of −1 means the pane itself, clicked at (2, height − 2) near its lower-left
    // corner; otherwise the control is clicked at its centre.
    QWidget* target = control < 0 ? pane : (left ? program.Left(control) : program.Right(control));
    QVERIFY(target && target->isVisible());
    const QPoint at = control < 0 ? QPoint(2, pane->height() - 2) : target->rect().center();
    // The event is sent straight to the target; any menu it opens is looked up among the frame's
    // children as "contextHelp".
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &click);

    auto* menu = program.Frame().findChild<QMenu*>(QStringLiteral("contextHelp"));
    // The menu must be present and visible exactly when the row has a topic.
    QCOMPARE(menu != nullptr && menu->isVisible(), offered);
    if (!offered)
        return;
    // "What's This?" opens the guide at the control's topic, in the program's own window.
    ModalLog log;
    // The first action is "What's This?"; an empty log shows that the help window opens without
    // any modal.
    menu->actions().first()->trigger();
    QVERIFY(log.seen.isEmpty());
    HelpWindow* help = program.wiring->Help();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->CurrentTarget(), topic);
}

// QTEST_MAIN creates the application and runs the slots. The moc include is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(ProgramTest)
#include "ProgramTest.moc"
