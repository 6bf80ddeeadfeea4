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
#include "core/exam/NavigationController.h"
#include "gui/Images.h"

using namespace kvalitor;
using namespace kvalitor::testing;

using Digits = std::array<int, 3>;
Q_DECLARE_METATYPE(Digits)
constexpr int B = BlankDigit;

class ProgramTest : public QObject {
    Q_OBJECT

private slots:
    void commandsReachTheirHandlers_data();
    void commandsReachTheirHandlers();
    void exitAsksToSaveAnEditedExam_data();
    void exitAsksToSaveAnEditedExam();
    void exitIsRefusedWhileAnAttemptRuns();
    void theClockBlinksInTheLastMinuteAndEndsTheAttempt();
    void aBrokenAttemptIsResumedWhereItStood();
    void aDroppedExamIsOpenedForEditing();
    void numberShowsInDigitImages_data();
    void numberShowsInDigitImages();
    void rightClickOffersHelpOnControlsWithATopic_data();
    void rightClickOffersHelpOnControlsWithATopic();
};

namespace {

const std::vector<QuestionSketch> twoQuestions = {
    {"One?", {"yes", "no"}, {0}},
    {"Two?", {"yes", "no"}, {1}},
};

// Closes every modal window that comes up while it lives and notes what it was.
struct ModalLog {
    ModalLog() {
        QObject::connect(&poll, &QTimer::timeout, &poll, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                seen << box->text();
            else
                seen << QString::fromLatin1(modal->metaObject()->className()) +
                            QStringLiteral(": ") + modal->windowTitle();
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

void ProgramTest::commandsReachTheirHandlers_data() {
    QTest::addColumn<bool>("editing");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("shown");
    const auto row = [](const char* name, bool editing, int id, const char* shown) {
        QTest::newRow(name) << editing << id << QString::fromUtf8(shown);
    };
    row("About", false, res::CmdAbout, "kvalitor::AboutDialog: About Kvalitor");
    row("Registration", false, res::CmdRegistration, "kvalitor::PasswordDialog: Password");
    row("Exam", false, res::CmdExam, "kvalitor::SelectExamDialog: Select exam");
    row("Open", false, res::CmdOpen, "kvalitor::FileDialog: Open");
    row("Jump", true, res::CmdJump, "kvalitor::JumpDialog: Jump");
    // A new exam of one empty question cannot be written: the check says why.
    row("Save", true, res::CmdSave, "Error: Question 1 - Question cannot have less two answers!");
    row("Save As", true, res::CmdSaveAs,
        "Error: Question 1 - Question cannot have less two answers!");
    // Windows the program does not have yet say so rather than doing nothing.
    row("Options", false, res::CmdOptions, "kvalitor::OptionsSheetWidget: Options");
    row("Settings", true, res::CmdSettings, "kvalitor::SettingsSheet: Settings");
    row("Current Style", false, res::CmdCurrentStyle, "kvalitor::StyleDialog: New style for exam.");
    row("Help Topics", false, res::CmdHelpFinder,
        "No help file is installed with this copy of Kvalitor.");
    row("F1", false, res::CmdHelp, "No help file is installed with this copy of Kvalitor.");
}

void ProgramTest::commandsReachTheirHandlers() {
    QFETCH(bool, editing);
    QFETCH(int, command);
    QFETCH(QString, shown);
    Machine machine;
    Program program(machine);
    QVERIFY(program.Start());
    if (editing)
        program.Run(res::CmdNew);
    QVERIFY(program.Enabled(command));
    ModalLog log;
    program.Run(command);
    QCOMPARE(log.seen, QStringList{shown});
}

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
    program.Run(res::CmdNew);
    program.Click(program.Left<QAbstractButton>(res::CtlAddAnswer));
    QString asked;
    AnswerNextMessage(asked, static_cast<QMessageBox::StandardButton>(answer));
    program.Run(res::CmdExit);
    QCOMPARE(asked, QStringLiteral("Save current exam?"));
    QCOMPARE(program.Frame().isVisible(), !closed);
}

void ProgramTest::exitIsRefusedWhileAnAttemptRuns() {
    Machine machine;
    const QString exam = QDir(machine.Cur()).filePath(QStringLiteral("quiz.exm"));
    WriteExamFile(exam, "Quiz", twoQuestions);
    Program program(machine);
    // An exam named on the command line is sat at once, without the select dialog.
    QVERIFY(program.Start({QStringLiteral("QUIZ")}));
    QVERIFY(program.Doc().examRunning);
    QCOMPARE(program.StatusWord(), QStringLiteral("Exam On"));
    const QString workingCopy = program.Setting("State", "Exam");
    QVERIFY(QFile::exists(workingCopy));

    program.Choose(QStringLiteral("yes"));
    ModalLog log;
    program.Run(res::CmdExit);
    QCOMPARE(log.seen, QStringList{QStringLiteral("Exam is runing, please finish it.")});
    QVERIFY(program.Frame().isVisible());
    // The marks made so far are in the working copy.
    ReadBack copy(workingCopy);
    QVERIFY(copy.loaded);
    QVERIFY(copy.FindQuestion(program.QuestionText().toStdString())->IsAnswered());
}

void ProgramTest::theClockBlinksInTheLastMinuteAndEndsTheAttempt() {
    Machine machine;
    WriteExamFile(QDir(machine.Cur()).filePath(QStringLiteral("quiz.exm")), "Quiz", twoQuestions,
                  15, 30);
    Program program(machine);
    QVERIFY(program.Start({QStringLiteral("quiz.exm")}));
    NavigationPane& pane = *program.Frame().RightPane();
    QWidget* timeText = program.Right(res::CtlTimeText);
    QWidget* timeBar = program.Right(res::CtlTimeBar);
    ModalLog log;
    for (int elapsed = 2; elapsed <= 13; ++elapsed)
        Program::Tick(pane.MinuteTimer());
    QCOMPARE(program.TimeText(), QStringLiteral("Timer: 2 min."));
    QVERIFY(!pane.BlinkTimer()->isActive());

    Program::Tick(pane.MinuteTimer());
    QCOMPARE(program.TimeText(), QStringLiteral("Timer: 1 min."));
    QVERIFY(pane.BlinkTimer()->isActive());
    QCOMPARE(pane.BlinkTimer()->interval(), 600);
    // The time text and its bar blink together.
    Program::Tick(pane.BlinkTimer());
    QVERIFY(!timeText->isVisible() && !timeBar->isVisible());
    Program::Tick(pane.BlinkTimer());
    QVERIFY(timeText->isVisible() && timeBar->isVisible());

    // At the limit the attempt ends without a question.
    Program::Tick(pane.MinuteTimer());
    QVERIFY(log.seen.isEmpty());
    QVERIFY(!program.Doc().examRunning);
    QCOMPARE(program.Doc().resultState, ResultState::Ended);
    QVERIFY(!pane.MinuteTimer()->isActive());
    QVERIFY(!pane.BlinkTimer()->isActive());
    QVERIFY(program.Left(res::CtlResultMessage)->isVisible());
    QCOMPARE(program.Setting("State", "Exam"), QStringLiteral("NULL"));
}

void ProgramTest::aBrokenAttemptIsResumedWhereItStood() {
    Machine machine;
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
            Program::Tick(first.Frame().RightPane()->MinuteTimer());
    }
    Program again(machine);
    QVERIFY(again.Start());
    QVERIFY(again.Doc().examRunning);
    QCOMPARE(again.StatusWord(), QStringLiteral("Exam On"));
    QCOMPARE(again.Digits(), (Digits{B, B, 2}));
    QCOMPARE(again.QuestionText(), second);
    QCOMPARE(again.TimeText(), QStringLiteral("Timer: 55 min."));
    QCOMPARE(again.AnsweredText(), QStringLiteral("Answered: 1  out of 2"));
    QVERIFY(again.Frame().RightPane()->MinuteTimer()->isActive());
}

void ProgramTest::aDroppedExamIsOpenedForEditing() {
    Machine machine;
    const QString exam = QDir(machine.Cur()).filePath(QStringLiteral("dropped.exm"));
    WriteExamFile(exam, "Dropped", twoQuestions);
    Program program(machine);
    QVERIFY(program.Start());
    program.Run(res::CmdNew);

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(exam)});
    // A drag enters the window before it drops there.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&program.Frame(), &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&program.Frame(), &drop);
    QCOMPARE(PathFromCore(program.Doc().GetPathName()), exam);
    QCOMPARE(program.Doc().GetQuestionCount(), 2);
    QCOMPARE(program.Doc().mode, DocumentMode::Modify);
    QCOMPARE(program.QuestionText(), QStringLiteral("One?"));
}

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
    MemorySettingsBackend backend;
    SettingsCache options(backend);
    fakes::ScriptedShell shell;
    fakes::FakeClock clock;
    ExamDocument doc(options, shell, clock);
    for (int i = 0; i < number; ++i)
        doc.AddQuestion();
    doc.mode = DocumentMode::Modify;
    doc.currentQuestion = number - 1;
    NavigationController navigation(doc);
    NavigationPane pane;
    pane.Bind(&navigation);
    navigation.RefreshPane();

    QCOMPARE(pane.ShownDigits(), digits);
    const int ids[3] = {res::CtlDigit1, res::CtlDigit2, res::CtlDigit3};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* picture = res::FindById<QLabel>(&pane, ids[i]);
        QVERIFY(picture);
        const QImage expected =
            images::LoadBitmap(res::DigitBitmaps[digits[i]], picture->devicePixelRatioF())
                .toImage();
        QCOMPARE(picture->pixmap().toImage(), expected);
    }
    pane.Bind(nullptr);
}

void ProgramTest::rightClickOffersHelpOnControlsWithATopic_data() {
    QTest::addColumn<bool>("left");
    QTest::addColumn<int>("control"); // -1: a free spot of the pane
    QTest::addColumn<bool>("offered");
    QTest::newRow("question text") << true << int(res::CtlQuestionText) << true;
    QTest::newRow("Add") << true << int(res::CtlAddAnswer) << true;
    QTest::newRow("an answer's mark") << true << int(res::RowMarkBase) << true;
    QTest::newRow("seventh answer's text") << true << int(res::RowTextBase + 6) << true;
    QTest::newRow("eighth answer's text") << true << int(res::RowTextBase + 7) << false;
    QTest::newRow("free spot, question pane") << true << -1 << false;
    QTest::newRow("&<<, disabled") << false << int(res::CtlPrevious) << true;
    QTest::newRow(">&>") << false << int(res::CtlNext) << true;
    QTest::newRow("a digit") << false << int(res::CtlDigit2) << true;
    QTest::newRow("Delete, disabled") << false << int(res::CtlDeleteQuestion) << true;
    QTest::newRow("free spot, navigation pane") << false << -1 << false;
}

void ProgramTest::rightClickOffersHelpOnControlsWithATopic() {
    QFETCH(bool, left);
    QFETCH(int, control);
    QFETCH(bool, offered);
    Machine machine;
    Program program(machine);
    QVERIFY(program.Start());
    program.Run(res::CmdNew);
    // Help topics are given for the first seven answer rows only.
    for (int k = 0; k < 8; ++k)
        program.Click(program.Left<QAbstractButton>(res::CtlAddAnswer));

    QWidget* pane = left ? static_cast<QWidget*>(program.Frame().LeftPane()->Canvas())
                         : static_cast<QWidget*>(program.Frame().RightPane());
    QWidget* target = control < 0 ? pane : (left ? program.Left(control) : program.Right(control));
    QVERIFY(target && target->isVisible());
    const QPoint at = control < 0 ? QPoint(2, pane->height() - 2) : target->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &click);

    auto* menu = program.Frame().findChild<QMenu*>(QStringLiteral("contextHelp"));
    QCOMPARE(menu != nullptr && menu->isVisible(), offered);
    if (!offered)
        return;
    // The help file is not part of the program: asking for the topic says so.
    ModalLog log;
    menu->actions().first()->trigger();
    QCOMPARE(log.seen,
             QStringList{QStringLiteral("No help file is installed with this copy of Kvalitor.")});
}

QTEST_MAIN(ProgramTest)
#include "ProgramTest.moc"
