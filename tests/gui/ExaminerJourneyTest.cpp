// An examiner writes an exam in the running program: New, the question and its answers typed
// through the edit-text dialog, the true answers marked, answers and questions added and
// deleted, pictures pasted and loaded, Save, and the exam opened again; what the windows show
// and what the file holds.
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <functional>

#include "ModalDriver.h"
#include "ProgramHarness.h"
#include "Typing.h"
#include "core/commands/CommandTable.h"
#include "core/commands/NavigationController.h"
#include "core/format/Scramble.h"
#include "gui/EditTextDialog.h"
#include "gui/FileDialog.h"
#include "gui/PasswordDialog.h"
#include "gui/PictureDialog.h"
#include "gui/PropertySheet.h"
#include "gui/SheetIds.h"

using namespace kvalitor;
using namespace kvalitor::testing;

using Digits = std::array<int, 3>;
constexpr int B = BlankDigit;

// B stands for a counter position that Digits() shows blank, so {B, B, 2} is the counter while
// question 2 is shown. The test slots run in declaration order against one program, started once
// in initTestCase, and each slot continues from the state the previous one left. The exam is built
// up, then saved, then opened again, so a slot run alone would start from a different document.
class ExaminerJourneyTest : public ProgramRunTest {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void newOpensAnEmptyQuestionForEditing();
    void firstQuestionIsTypedAndItsAnswerMarked();
    void aQuestionIsNotLeftWithoutTwoAnswers();
    void secondQuestionHasSeveralTrueAnswers();
    void anAnswerAndAQuestionAreDeleted();
    void settingsAreSetThroughTheSheet();
    void saveWritesTheExamFile();
    void theExamOpensAgainAsSaved();

private:
    // Finds the true-answer mark of answer row k in the left pane. Its concrete class tells the
    // answer mode: a QRadioButton while the question has one true answer, a QCheckBox after
    // Several True is clicked.
    QAbstractButton* Mark(int k) const {
        return program->Left<QAbstractButton>(res::RowMarkBase + k);
    }
    // Opens the Picture dialog of the current question and hands it to `action` before it
    // is closed.
    void EditPicture(const std::function<void(PictureDialog*)>& action);
    // Reads the Picture button's "bitmap" property, which equals res::BmpHasPicture only while the
    // current question holds a picture.
    bool ShowsPicture() const {
        return program->Left(res::CtlEditPicture)->property("bitmap").toInt() == res::BmpHasPicture;
    }
};

void ExaminerJourneyTest::initTestCase() {
    QVERIFY(StartProgram());
}

void ExaminerJourneyTest::cleanupTestCase() {
    StopProgram();
}

// The handler is registered before the click because the click opens a modal dialog and does not
// return until that dialog closes. Any other modal window is closed instead, so the test cannot
// hang; opened then stays false and the QVERIFY below fails.
void ExaminerJourneyTest::EditPicture(const std::function<void(PictureDialog*)>& action) {
    bool opened = false;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<PictureDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        opened = true;
        action(dialog);
        dialog->accept();
    });
    program->Click(program->Left<QAbstractButton>(res::CtlEditPicture));
    QVERIFY(opened);
}

void ExaminerJourneyTest::newOpensAnEmptyQuestionForEditing() {
    // New starts from whatever the program showed after StartProgram; here that is an empty frame.
    QVERIFY(program->Enabled(cmd::FileNew));
    program->Run(cmd::FileNew);
    ExamDocument& doc = program->Doc();
    QCOMPARE(doc.mode, DocumentMode::Modify);
    QCOMPARE(program->StatusWord(), QStringLiteral("Modify"));
    QCOMPARE(program->Frame().windowTitle(), QStringLiteral("Kvalitor - Untitled"));
    // The empty exam got its first question, shown for editing.
    QCOMPARE(doc.GetQuestionCount(), 1);
    QCOMPARE(program->Digits(), (Digits{B, B, 1}));
    QVERIFY(program->Left(res::CtlAddAnswer)->isVisible());
    QVERIFY(program->Left(res::CtlSeveralTrue)->isVisible());
    QVERIFY(program->Right(res::CtlDeleteQuestion)->isVisible());
    // With a single question the Delete Question button is shown but disabled;
    // anAnswerAndAQuestionAreDeleted finds it enabled once there are three questions.
    QVERIFY(!program->Right(res::CtlDeleteQuestion)->isEnabled());
    QVERIFY(program->Right(res::CtlNext)->isEnabled());
    QVERIFY(!program->Right(res::CtlPrevious)->isEnabled());
    // In Modify mode the time text is hidden and the minute timer is stopped.
    QVERIFY(!program->Right(res::CtlTimeText)->isVisible());
    QVERIFY(!program->Frame().RightPane()->MinuteTimer()->isActive());
    // QVERIFY2 prints the id of the first command found disabled.
    for (int id : {cmd::FileSave, cmd::FileSaveAs, cmd::Jump, cmd::Exam})
        QVERIFY2(program->Enabled(id), qPrintable(QString::number(id)));
    QVERIFY(!program->Enabled(cmd::TheEnd));
    // The Picture button opens the Picture dialog on the question's empty picture; closing it
    // changes nothing.
    QVERIFY(!ShowsPicture());
    // The handler only looks at the dialog. EditPicture then accepts it, and ShowsPicture must
    // still be false afterwards.
    EditPicture([](PictureDialog* dialog) {
        QVERIFY(dialog->PictureStatic()->pixmap().isNull());
        QVERIFY(dialog->Action(res::CmdPictureLoad)->isEnabled());
    });
    QVERIFY(!ShowsPicture());
}

void ExaminerJourneyTest::firstQuestionIsTypedAndItsAnswerMarked() {
    // EditText types through the edit-text dialog, so these steps go through the same path the
    // examiner's typing takes.
    program->EditText(res::CtlQuestionText, QStringLiteral("Which of these is an organelle?"));
    auto* add = program->Left<QPushButton>(res::CtlAddAnswer);
    // Three clicks give answer rows 0..2, whose text rows are RowTextBase + 0, + 1 and + 2.
    for (int k = 0; k < 3; ++k)
        program->Click(add);
    // Cyrillic is held by the exam's code page.
    const QStringList answers{QStringLiteral("Mitochondrion"), QStringLiteral("Клетка"),
                              QStringLiteral("Enzyme")};
    for (int k = 0; k < 3; ++k)
        program->EditText(res::RowTextBase + k, answers[k]);
    QCOMPARE(program->AnswerTexts(), answers);
    // One true answer: the marks are radio buttons.
    QVERIFY(qobject_cast<QRadioButton*>(Mark(0)));
    // With radio buttons, checking row 0 leaves rows 1 and 2 unchecked; the saved file is checked
    // for exactly that.
    program->Click(Mark(0));
    QVERIFY(Mark(0)->isChecked());
    // A picture taken from the clipboard, as a screenshot tool leaves it there.
    QImage shot(40, 30, QImage::Format_ARGB32);
    shot.fill(QColor(20, 120, 200));
    QGuiApplication::clipboard()->setImage(shot);
    EditPicture([](PictureDialog* dialog) { dialog->RunCommand(cmd::EditPaste); });
    QVERIFY(ShowsPicture());
}

void ExaminerJourneyTest::aQuestionIsNotLeftWithoutTwoAnswers() {
    // Next on the last question appends a new question, so the count goes from 1 to 2.
    program->ClickRight(res::CtlNext);
    QCOMPARE(program->Digits(), (Digits{B, B, 2}));
    QCOMPARE(program->Doc().GetQuestionCount(), 2);
    // The new question has no answers yet.
    program->EditText(res::CtlQuestionText, QStringLiteral("Which of these make proteins?"));
    // Only one answer row is added. The message handler is set up before Next, the click that
    // raises the message, and it captures the error text. Next is refused: the counter and the
    // question count stay at 2.
    program->Click(program->Left<QPushButton>(res::CtlAddAnswer));
    QString refused;
    AnswerNextMessage(refused);
    program->ClickRight(res::CtlNext);
    QCOMPARE(refused, QStringLiteral("Error: Question 2 - Question cannot have less two answers!"));
    QCOMPARE(program->Digits(), (Digits{B, B, 2}));
    QCOMPARE(program->Doc().GetQuestionCount(), 2);
}

void ExaminerJourneyTest::secondQuestionHasSeveralTrueAnswers() {
    // Together with the row added in the previous slot, these three clicks give the four rows
    // filled below.
    auto* add = program->Left<QPushButton>(res::CtlAddAnswer);
    program->Click(add);
    program->Click(add);
    program->Click(add);
    const QStringList answers{QStringLiteral("Ribosome"), QStringLiteral("Vacuole"),
                              QStringLiteral("Rough reticulum"), QStringLiteral("Lysosome")};
    for (int k = 0; k < 4; ++k)
        program->EditText(res::RowTextBase + k, answers[k]);
    // Switching to several true answers turns the marks into check boxes. Rows 0 and 3 are ticked,
    // so Ribosome and Lysosome are the true answers.
    program->Click(program->Left<QAbstractButton>(res::CtlSeveralTrue));
    QVERIFY(qobject_cast<QCheckBox*>(Mark(0)));
    program->Click(Mark(0));
    program->Click(Mark(3));
    QCOMPARE(program->AnswerTexts(), answers);
    // A picture loaded from a PNG file.
    QImage png(64, 48, QImage::Format_RGB32);
    png.fill(QColor(250, 200, 0));
    // The PNG is written into machine->Cur(), and its full path is typed into the chooser, so the
    // loaded picture does not depend on the folder the chooser opens in.
    const QString file = QDir(machine->Cur()).filePath(QStringLiteral("ribosome.png"));
    QVERIFY(png.save(file, "PNG"));
    EditPicture([&](PictureDialog* dialog) {
        // This second handler answers the file chooser that CmdPictureLoad opens while the Picture
        // dialog itself is still modal.
        WhenModal([&file](QWidget* modal) {
            auto* chooser = qobject_cast<FileDialog*>(modal);
            if (!chooser) {
                modal->close();
                return;
            }
            chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(file);
            static_cast<QDialog*>(chooser)->accept();
        });
        dialog->RunCommand(res::CmdPictureLoad);
        // The picture static takes the loaded image's size, 64 x 48.
        QCOMPARE(dialog->PictureStatic()->size(), QSize(64, 48));
    });
    QVERIFY(ShowsPicture());
}

void ExaminerJourneyTest::anAnswerAndAQuestionAreDeleted() {
    // Deleting the second answer moves the last one into its place: A, B, C, D gives A, D, C.
    program->Click(program->Left<QPushButton>(res::RowDeleteBase + 1));
    // This flushes pending deleteLater calls, so the deleted row's widgets are gone before
    // AnswerTexts and Mark read the rows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(program->AnswerTexts(),
             (QStringList{QStringLiteral("Ribosome"), QStringLiteral("Lysosome"),
                          QStringLiteral("Rough reticulum")}));
    // The marks follow their answers: Lysosome, ticked in row 3, is now row 1, so rows 0 and 1 are
    // ticked and row 2 is not.
    QVERIFY(Mark(0)->isChecked() && Mark(1)->isChecked() && !Mark(2)->isChecked());

    // A third question is begun and thrown away.
    program->ClickRight(res::CtlNext);
    QCOMPARE(program->Digits(), (Digits{B, B, 3}));
    QCOMPARE(program->Doc().GetQuestionCount(), 3);
    QVERIFY(program->Right(res::CtlDeleteQuestion)->isEnabled());
    // Deleting question 3 goes back to question 2 with its text and three answers unchanged.
    program->ClickRight(res::CtlDeleteQuestion);
    QCOMPARE(program->Doc().GetQuestionCount(), 2);
    QCOMPARE(program->Digits(), (Digits{B, B, 2}));
    QCOMPARE(program->QuestionText(), QStringLiteral("Which of these make proteins?"));
    QCOMPARE(program->AnswerTexts().size(), 3);
}

void ExaminerJourneyTest::settingsAreSetThroughTheSheet() {
    QVERIFY(program->Enabled(cmd::Settings));
    bool filled = false;
    WhenModal([&filled](QWidget* modal) {
        auto* sheet = qobject_cast<PropertySheet*>(modal);
        if (!sheet) {
            modal->close();
            return;
        }
        // The helper shows the page before looking up its box. It also emits textEdited by hand,
        // because setText does not emit textEdited; the sheet reacts to that signal.
        const auto set = [sheet](int pageId, int id, const QString& text) {
            QWidget* page = res::FindById<QWidget>(sheet, pageId);
            sheet->Tabs()->setCurrentWidget(page);
            auto* box = res::FindById<QLineEdit>(page, id);
            box->setText(text);
            emit box->textEdited(text);
        };
        set(res::DlgPasswordPage, res::CtlPagePassword, QStringLiteral("Secret"));
        set(res::DlgPasswordPage, res::CtlPageConfirm, QStringLiteral("Secret"));
        set(res::DlgPublicPage, res::CtlExamName, QStringLiteral("Cells"));
        set(res::DlgPublicPage, res::CtlExamId, QStringLiteral("BIO-7"));
        set(res::DlgPublicPage, res::CtlTimeOut, QStringLiteral("45"));
        set(res::DlgPublicPage, res::CtlAutoSave, QStringLiteral("10"));
        set(res::DlgPublicPage, res::CtlMaxQuestions, QStringLiteral("2"));
        set(res::DlgEvaluationPage, res::CtlHighPercent, QStringLiteral("90"));
        set(res::DlgEvaluationPage, res::CtlHighSignature, QStringLiteral("Excellent"));
        set(res::DlgOwnerPage, res::CtlExaminer, QStringLiteral("Dr. Lee"));
        // The Only Forward box is clicked rather than set, so its click handling runs.
        res::FindById<QAbstractButton>(sheet, res::CtlOnlyForward)->click();
        filled = true;
        sheet->accept();
    });
    // Settings opens the property sheet, which the handler above fills and accepts.
    program->Run(cmd::Settings);
    QVERIFY(filled);
    ExamDocument& doc = program->Doc();
    QCOMPARE(doc.ExamName(), std::string("Cells"));
    // The title now takes the exam name in place of "Untitled".
    QCOMPARE(program->Frame().windowTitle(), QStringLiteral("Kvalitor - Cells"));
    // The document stays modified; the next slot saves it.
    QVERIFY(doc.IsModified());
}

void ExaminerJourneyTest::saveWritesTheExamFile() {
    // Save's file dialog is answered with a name without extension, and the saved path is checked
    // to end in cells.exm inside ExamDir.
    ChooseFileNextTime(QStringLiteral("cells"));
    program->Run(cmd::FileSave);
    const QString path = QDir(program->ExamDir()).filePath(QStringLiteral("cells.exm"));
    QCOMPARE(PathFromCore(program->Doc().GetPathName()), path);
    // Saving clears the modified flag.
    QVERIFY(!program->Doc().IsModified());
    QVERIFY(program->Frame().windowTitle().startsWith(QStringLiteral("Kvalitor - ")));

    // ReadBack loads the file into a separate document, so these checks read what the file holds,
    // not the program's own document.
    ReadBack file(path);
    QVERIFY(file.loaded);
    QCOMPARE(file.doc.GetQuestionCount(), 2);
    const Question& first = *file.doc.GetQuestion(0);
    QCOMPARE(first.GetText(), std::string("Which of these is an organelle?"));
    QCOMPARE(first.GetAnswerCount(), 3);
    // The typed Cyrillic answer is stored as code-page bytes, not as UTF-8.
    QCOMPARE(*first.GetAnswerText(1), std::string("\xCA\xEB\xE5\xF2\xEA\xE0"));
    QVERIFY(first.IsAnswerTrue(0) && !first.IsAnswerTrue(1) && !first.IsAnswerTrue(2));
    QVERIFY(first.IsSingleAnswer());
    const Question& second = *file.doc.GetQuestion(1);
    // Row 1 of the second question is Lysosome, the order left by the answer deletion.
    QCOMPARE(*second.GetAnswerText(1), std::string("Lysosome"));
    QVERIFY(second.IsAnswerTrue(0) && second.IsAnswerTrue(1) && !second.IsAnswerTrue(2));
    QVERIFY(!second.IsSingleAnswer());
    // Both pictures, the pasted one and the loaded one.
    QCOMPARE(QSize(first.picture.width, first.picture.height), QSize(40, 30));
    QCOMPARE(QSize(second.picture.width, second.picture.height), QSize(64, 48));
    // The first byte is 250, the red of the colour the PNG was filled with, so the stored pixels
    // are the loaded file's.
    QCOMPARE(second.picture.MakeBitmap()->rgba[0], std::uint8_t{250});
    // Nothing of an attempt is in an exam written by the examiner.
    QVERIFY(!first.IsAnswered() && !first.IsAnswerMarked(0));
    // The settings set through the sheet.
    QCOMPARE(file.doc.ExamName(), std::string("Cells"));
    QCOMPARE(file.doc.ExamId(), std::string("BIO-7"));
    QCOMPARE(file.doc.TimeOutMinutes(), 45);
    QCOMPARE(file.doc.AutoSaveMinutes(), 10);
    QCOMPARE(file.doc.MaxQuestions(), 2);
    QCOMPARE(file.doc.HighPercent(), 90);
    QCOMPARE(file.doc.HighSignature(), std::string("Excellent"));
    QCOMPARE(file.doc.Examiner(), std::string("Dr. Lee"));
    QVERIFY(file.doc.OnlyForward());
    // The password is stored as Scramble("Secret") rather than as the typed text.
    QCOMPARE(file.doc.ExamPassword(), Scramble("Secret"));
}

void ExaminerJourneyTest::theExamOpensAgainAsSaved() {
    // New replaces the saved exam in the program. The question text is checked to differ, so the
    // later checks can only pass on data read back from the file.
    program->Run(cmd::FileNew);
    QCOMPARE(program->Doc().GetQuestionCount(), 1);
    QVERIFY(program->QuestionText() != QStringLiteral("Which of these is an organelle?"));

    // The exam's password is asked before it opens for editing.
    ChooseFileNextTime(QStringLiteral("cells.exm"), [] {
        WhenModal([](QWidget* next) {
            auto* password = qobject_cast<PasswordDialog*>(next);
            if (!password) {
                next->close();
                return;
            }
            password->SetText(QStringLiteral("Secret"));
            password->accept();
        });
    });
    program->Run(cmd::FileOpen);
    QCOMPARE(program->Doc().ExamName(), std::string("Cells"));
    QCOMPARE(program->Doc().TimeOutMinutes(), 45);
    QCOMPARE(program->Doc().mode, DocumentMode::Modify);
    QCOMPARE(program->Doc().GetQuestionCount(), 2);
    QCOMPARE(program->StatusWord(), QStringLiteral("Modify"));
    // The exam opens at the question the examiner saved it on.
    QCOMPARE(program->Digits(), (Digits{B, B, 2}));
    QCOMPARE(program->QuestionText(), QStringLiteral("Which of these make proteins?"));
    QVERIFY(qobject_cast<QCheckBox*>(Mark(0)));
    QVERIFY(Mark(0)->isChecked() && Mark(1)->isChecked() && !Mark(2)->isChecked());
    QVERIFY(ShowsPicture());
    // Previous moves back to question 1, whose radio marks and pasted picture come back as saved.
    program->ClickRight(res::CtlPrevious);
    QCOMPARE(program->Digits(), (Digits{B, B, 1}));
    QCOMPARE(program->QuestionText(), QStringLiteral("Which of these is an organelle?"));
    QCOMPARE(program->AnswerTexts(),
             (QStringList{QStringLiteral("Mitochondrion"), QStringLiteral("Клетка"),
                          QStringLiteral("Enzyme")}));
    QVERIFY(qobject_cast<QRadioButton*>(Mark(0)));
    QVERIFY(Mark(0)->isChecked() && !Mark(1)->isChecked());
    QVERIFY(ShowsPicture());
    // Looking through the exam changes nothing in it.
    QVERIFY(!program->Doc().IsModified());
}

QTEST_MAIN(ExaminerJourneyTest)
#include "ExaminerJourneyTest.moc"
