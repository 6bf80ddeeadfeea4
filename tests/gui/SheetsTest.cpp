// The examiner's sheets: the exam's Settings sheet and the Options sheet with the directory
// picker, over a running program.
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "ModalDriver.h"
#include "ProgramHarness.h"
#include "core/commands/CommandTable.h"
#include "core/exam/AdminLock.h"
#include "core/format/Scramble.h"
#include "core/settings/AdminPassword.h"
#include "gui/DirectoryPicker.h"
#include "gui/OptionsSheetWidget.h"
#include "gui/SettingsSheet.h"
#include "gui/SheetIds.h"

using namespace kvalitor;
using namespace kvalitor::testing;

// Each test runs over a program that init starts and puts through File New, and that cleanup
// stops, so every test begins with a new exam document in the session.
class SheetsTest : public ProgramRunTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void threeTabsForTheOlderLayoutFiveForTheNewer();
    void publicPageCorrectsAndShowsTheCorrectedValues();
    void cancelAfterApplyKeepsWhatWasApplied();
    void evaluationPageEnablingAndHighZero();
    void passwordMismatchKeepsTheSheetOpen();
    void optionsPathChangeIsWrittenToTheSettings();
    void optionsPathSelectsNoLineByItself();
    void numberBoxesShowTheValuesTheyTake();
    void administratorPasswordPageSaysWhetherOneIsSetAndRemovesIt();
    void administratorPasswordSetCheckedAndRemoved();
    void aMachineWidePasswordIsShownButNotOfferedForChange();
    void directoryPickerStartsAtTheFolderAndOffersTheRoot();

private:
    // Switches the sheet to the page as well as returning it, so the page a test works on is the
    // one shown; passwordMismatchKeepsTheSheetOpen relies on this to see which tab a failed OK
    // returns to.
    QWidget* Page(PropertySheet& sheet, int id) {
        QWidget* page = res::FindById<QWidget>(&sheet, id);
        sheet.Tabs()->setCurrentWidget(page);
        return page;
    }
    // QLineEdit::setText does not emit textEdited, which Qt keeps for user edits, so the signal is
    // emitted here to make the sheet react as to typing: Apply turns on and the exam id is
    // upper-cased only after Set, as publicPageCorrectsAndShowsTheCorrectedValues checks.
    static void Set(QWidget* page, int id, const QString& text) {
        auto* box = res::FindById<QLineEdit>(page, id);
        QVERIFY(box);
        box->setText(text);
        emit box->textEdited(text);
    }
    static QString Text(QWidget* page, int id) {
        return res::FindById<QLineEdit>(page, id)->text();
    }
};

// File New gives each test an untitled exam with the document's default values, which the
// tab-count and enabling checks depend on.
void SheetsTest::init() {
    QVERIFY(StartProgram());
    program->Run(cmd::FileNew);
}

void SheetsTest::cleanup() {
    StopProgram();
}

// The sheet picks its layout from the document when it is built: a new exam gives five tabs with
// the success box and its label disabled, while a nonzero successPercent gives three tabs with the
// box enabled and showing the value.
void SheetsTest::threeTabsForTheOlderLayoutFiveForTheNewer() {
    {
        SettingsSheet sheet(program->GetSession(), {}, &program->Frame());
        QCOMPARE(sheet.Tabs()->count(), 5);
        QWidget* page = Page(sheet, res::DlgPublicPage);
        QVERIFY(!res::FindById<QLineEdit>(page, res::CtlSuccess)->isEnabled());
        QVERIFY(!res::FindById<QLabel>(page, res::CtlSuccessLabel)->isEnabled());
    }
    // The first sheet is destroyed at the closing brace above, before this change, so only the
    // second sheet is built with successPercent at 60.
    program->Doc().successPercent = 60;
    SettingsSheet sheet(program->GetSession(), {}, &program->Frame());
    QCOMPARE(sheet.Tabs()->count(), 3);
    QCOMPARE(sheet.windowTitle(), QStringLiteral("Settings"));
    QWidget* page = Page(sheet, res::DlgPublicPage);
    QVERIFY(res::FindById<QLineEdit>(page, res::CtlSuccess)->isEnabled());
    QCOMPARE(Text(page, res::CtlSuccess), QStringLiteral("60"));
    // The up-down control beside the time-out box keeps the same 15 to 180 range that the label
    // beside that box states.
    auto* upDown = res::FindById<UpDown>(page, res::CtlTimeOutUpDown);
    QVERIFY(upDown);
    QCOMPARE(upDown->Minimum(), 15);
    QCOMPARE(upDown->Maximum(), 180);
}

// Beside each number box of the exam's sheet stands the range the sheet keeps it in, so that a
// correction on Apply comes as no surprise.
void SheetsTest::numberBoxesShowTheValuesTheyTake() {
    SettingsSheet sheet(program->GetSession(), {}, &program->Frame());
    // Returns the text of the only label sharing the box's parent, or an empty string when the box
    // is not found or the parent holds no label or several, so each box must sit in its own
    // container with exactly one range label.
    const auto rangeBeside = [&](int pageId, int boxId) {
        QWidget* box = res::FindById<QLineEdit>(Page(sheet, pageId), boxId);
        const QList<QLabel*> labels =
            box ? box->parentWidget()->findChildren<QLabel*>() : QList<QLabel*>();
        return labels.size() == 1 ? labels.front()->text() : QString();
    };
    // The Middle and Low ranges are given relative to the level above, so they are stated in words
    // rather than as fixed numbers.
    const struct {
        int page, box;
        QString range;
    } rows[] = {
        {res::DlgPublicPage, res::CtlTimeOut, QStringLiteral("15 to 180")},
        {res::DlgPublicPage, res::CtlAutoSave, QStringLiteral("5 to 30")},
        {res::DlgPublicPage, res::CtlMaxQuestions, QStringLiteral("0 (all), or 2 to 120")},
        {res::DlgEvaluationPage, res::CtlHighPercent, QStringLiteral("30 to 100")},
        {res::DlgEvaluationPage, res::CtlMiddlePercent, QStringLiteral("20 to below High")},
        {res::DlgEvaluationPage, res::CtlLowPercent, QStringLiteral("10 to below Middle")},
    };
    for (const auto& row : rows)
        QCOMPARE(rangeBeside(row.page, row.box), row.range);
}

void SheetsTest::publicPageCorrectsAndShowsTheCorrectedValues() {
    ExamDocument& doc = program->Doc();
    doc.successPercent = 60;
    SettingsSheet sheet(program->GetSession(), {}, &program->Frame());
    QWidget* page = Page(sheet, res::DlgPublicPage);
    // Nothing has been edited yet, so Apply starts disabled.
    QVERIFY(!sheet.ApplyButton()->isEnabled());
    Set(page, res::CtlExamName, QStringLiteral("Cells"));
    Set(page, res::CtlExamId, QStringLiteral("bio-1"));
    // The id is upper-cased as it is typed, before any Apply.
    QCOMPARE(Text(page, res::CtlExamId), QStringLiteral("BIO-1"));
    // Every number lies outside its range, so Apply must correct it: 200 minutes becomes 180, an
    // autosave of 3 becomes 5, a success of 20 becomes 30 and 150 questions become 120.
    Set(page, res::CtlTimeOut, QStringLiteral("200"));
    Set(page, res::CtlAutoSave, QStringLiteral("3"));
    Set(page, res::CtlSuccess, QStringLiteral("20"));
    Set(page, res::CtlMaxQuestions, QStringLiteral("150"));
    QVERIFY(sheet.ApplyButton()->isEnabled());
    QVERIFY(sheet.ApplyNow());
    // A successful Apply turns Apply off again until the next edit.
    QVERIFY(!sheet.ApplyButton()->isEnabled());
    QCOMPARE(doc.ExamName(), std::string("Cells"));
    QCOMPARE(doc.ExamId(), std::string("BIO-1"));
    QCOMPARE(doc.TimeOutMinutes(), 180);
    QCOMPARE(doc.AutoSaveMinutes(), 5);
    QCOMPARE(doc.SuccessPercent(), 30);
    QCOMPARE(doc.MaxQuestions(), 120);
    // The boxes are rewritten with the corrected values, not left showing what was typed.
    QCOMPARE(Text(page, res::CtlTimeOut), QStringLiteral("180"));
    QCOMPARE(Text(page, res::CtlMaxQuestions), QStringLiteral("120"));
    // Then OK with 10 and 1, and an empty maximum afterwards.
    Set(page, res::CtlTimeOut, QStringLiteral("10"));
    Set(page, res::CtlMaxQuestions, QStringLiteral("1"));
    // OK corrects upward the same way: 10 minutes becomes 15, and 1 question becomes 2, since the
    // only maximum below 2 is 0.
    sheet.accept();
    QCOMPARE(doc.TimeOutMinutes(), 15);
    QCOMPARE(doc.MaxQuestions(), 2);
    // An empty maximum is taken as 0, meaning all questions, and the box stays empty instead of
    // showing 0.
    Set(page, res::CtlMaxQuestions, QString());
    sheet.accept();
    QCOMPARE(doc.MaxQuestions(), 0);
    QCOMPARE(Text(page, res::CtlMaxQuestions), QString());
}

// Apply commits to the document at once, so Cancel afterwards discards only the edit made since,
// and the applied name stays.
void SheetsTest::cancelAfterApplyKeepsWhatWasApplied() {
    ExamDocument& doc = program->Doc();
    SettingsSheet sheet(program->GetSession(), {}, &program->Frame());
    QWidget* page = Page(sheet, res::DlgPublicPage);
    Set(page, res::CtlExamName, QStringLiteral("Applied"));
    QVERIFY(sheet.ApplyNow());
    Set(page, res::CtlExamName, QStringLiteral("Cancelled"));
    sheet.reject();
    QCOMPARE(doc.ExamName(), std::string("Applied"));
}

// With High at 80 the page starts in levels mode: the failure signature is enabled and the failure
// percent is not; choosing the success/failure type reverses which boxes are enabled.
void SheetsTest::evaluationPageEnablingAndHighZero() {
    ExamDocument& doc = program->Doc();
    doc.SetHighPercent(80);
    SettingsSheet sheet(program->GetSession(), {}, &program->Frame());
    QWidget* page = Page(sheet, res::DlgEvaluationPage);
    auto* failureSignature = res::FindById<QLineEdit>(page, res::CtlFailureSignature);
    QVERIFY(failureSignature->isEnabled());
    QVERIFY(!res::FindById<QLineEdit>(page, res::CtlFailurePercent)->isEnabled());
    res::FindById<QAbstractButton>(page, res::CtlTypeSuccessFailure)->click();
    QVERIFY(!failureSignature->isEnabled());
    QVERIFY(!res::FindById<QLineEdit>(page, res::CtlMiddlePercent)->isEnabled());
    QVERIFY(res::FindById<QLineEdit>(page, res::CtlHighPercent)->isEnabled());
    // Zero is not accepted as a High percent: after OK the document keeps 80 and the box shows 80
    // again, while the success/failure type is still applied, leaving levels evaluation off.
    Set(page, res::CtlHighPercent, QStringLiteral("0"));
    sheet.accept();
    QCOMPARE(doc.HighPercent(), 80);
    QVERIFY(!doc.LevelsEvaluation());
    QCOMPARE(Text(page, res::CtlHighPercent), QStringLiteral("80"));
}

void SheetsTest::passwordMismatchKeepsTheSheetOpen() {
    ExamDocument& doc = program->Doc();
    doc.SetExamPassword(Scramble("Old"));
    SettingsSheet sheet(program->GetSession(), {}, &program->Frame());
    sheet.show();
    QWidget* page = Page(sheet, res::DlgPasswordPage);
    // Both boxes are filled with the exam's password, unscrambled.
    QCOMPARE(Text(page, res::CtlPagePassword), QStringLiteral("Old"));
    QCOMPARE(Text(page, res::CtlPageConfirm), QStringLiteral("Old"));
    // Leaving the password page before OK shows that a mismatch brings the sheet back to that
    // page.
    Page(sheet, res::DlgPublicPage);
    res::FindById<QLineEdit>(page, res::CtlPagePassword)->setText(QStringLiteral("New"));
    QString said;
    // said receives the text of the next message box.
    AnswerNextMessage(said);
    sheet.accept();
    QCOMPARE(said, QStringLiteral("Confirm password failed."));
    // A mismatch keeps the sheet open, selects the confirm box's text for retyping and leaves the
    // document's password as it was.
    QVERIFY(sheet.isVisible());
    QCOMPARE(sheet.Tabs()->currentWidget(), page);
    QCOMPARE(res::FindById<QLineEdit>(page, res::CtlPageConfirm)->selectedText(),
             QStringLiteral("Old"));
    QCOMPARE(doc.ExamPassword(), Scramble("Old"));
    res::FindById<QLineEdit>(page, res::CtlPageConfirm)->setText(QStringLiteral("New"));
    sheet.accept();
    QVERIFY(!sheet.isVisible());
    // Once both boxes match, OK closes the sheet and the document stores the new password
    // scrambled.
    QCOMPARE(doc.ExamPassword(), Scramble("New"));
}

void SheetsTest::optionsPathChangeIsWrittenToTheSettings() {
    QStringList asked;
    // The picker callback records the folder it is asked to start at and always answers "/", so no
    // dialog opens.
    OptionsSheetWidget sheet(
        program->GetSession(), {},
        [&asked](const QString& start, QWidget*) {
            asked << start;
            return std::optional<QString>(QStringLiteral("/"));
        },
        &program->Frame());
    QCOMPARE(sheet.windowTitle(), QStringLiteral("Options"));
    QCOMPARE(sheet.Tabs()->count(), 3);
    QWidget* page = Page(sheet, res::DlgPathPage);
    auto* list = res::FindById<QListWidget>(page, res::CtlPathList);
    auto* change = res::FindById<QPushButton>(page, res::CtlPathChange);
    // Change stays off until a line of the path list is chosen.
    QVERIFY(!change->isEnabled());
    list->setCurrentRow(3);
    QCOMPARE(res::FindById<QLabel>(page, res::CtlPathLabel)->text(),
             QStringLiteral("Directotries for: Exam"));
    const QString before = list->item(3)->text();
    change->click();
    // The picker is started at the folder the chosen line showed before the change.
    QCOMPARE(asked, QStringList{before});
    QCOMPARE(list->item(3)->text(), QStringLiteral("/"));
    QVERIFY(sheet.ApplyNow());
    // Apply writes the new folder both to the session's options and through to the machine's
    // settings.
    QCOMPARE(program->GetSession().Options().GetValue("Paths", "Exam"), std::string("/"));
    QCOMPARE(machine->settings.Read("Paths", "Exam"), std::string("/"));
    // The report entry names a file, not a folder.
    list->setCurrentRow(2);
    QVERIFY(!change->isEnabled());
}

// After a double-click change the list takes the focus back and Qt makes its first line
// current: that line is not one the user chose, so nothing is selected and Change stays off.
void SheetsTest::optionsPathSelectsNoLineByItself() {
    OptionsSheetWidget sheet(
        program->GetSession(), {},
        [](const QString&, QWidget*) { return std::optional<QString>(QStringLiteral("/")); },
        &program->Frame());
    QWidget* page = Page(sheet, res::DlgPathPage);
    auto* list = res::FindById<QListWidget>(page, res::CtlPathList);
    auto* change = res::FindById<QPushButton>(page, res::CtlPathChange);
    auto* label = res::FindById<QLabel>(page, res::CtlPathLabel);
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    const QString style = list->item(0)->text();
    list->setCurrentRow(3);
    QVERIFY(change->isEnabled());
    const QRect exam = list->visualItemRect(list->item(3));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, exam.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, exam.center());
    QCOMPARE(list->item(3)->text(), QStringLiteral("/"));
    // A FocusIn event for the window becoming active again, sent straight to the list as after the
    // picker closes.
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(list, &back);
    QVERIFY(list->selectedItems().isEmpty());
    QVERIFY(!change->isEnabled());
    QCOMPARE(label->text(), QStringLiteral("Directotries for: Exam"));
    // Clicking Change with no line chosen does nothing.
    change->click();
    QCOMPARE(list->item(0)->text(), style);
    // A line the user picks is the one changed.
    list->setCurrentRow(1);
    QVERIFY(change->isEnabled());
    QCOMPARE(label->text(), QStringLiteral("Directotries for: Temporary files"));
}

void SheetsTest::administratorPasswordSetCheckedAndRemoved() {
    ExamDocument& doc = program->Doc();
    {
        // No picker is passed, since only the password page is used.
        OptionsSheetWidget sheet(program->GetSession(), {}, nullptr, &program->Frame());
        QWidget* page = Page(sheet, res::DlgPasswordPage);
        QCOMPARE(Text(page, res::CtlPagePassword), QString());
        res::FindById<QLineEdit>(page, res::CtlPagePassword)->setText(QStringLiteral("Admin"));
        res::FindById<QLineEdit>(page, res::CtlPageConfirm)->setText(QStringLiteral("Admin"));
        sheet.accept();
    }
    QVERIFY(HasAdminPassword(program->GetSession().Options()));
    // The lock takes it at the next clear.
    QVERIFY(doc.unlocked);
    // ResetDefaults is the clear that locks the document; the Options command is among those the
    // lock disables.
    program->GetSession().ResetDefaults();
    QVERIFY(!doc.unlocked);
    QVERIFY(!program->Enabled(cmd::Options));
    // The stored password is checked against the typed text through the session's shell.
    QVERIFY(CheckAdminPassword(program->GetSession().Options(), program->GetSession().GetShell(),
                               "Admin"));
    {
        // Opened and closed with OK untouched: the password stays.
        OptionsSheetWidget sheet(program->GetSession(), {}, nullptr, &program->Frame());
        Page(sheet, res::DlgPasswordPage);
        sheet.accept();
    }
    QVERIFY(HasAdminPassword(program->GetSession().Options()));
    {
        // Typed and cleared, both boxes empty: the password is removed.
        OptionsSheetWidget sheet(program->GetSession(), {}, nullptr, &program->Frame());
        QWidget* page = Page(sheet, res::DlgPasswordPage);
        res::FindById<QLineEdit>(page, res::CtlPagePassword)->setText(QStringLiteral("x"));
        res::FindById<QLineEdit>(page, res::CtlPagePassword)->clear();
        sheet.accept();
    }
    // A removed password is stored as the text NULL in Start/Password rather than the entry being
    // deleted.
    QCOMPARE(program->GetSession().Options().GetValue("Start", "Password"), std::string("NULL"));
}

// The page cannot show the password (only its hash is kept): it says whether one is set, and
// Remove takes it away after a Yes, without the trick of typing and erasing a character.
void SheetsTest::administratorPasswordPageSaysWhetherOneIsSetAndRemovesIt() {
    SettingsCache& options = program->GetSession().Options();
    QVERIFY(SetAdminPassword(options, "Admin"));
    OptionsSheetWidget sheet(program->GetSession(), {}, nullptr, &program->Frame());
    QWidget* page = Page(sheet, res::DlgPasswordPage);
    auto* state = res::FindById<QLabel>(page, res::CtlPagePasswordState);
    auto* remove = res::FindById<QPushButton>(page, res::CtlPageRemovePassword);
    QVERIFY(state && remove);
    QVERIFY(state->text().startsWith(QStringLiteral("An administrator password is set.")));
    QVERIFY(remove->isEnabled());
    struct Answer {
        QMessageBox::StandardButton button;
        bool removed;
    };
    // No is answered first, so the password is still there for Yes; each answer leaves Remove
    // enabled exactly while a password remains.
    for (const Answer& a : {Answer{QMessageBox::No, false}, Answer{QMessageBox::Yes, true}}) {
        QString asked;
        AnswerNextMessage(asked, a.button);
        remove->click();
        QVERIFY(asked.startsWith(QStringLiteral("Remove the administrator password?")));
        QCOMPARE(HasAdminPassword(options), !a.removed);
        QCOMPARE(remove->isEnabled(), !a.removed);
    }
    QCOMPARE(state->text(), QStringLiteral("No administrator password is set."));
    QCOMPARE(options.GetValue("Start", "Password"), std::string("NULL"));
    // The exam's Settings sheet has no such line: its boxes show the exam's own password.
    SettingsSheet settings(program->GetSession(), {}, &program->Frame());
    // FindById gives null here because the exam's password page has no state label.
    QVERIFY(
        !res::FindById<QLabel>(Page(settings, res::DlgPasswordPage), res::CtlPagePasswordState));
}

// A password the computer's administrator set for every user: the page says so, and its boxes
// and Remove are off with a tool tip saying why, instead of a Yes that removes nothing.
void SheetsTest::aMachineWidePasswordIsShownButNotOfferedForChange() {
    SettingsCache& options = program->GetSession().Options();
    QVERIFY(SetAdminPassword(options, "Lab"));
    // The stored form, not the plain text, is copied into the machine-wide settings, so both hold
    // the same value.
    machine->settings.machineWide[{"Start", "Password"}] = options.GetValue("Start", "Password");
    // While a machine-wide entry exists, clearing the password through SetAdminPassword fails.
    QVERIFY(SetAdminPassword(options, "") == false);
    OptionsSheetWidget sheet(program->GetSession(), {}, nullptr, &program->Frame());
    QWidget* page = Page(sheet, res::DlgPasswordPage);
    auto* state = res::FindById<QLabel>(page, res::CtlPagePasswordState);
    auto* remove = res::FindById<QPushButton>(page, res::CtlPageRemovePassword);
    QVERIFY(state && remove);
    QVERIFY(state->text().contains(QStringLiteral("whole computer")));
    QVERIFY(!remove->isEnabled());
    QVERIFY(remove->toolTip().contains(QStringLiteral("whole computer")));
    for (int id : {res::CtlPagePassword, res::CtlPageConfirm}) {
        auto* box = res::FindById<QLineEdit>(page, id);
        QVERIFY(!box->isEnabled());
        QVERIFY(!box->toolTip().isEmpty());
    }
    // OK with the disabled boxes writes nothing, so "Lab" still matches.
    sheet.accept();
    QVERIFY(AdminPasswordMatches(options, "Lab"));
}

void SheetsTest::directoryPickerStartsAtTheFolderAndOffersTheRoot() {
    const QString exam = program->ExamDir();
    std::unique_ptr<QFileDialog> dialog(MakeDirectoryPicker(exam, nullptr));
    // The picker is Qt's own dialog, not the platform's, set to choose folders and opened at the
    // given folder.
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Directory Select"));
    QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
    QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
    QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(exam).canonicalPath());
    std::unique_ptr<QFileDialog> gone(
        MakeDirectoryPicker(QDir(exam).filePath(QStringLiteral("gone/deeper")), nullptr));
    QCOMPARE(QDir(gone->directory()).canonicalPath(), QDir(exam).canonicalPath());

    // Any other modal window is closed so the test cannot hang on it; the folder picker is
    // answered with the root.
    WhenModal([](QWidget* modal) {
        auto* picker = qobject_cast<QFileDialog*>(modal);
        if (!picker) {
            modal->close();
            return;
        }
        picker->setDirectory(QDir::rootPath());
        picker->selectFile(QDir::rootPath());
        static_cast<QDialog*>(picker)->accept();
    });
    // ChooseDirectory opens the picker modally and returns the folder accepted in it.
    const std::optional<QString> chosen = ChooseDirectory(exam, nullptr);
    QVERIFY(chosen);
    QCOMPARE(*chosen, QDir::rootPath());
}

// Qt Test creates the application and runs each private slot as a test, calling init before it and
// cleanup after it.
QTEST_MAIN(SheetsTest)
#include "SheetsTest.moc"
