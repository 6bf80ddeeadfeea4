// A candidate sits an exam in the running program, from the Exam command to the report: what
// the windows show at each step and what the files hold.
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

#include "ModalDriver.h"
#include "ProgramHarness.h"
#include "core/commands/CommandTable.h"
#include "core/commands/NavigationController.h"
#include "gui/JumpDialog.h"
#include "gui/SelectExamDialog.h"

using namespace kvalitor;
using namespace kvalitor::testing;

using Digits = std::array<int, 3>;
// Counter digits are compared as triples with B standing for a blank place, so question 1 reads
// {B, B, 1} and question 3 reads {B, B, 3}.
constexpr int B = BlankDigit;

// One program runs for the whole case. QtTest calls the private slots in the order they are
// declared, and each slot starts from where the one before left the program, so the slots follow
// the candidate's journey and cannot be reordered. The fields carry paths and question texts from
// one slot to a later one.
class CandidateJourneyTest : public ProgramRunTest {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void programStartsIdle();
    void examStartsFromTheSelectDialog();
    void answeredQuestionsAreCountedOnce();
    void jumpMovesToTheChosenQuestion();
    void minuteTicksCountDownAndAutoSave();
    void theEndShowsTheResultAndWritesTheReport();
    void mistakesAreReviewedWithoutClock();
    void reportOpensTheLastReport();
    void theNextCandidateFindsAnEmptyForm();

private:
    // The question shown now, by its text.
    QString Shown() const { return program->QuestionText(); }
    // Marks the right or the wrong answer of whichever question is on screen. It finds that answer
    // by the question's text, so nothing depends on the order in which the questions are shown.
    void AnswerShown(bool rightly);

    // The examiner's file. It is written once in initTestCase and checked after the auto-save to
    // prove the attempt never wrote to it.
    QString examPath;
    // Set once the exam starts; the auto-save checks read it, and the end checks expect it to be
    // gone.
    QString workingCopy;
    // Text of the question marked Remember; the jump and auto-save checks find it again by this
    // text.
    QString remembered;
    // Text of the one question answered wrongly; the Mistakes review must show this question
    // alone.
    QString answeredWrongly;
};

namespace {

// Each question lists its right answer first, which is what RightAnswer returns. Each also has at
// least two answers, so WrongAnswer can take the second one.
const std::vector<QuestionSketch> capitals = {
    {"Capital of France?", {"Paris", "Lyon", "Nice"}, {0}},
    {"Capital of Italy?", {"Rome", "Milan"}, {0}},
    {"Capital of Spain?", {"Madrid", "Seville", "Valencia"}, {0}},
};

// Gives an empty string for a text that is not one of the sketches, so a non-empty result proves a
// known question is shown.
QString RightAnswer(const QString& question) {
    for (const QuestionSketch& q : capitals)
        if (QString::fromStdString(q.text) == question)
            return QString::fromStdString(q.answers[0]);
    return {};
}

// The second answer, which is never the right one in these sketches.
QString WrongAnswer(const QString& question) {
    for (const QuestionSketch& q : capitals)
        if (QString::fromStdString(q.text) == question)
            return QString::fromStdString(q.answers[1]);
    return {};
}

} // namespace

// The exam goes into the program's exam folder so the select dialog lists it. The 15 and the 5
// reappear below as the 15-minute timer and the first auto-save at minute 5.
void CandidateJourneyTest::initTestCase() {
    QVERIFY(StartProgram());
    examPath = QDir(program->ExamDir()).filePath(QStringLiteral("capitals.exm"));
    WriteExamFile(examPath, "Capitals", capitals, 15, 5);
}

// Ends the one program shared by every slot.
void CandidateJourneyTest::cleanupTestCase() {
    StopProgram();
}

// Chooses by answer text, so it works whichever question the program shows.
void CandidateJourneyTest::AnswerShown(bool rightly) {
    const QString question = Shown();
    program->Choose(rightly ? RightAnswer(question) : WrongAnswer(question));
}

// Checks the state before any command: a maximised untitled frame, the status word NULL and idle
// mode.
void CandidateJourneyTest::programStartsIdle() {
    MainFrame& frame = program->Frame();
    QVERIFY(frame.isVisible());
    QVERIFY(frame.windowState() & Qt::WindowMaximized);
    QCOMPARE(frame.windowTitle(), QStringLiteral("Kvalitor - Untitled"));
    QCOMPARE(program->StatusWord(), QStringLiteral("NULL"));
    QCOMPARE(program->Doc().mode, DocumentMode::Idle);
    // A later copy finds this one under the name it answers to.
    QCOMPARE(program->Setting("Start", "PrevWindow"), QStringLiteral("kvalitor-test"));
    // Nothing of the navigation pane shows while idle.
    for (int id : {res::CtlNext, res::CtlPrevious, res::CtlRemember, res::CtlTimeText})
        QVERIFY(!program->Right(id)->isVisible());
    // While idle, Exam is the only one of these commands that is open; the others need an attempt
    // or a result.
    QVERIFY(program->Enabled(cmd::Exam));
    for (int id : {cmd::TheEnd, cmd::Jump, cmd::Mistakes, cmd::Report})
        QVERIFY2(!program->Enabled(id), qPrintable(QString::number(id)));
}

// The select dialog is modal, so its handler is set before Run. Any other modal window is closed
// so that it cannot block the test.
void CandidateJourneyTest::examStartsFromTheSelectDialog() {
    QStringList row;
    QString typedPhone;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<SelectExamDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        // The row is recorded only when the list holds exactly one exam. An extra file therefore
        // makes the comparison below fail instead of silently reading another row.
        if (dialog->RowCount() == 1)
            for (int c = 0; c < 3; ++c)
                row << dialog->List()->topLevelItem(0)->text(c);
        // Choosing the row and filling in the candidate before OK starts the attempt under the
        // name Lind, which later names the report file.
        dialog->SelectRow(0);
        dialog->SetCandidate(QStringLiteral("Anna"), QStringLiteral("Lind"), QStringLiteral("G7"),
                             QStringLiteral("5550123"));
        res::FindById<QPushButton>(dialog, res::IdOk)->click();
    });
    program->Run(cmd::Exam);
    // The three columns of the single listed exam: its state, its name and its file name.
    QCOMPARE(row, (QStringList{QStringLiteral("Empty"), QStringLiteral("Capitals"),
                               QStringLiteral("capitals.exm")}));

    ExamDocument& doc = program->Doc();
    // After OK the attempt is running, and the title and status word reflect it.
    QVERIFY(doc.examRunning);
    QCOMPARE(doc.lastName, std::string("Lind"));
    QCOMPARE(program->Frame().windowTitle(), QStringLiteral("Kvalitor - Capitals"));
    QCOMPARE(program->StatusWord(), QStringLiteral("Exam On"));

    // The attempt runs on a working copy that the settings name.
    workingCopy = QDir(program->WorkDir()).filePath(QStringLiteral("~capitals.exm"));
    QVERIFY(QFile::exists(workingCopy));
    QCOMPARE(program->Setting("State", "Exam"), workingCopy);

    // The first question, the clock of a 15-minute exam and nothing answered.
    QCOMPARE(program->Digits(), (Digits{B, B, 1}));
    // Any of the three questions may come first; it only has to be one of them.
    QVERIFY(!RightAnswer(Shown()).isEmpty());
    QCOMPARE(program->TimeText(), QStringLiteral("Timer: 15 min."));
    QCOMPARE(program->AnsweredText(), QStringLiteral("Answered: 0  out of 3"));
    // Previous is disabled on the first question, and the delete control is hidden while a
    // candidate sits the exam.
    QVERIFY(!program->Right(res::CtlPrevious)->isEnabled());
    QVERIFY(!program->Right(res::CtlDeleteQuestion)->isVisible());
    // The minute timer fires every 60000 ms, that is once a minute; the blink timer stays off at
    // the start.
    QTimer* minute = program->Frame().RightPane()->MinuteTimer();
    QVERIFY(minute->isActive());
    QCOMPARE(minute->interval(), 60000);
    QVERIFY(!program->Frame().RightPane()->BlinkTimer()->isActive());

    // The candidate cannot leave, start again or edit.
    for (int id : {cmd::Exam, cmd::FileNew, cmd::FileOpen, cmd::FileSave, cmd::Mistakes})
        QVERIFY2(!program->Enabled(id), qPrintable(QString::number(id)));
    // Ending the attempt and jumping between questions are the only listed ways to move on.
    QVERIFY(program->Enabled(cmd::TheEnd));
    QVERIFY(program->Enabled(cmd::Jump));
}

// Answering the first question and visiting it again must not raise the count: it rises once per
// question, not once per visit.
void CandidateJourneyTest::answeredQuestionsAreCountedOnce() {
    const QString first = Shown();
    AnswerShown(true);
    program->ClickRight(res::CtlNext);
    QCOMPARE(program->Digits(), (Digits{B, B, 2}));
    QVERIFY(Shown() != first);
    QCOMPARE(program->AnsweredText(), QStringLiteral("Answered: 1  out of 3"));
    // The answered bar moves with the text: one question answered gives 1.
    QCOMPARE(program->AnsweredBar(), 1);

    // Back to the answered question and forward again: still one.
    program->ClickRight(res::CtlPrevious);
    // Previous returns to the same question text and to counter 1.
    QCOMPARE(Shown(), first);
    QCOMPARE(program->Digits(), (Digits{B, B, 1}));
    program->ClickRight(res::CtlNext);
    QCOMPARE(program->AnsweredText(), QStringLiteral("Answered: 1  out of 3"));

    // The second question is answered rightly and marked Remember. Its text is kept for the jump
    // and auto-save checks.
    AnswerShown(true);
    remembered = Shown();
    program->ClickRight(res::CtlRemember);
    program->ClickRight(res::CtlNext);
    // Third of three; the count is now 2 because the Remember click is not an answer.
    QCOMPARE(program->Digits(), (Digits{B, B, 3}));
    QCOMPARE(program->AnsweredText(), QStringLiteral("Answered: 2  out of 3"));
    // No question after the last one.
    QVERIFY(!program->Right(res::CtlNext)->isEnabled());
}

// The Jump dialog shows each question's state in column 1. Row 1 is the second question, the one
// marked Remember.
void CandidateJourneyTest::jumpMovesToTheChosenQuestion() {
    QStringList states;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<JumpDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        for (int r = 0; r < dialog->RowCount(); ++r)
            states << dialog->DetailsView()->model()->index(r, 1).data().toString();
        dialog->SelectRow(1);
        res::FindById<QPushButton>(dialog, res::IdOk)->click();
    });
    program->Run(cmd::Jump);
    // States in question order: the first answered, the second answered and remembered, the third
    // not yet answered.
    QCOMPARE(states, (QStringList{QStringLiteral("Answered"), QStringLiteral("Answered, Remember"),
                                  QStringLiteral("Indefinite")}));
    // The jump lands on question 2, and its Remember button shows checked again.
    QCOMPARE(program->Digits(), (Digits{B, B, 2}));
    QVERIFY(qobject_cast<QAbstractButton*>(program->Right(res::CtlRemember))->isChecked());
    // Next from question 2 leads back to the last question, which is still unanswered.
    program->ClickRight(res::CtlNext);
    QCOMPARE(program->Digits(), (Digits{B, B, 3}));
}

// The third question is answered wrongly, so two of three are right at the end.
void CandidateJourneyTest::minuteTicksCountDownAndAutoSave() {
    const QString third = Shown();
    answeredWrongly = third;
    AnswerShown(false);
    // Three minutes pass (minutes 2 to 4). The timer shows 15 minus the minutes gone since the
    // start: after 3 it reads 12, and after minute 5 it reads 11.
    for (int elapsed = 2; elapsed <= 4; ++elapsed)
        program->PassMinute();
    QCOMPARE(program->TimeText(), QStringLiteral("Timer: 12 min."));
    {
        // Nothing written since the start.
        ReadBack copy(workingCopy);
        // The working copy still holds elapsed minute 1, as written when the attempt started.
        QVERIFY(copy.loaded);
        QCOMPARE(copy.doc.elapsedMinutes, 1);
    }

    // Minute 5 is the first auto-save: the working copy holds the attempt as it stands.
    program->PassMinute();
    // One more minute takes the timer to 11, and the third answer counts: 3 of 3.
    QCOMPARE(program->TimeText(), QStringLiteral("Timer: 11 min."));
    QCOMPARE(program->AnsweredText(), QStringLiteral("Answered: 3  out of 3"));
    ReadBack copy(workingCopy);
    QVERIFY(copy.loaded);
    QCOMPARE(copy.doc.elapsedMinutes, 5);
    QCOMPARE(copy.doc.answeredCount, 3);
    QCOMPARE(copy.doc.lastName, std::string("Lind"));
    // The saved question is found by its text, not its place, since the display order is not
    // assumed.
    const Question* saved = copy.FindQuestion(third.toStdString());
    QVERIFY(saved);
    QVERIFY(saved->IsAnswered());
    // The saved question is answered, but its mark is not the right one.
    QVERIFY(!saved->AllAnswersCorrect());
    QVERIFY(copy.FindQuestion(remembered.toStdString())->IsRemembered());
    // The exam the examiner wrote is never touched by the attempt.
    ReadBack exam(examPath);
    // The examiner's file still holds minute 1 and an unanswered first question.
    QCOMPARE(exam.doc.elapsedMinutes, 1);
    QVERIFY(!exam.doc.questions.front()->IsAnswered());
}

// The confirmation box is answered Yes ahead of time, and its text is captured in asked.
void CandidateJourneyTest::theEndShowsTheResultAndWritesTheReport() {
    QString asked;
    AnswerNextMessage(asked, QMessageBox::Yes);
    program->Run(cmd::TheEnd);
    QCOMPARE(asked, QStringLiteral("Are you sure?"));

    ExamDocument& doc = program->Doc();
    QVERIFY(!doc.examRunning);
    QCOMPARE(doc.resultState, ResultState::Ended);
    // Two of three right: 66, and the default levels pass it.
    auto* message = program->Left<QLabel>(res::CtlResultMessage);
    QVERIFY(message && message->isVisible());
    QCOMPARE(message->text(),
             QStringLiteral("You have:  66%\nWe are congratulating to you, you have passed. "
                            "Good luck."));
    QVERIFY(program->Left(res::CtlReportText)->isVisible());
    QCOMPARE(program->StatusWord(), QStringLiteral("NULL"));
    // The clock stops and the navigation pane hides when the result shows.
    QVERIFY(!program->Frame().RightPane()->MinuteTimer()->isActive());
    QVERIFY(!program->Right(res::CtlNext)->isVisible());

    // The working copy is gone and no attempt is pending.
    QVERIFY(!QFile::exists(workingCopy));
    // NULL in State/Exam means that no attempt waits to be resumed at the next start.
    QCOMPARE(program->Setting("State", "Exam"), QStringLiteral("NULL"));

    // The report went to the candidate's file, in text mode.
    const QString report = QDir(program->WorkDir()).filePath(QStringLiteral("Lind.txt"));
    // The Report command later opens the file named by this setting.
    QCOMPARE(program->Setting("Paths", "Report"), report);
    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.contains("Candidate: Anna Lind \r\n"));
    QVERIFY(bytes.contains("Answered: 66%"));
    // The report ends with the page-end line and two empty lines, all with CRLF endings.
    QVERIFY(bytes.endsWith("------ Page End ------\r\n\r\n\r\n"));

    // After a result: review and report open, Exam open for the next candidate, and nothing to
    // save.
    QVERIFY(program->Enabled(cmd::Mistakes));
    QVERIFY(program->Enabled(cmd::Report));
    QVERIFY(program->Enabled(cmd::Exam));
    QVERIFY(!program->Enabled(cmd::FileSave));
}

// Mistakes keeps only the wrongly answered question, so one question remains.
void CandidateJourneyTest::mistakesAreReviewedWithoutClock() {
    program->Run(cmd::Mistakes);
    // Only the wrongly answered question is left, shown with the candidate's marks.
    QCOMPARE(program->Doc().GetQuestionCount(), 1);
    QCOMPARE(Shown(), answeredWrongly);
    QCOMPARE(program->Digits(), (Digits{B, B, 1}));
    for (int id : {res::CtlNext, res::CtlPrevious, res::CtlRemember})
        QVERIFY(program->Right(id)->isVisible());
    // The review has no clock, no answered count and no delete control.
    for (int id : {res::CtlTimeText, res::CtlTimeBar, res::CtlAnsweredText, res::CtlDeleteQuestion})
        QVERIFY(!program->Right(id)->isVisible());
    QVERIFY(!program->Frame().RightPane()->MinuteTimer()->isActive());
    // With a single question there is nothing to move to.
    QVERIFY(!program->Right(res::CtlNext)->isEnabled());
    // The wrong answer's place in the shown list gives its mark's id: if it is the second row, the
    // id is RowMarkBase + 1.
    const int wrong =
        static_cast<int>(program->AnswerTexts().indexOf(WrongAnswer(answeredWrongly)));
    QVERIFY(wrong >= 0);
    auto* mark = program->Left<QAbstractButton>(res::RowMarkBase + wrong);
    // The candidate's mark shows checked and cannot be changed during the review.
    QVERIFY(mark->isChecked());
    QVERIFY(!mark->isEnabled());
    QVERIFY(!program->Enabled(cmd::TheEnd));
    QVERIFY(!program->Enabled(cmd::FileSave));
}

// Report opens the report just written in a viewer and nothing else; the test expects a single
// viewer entry.
void CandidateJourneyTest::reportOpensTheLastReport() {
    program->Run(cmd::Report);
    const QString report = QDir(program->WorkDir()).filePath(QStringLiteral("Lind.txt"));
    QCOMPARE(program->viewers.size(), std::size_t{1});
    QCOMPARE(PathFromCore(program->viewers.front().first), report);
    QCOMPARE(program->viewers.front().second, 1);
}

// Anna's result is still on the screen; the next candidate opens the dialog and finds none of her
// details in it.
void CandidateJourneyTest::theNextCandidateFindsAnEmptyForm() {
    // Cancel closes the dialog without starting a new attempt; shown proves the dialog opened at
    // all.
    QStringList form;
    bool shown = false;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<SelectExamDialog*>(modal);
        if (dialog) {
            shown = true;
            form << dialog->FirstName() << dialog->LastName() << dialog->Group() << dialog->Phone();
            res::FindById<QPushButton>(dialog, res::IdCancel)->click();
        } else {
            modal->close();
        }
    });
    // The previous candidate's name is still held, so the empty form shows the dialog does not
    // fill itself from the document.
    QCOMPARE(program->Doc().lastName, std::string("Lind"));
    program->Run(cmd::Exam);
    QVERIFY(shown);
    QCOMPARE(form, (QStringList{QString(), QString(), QString(), QString()}));
}

// Builds the application and runs the slots in the order they are declared.
QTEST_MAIN(CandidateJourneyTest)
#include "CandidateJourneyTest.moc"
