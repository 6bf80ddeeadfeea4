/*
 * A Qt Test suite that builds each of the program's dialogs, finds their controls through
 * res::FindById, drives them with simulated keys and mouse clicks, and checks captions, results,
 * focus, column widths and image resources. Slots named X_data fill rows that the slot X then
 * reads with QFETCH, so X runs once per row. Tests that click or read geometry first show the
 * dialog and wait until it is exposed or active, because layout, focus and mapped positions only
 * settle then. EditScene and IdAround are helpers that tests share: one sets up a text editing
 * scene, the other maps the focused widget to a control id.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>
#include <cstdlib>
#include <functional>

#include "Typing.h"
#include "core/exam/QuestionEditor.h"
#include "core/text/TextCodec.h"
#include "gui/AboutDialog.h"
#include "gui/EditTextDialog.h"
#include "gui/FileDialog.h"
#include "gui/Images.h"
#include "gui/JumpDialog.h"
#include "gui/PasswordDialog.h"
#include "gui/ResourceIds.h"
#include "gui/SelectExamDialog.h"
#include "gui/SelectQuestionsDialog.h"

using namespace kvalitor;
using namespace kvalitor::testing;

// Makes one of the program's dialogs, ready to show.
using DialogMaker = std::function<QDialog*()>;
// Registers the maker with Qt's meta-type system so QTest::addColumn and QFETCH can carry it as a
// data column in keyboardMovesThroughEachDialog_data.
Q_DECLARE_METATYPE(DialogMaker)

using Digits = std::array<int, 3>;
// Registered so selectExamColumns_data can hold the three expected column widths as one column
// value.
Q_DECLARE_METATYPE(Digits)

class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as one test function, in declaration order; a slot ending in
    // _data is not a test itself but supplies the rows for the slot of the same name.
    void aboutBox();
    void passwordCaptionFollowsTheBox();
    void phoneBoxTakesSevenDigitsOnly_data();
    void phoneBoxTakesSevenDigitsOnly();
    void namesRefuseWhatTheCodePageCannotHold();
    void selectExamColumns_data();
    void selectExamColumns();
    void selectExamOkAsksItsCheck();
    void selectQuestionsDefaultsAndChoices();
    void selectQuestionsWithoutAnswersMarksNothing();
    void jumpViews_data();
    void jumpViews();
    void jumpResultIsTheSelectedRow();
    void jumpTakesTheRowClickedInEveryView_data();
    void jumpTakesTheRowClickedInEveryView();
    void jumpColumns();
    void fileDialogColumnsShowWhatTheyHold();
    void editTextStartsEmptyOnTheDefaultAnswer();
    void editTextBlinksAndKeepsThePreviousTextWhenLeftEmpty();
    void editTextEscapeKeepsTheTypedText();
    void editTextRefusesForeignCharacters();
    void bitmapsAtTheirSizesAndCrisp_data();
    void bitmapsAtTheirSizesAndCrisp();
    void iconsExist();
    void keyboardMovesThroughEachDialog_data();
    void keyboardMovesThroughEachDialog();
};

// Checks the caption, that the notice spans exactly two lines, and that OK is the default button,
// so Enter closes the box.
void DialogsTest::aboutBox() {
    AboutDialog box;
    QCOMPARE(box.windowTitle(), QStringLiteral("About Kvalitor"));
    auto* notice = res::FindById<QLabel>(&box, res::CtlAboutNotice);
    QVERIFY(notice);
    // One newline in the notice means exactly two lines of text.
    QCOMPARE(notice->text().count(QLatin1Char('\n')), 1);
    QVERIFY(res::FindById<QPushButton>(&box, res::IdOk)->isDefault());
}

// The lock box's caption names the state to switch to: unticked it reads "UnLock", ticked it reads
// "Lock", whether the tick comes from a click or from SetLockTicked.
void DialogsTest::passwordCaptionFollowsTheBox() {
    PasswordDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Password"));
    auto* edit = res::FindById<QLineEdit>(&dialog, res::CtlPasswordEdit);
    auto* box = res::FindById<QCheckBox>(&dialog, res::CtlPasswordLock);
    QVERIFY(edit && box);
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    QCOMPARE(box->text(), QStringLiteral("UnLock"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    box->click();
    QCOMPARE(box->text(), QStringLiteral("Lock"));
    QCOMPARE(dialog.LockTicked(), true);
    box->click();
    QCOMPARE(box->text(), QStringLiteral("UnLock"));
    QCOMPARE(dialog.LockTicked(), false);
    // Setting the tick from code must update the caption the same way a click does.
    dialog.SetLockTicked(true);
    QCOMPARE(box->text(), QStringLiteral("Lock"));
    // No Cancel button: Escape cancels.
    QVERIFY(!res::FindById<QPushButton>(&dialog, res::IdCancel));
    QTest::keyClicks(edit, QStringLiteral("secret"));
    QCOMPARE(dialog.Text(), QStringLiteral("secret"));
    // QLineEdit does not use Escape, so the key reaches QDialog, whose default handling rejects
    // the dialog.
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// Each row gives the keystrokes typed and the text the field must keep. For example, "+7 12-3"
// keeps only 7, 1, 2 and 3, giving "7123". In "55512345" the eighth digit is dropped, leaving
// "5551234".
void DialogsTest::phoneBoxTakesSevenDigitsOnly_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("seven digits") << QStringLiteral("5551234") << QStringLiteral("5551234");
    QTest::newRow("an eighth digit") << QStringLiteral("55512345") << QStringLiteral("5551234");
    QTest::newRow("letters") << QStringLiteral("5a5b5") << QStringLiteral("555");
    QTest::newRow("signs and blanks") << QStringLiteral("+7 12-3") << QStringLiteral("7123");
}

// The filtering happens key by key, so the widget text and the dialog's Phone() accessor must
// agree on the filtered result.
void DialogsTest::phoneBoxTakesSevenDigitsOnly() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    SelectExamDialog dialog;
    auto* phone = res::FindById<QLineEdit>(&dialog, res::CtlPhone);
    QVERIFY(phone);
    QTest::keyClicks(phone, typed);
    QCOMPARE(phone->text(), kept);
    QCOMPARE(dialog.Phone(), kept);
}

// With a CP1251 codec, Cyrillic letters are encodable and accepted, while the Greek Ω is not and
// must be refused without losing what was already typed.
void DialogsTest::namesRefuseWhatTheCodePageCannotHold() {
    SelectExamDialog dialog;
    dialog.SetCodec(TextCodec("CP1251"));
    auto* last = res::FindById<QLineEdit>(&dialog, res::CtlLastName);
    // The spy is attached before typing, so a count of 1 means that every Cyrillic letter passed
    // and only the Ω was refused.
    QSignalSpy rejected(last, &QLineEdit::inputRejected);
    Type(last, QString::fromUtf8("Иванов"));
    Type(last, QString::fromUtf8("Ω"));
    QCOMPARE(dialog.LastName(), QString::fromUtf8("Иванов"));
    QCOMPARE(rejected.count(), 1);
}

// Each row pairs a list width with the expected widths asked for the ID, name and file columns.
// Their sum exceeds the list (400 gives 100 + 300 + 300 = 700), which is why the shown widths are
// checked separately.
void DialogsTest::selectExamColumns_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<Digits>("widths");
    QTest::newRow("400") << 400 << Digits{100, 300, 300};
    // 403 has no clean quarter. The expected 100 and 302 match 400's shape with the fractions
    // 100.75 and 302.25 dropped, not rounded to the nearest value.
    QTest::newRow("odd") << 403 << Digits{100, 302, 302};
}

void DialogsTest::selectExamColumns() {
    QFETCH(int, width);
    QFETCH(Digits, widths);
    // ColumnWidths is static, so the arithmetic is checked without any widget.
    QCOMPARE(SelectExamDialog::ColumnWidths(width), widths);

    // Asked for, the columns are wider than the list; shown, they share it in the proportions
    // asked for, so that the file column, which tells apart two exams of the same ID and name,
    // stays in view. Each row names its file where it is pointed at too.
    SelectExamDialog dialog;
    // The two rows differ only in their file, so the file column and the tooltips are all that
    // tell them apart.
    dialog.AddRow(QStringLiteral("BIO-1"), QStringLiteral("Cells"), QStringLiteral("cells.exm"));
    dialog.AddRow(QStringLiteral("BIO-1"), QStringLiteral("Cells"),
                  QStringLiteral("cells-copy.exm"));
    // Column widths are checked only after exposure, once the viewport has its laid-out width.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* list = res::FindById<QTreeWidget>(&dialog, res::CtlExamList);
    QVERIFY(list);
    const int viewWidth = list->viewport()->width();
    const auto asked = SelectExamDialog::ColumnWidths(viewWidth);
    int shownWidth = 0;
    // Each shown column is at least as wide as its header needs, so no header text is cut.
    for (int c = 0; c < 3; ++c) {
        shownWidth += list->columnWidth(c);
        QVERIFY(list->columnWidth(c) >= list->header()->sectionSizeHint(c));
    }
    // The shown columns fit inside the viewport, so no horizontal scrolling is needed to reach the
    // file column.
    QVERIFY(shownWidth <= viewWidth);
    QVERIFY(list->columnWidth(0) < list->columnWidth(1));
    // Name and file asked for the same width; the pixels rounding leaves go to the last.
    QVERIFY(std::abs(list->columnWidth(1) - list->columnWidth(2)) <= 2);
    // The name column shown is narrower than asked, which proves the columns were shrunk to fit
    // rather than applied as given.
    QVERIFY(list->columnWidth(1) < asked[1]);
    // Every cell of a row, not just the file cell, carries that row's file name as its tooltip.
    for (int row = 0; row < 2; ++row)
        for (int c = 0; c < 3; ++c)
            QCOMPARE(list->topLevelItem(row)->toolTip(c), dialog.RowFileName(row));
    QCOMPARE(list->headerItem()->text(0), QStringLiteral("Exam ID"));
    QCOMPARE(list->headerItem()->text(1), QStringLiteral("Exam Name"));
    QCOMPARE(list->headerItem()->text(2), QStringLiteral("File"));
}

// OK does not accept directly: it calls the check installed with SetOkCheck. While the check
// returns false the dialog stays open and moves the focus to what is missing. Once it returns true
// the dialog accepts.
void DialogsTest::selectExamOkAsksItsCheck() {
    SelectExamDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Select exam"));
    dialog.AddRow(QStringLiteral("P-1"), QStringLiteral("Physics"), QStringLiteral("phys.exm"));
    dialog.AddRow(QStringLiteral("C-2"), QStringLiteral("Chemistry"), QStringLiteral("chem.exm"));
    dialog.SetCandidate(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("7b"),
                        QStringLiteral("1234567"));
    // allow sets the verdict of the check, and asked counts how many times the check is called.
    bool allow = false;
    int asked = 0;
    // Besides giving its verdict, the check sets the selected path from the chosen row's file, so
    // SelectedPath can be compared after acceptance.
    dialog.SetOkCheck([&](SelectExamDialog& d) {
        ++asked;
        if (d.SelectedRow() >= 0)
            d.SetSelectedPath(QStringLiteral("/exams/") + d.RowFileName(d.SelectedRow()));
        return allow;
    });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // No row is selected before the user picks one.
    QCOMPARE(dialog.SelectedRow(), -1);

    // OK with no exam chosen: the check is asked once, refuses, and the dialog stays open.
    res::FindById<QPushButton>(&dialog, res::IdOk)->click();
    QCOMPARE(asked, 1);
    QVERIFY(dialog.isVisible()); // refused: the dialog stays
    auto* examList = res::FindById<QTreeWidget>(&dialog, res::CtlExamList);
    QCOMPARE(dialog.focusWidget(), examList); // no exam chosen: the list has the focus

    // Refused with an exam chosen and details missing ("Cannot determine your person." → No):
    // the focus goes to the first empty field.
    struct Missing {
        QString lastName, group;
        int field;
    };
    // First case: the last name and group are both empty, so focus goes to the last name. Second
    // case: the last name is filled and the group is empty, so focus goes to the group. The first
    // name is given in both cases.
    for (const Missing& m : {Missing{QString(), QString(), res::CtlLastName},
                             Missing{QStringLiteral("Lee"), QString(), res::CtlGroup}}) {
        dialog.SetCandidate(QStringLiteral("Ann"), m.lastName, m.group, QStringLiteral("1234567"));
        dialog.SelectRow(0);
        // The focus is put back on the list before each click, so the check sees the dialog moving
        // it rather than focus left over from the previous case.
        examList->setFocus();
        res::FindById<QPushButton>(&dialog, res::IdOk)->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.focusWidget(), res::FindById<QLineEdit>(&dialog, m.field));
    }
    // The two refusals in the loop also called the check, leaving asked at 3. Resetting it to 1
    // makes the later comparison with 2 count exactly one more call.
    asked = 1;
    // The row is deselected so that the mouse click below does the choosing.
    dialog.SelectRow(-1);
    dialog.SetCandidate(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("7b"),
                        QStringLiteral("1234567"));

    allow = true;
    auto* list = res::FindById<QTreeWidget>(&dialog, res::CtlExamList);
    const QRect row = list->visualItemRect(list->topLevelItem(1));
    // The single click only selects row 1. The double click then accepts through the check, and
    // asked reaching 2 shows that the check ran once for the double click and not for the single
    // click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QCOMPARE(asked, 2);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.SelectedRow(), 1);
    // The path is the one the check built from row 1's file.
    QCOMPARE(dialog.SelectedPath(), QStringLiteral("/exams/chem.exm"));
    QCOMPARE(dialog.FirstName(), QStringLiteral("Ann"));
    QCOMPARE(dialog.Group(), QStringLiteral("7b"));
}

// Defaults: "all questions" is chosen, answers are included, and "mark true answers" is unticked
// but enabled. Clicking "current question", then the mark box, then OK reports those choices.
void DialogsTest::selectQuestionsDefaultsAndChoices() {
    SelectQuestionsDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Questions For..."));
    auto* all = res::FindById<QRadioButton>(&dialog, res::CtlAllQuestions);
    auto* current = res::FindById<QRadioButton>(&dialog, res::CtlCurrentQuestion);
    auto* include = res::FindById<QCheckBox>(&dialog, res::CtlIncludeAnswers);
    auto* mark = res::FindById<QCheckBox>(&dialog, res::CtlMarkTrueAnswers);
    QVERIFY(all && current && include && mark);
    QVERIFY(all->isChecked() && !current->isChecked());
    QVERIFY(include->isChecked() && !mark->isChecked() && mark->isEnabled());

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(current, Qt::LeftButton);
    QVERIFY(current->isChecked() && !all->isChecked());
    // A checked radio button stays checked when clicked again, instead of toggling off.
    QTest::mouseClick(current, Qt::LeftButton); // choosing it again keeps it chosen
    QVERIFY(current->isChecked() && !all->isChecked());
    QTest::mouseClick(mark, Qt::LeftButton);
    res::FindById<QPushButton>(&dialog, res::IdOk)->click();
    QCOMPARE(dialog.AllQuestions(), false);
    QCOMPARE(dialog.IncludeAnswers(), true);
    QCOMPARE(dialog.MarkTrueAnswers(), true);
}

// Ticking "mark" and then unticking "include" disables "mark", and the dialog reports
// MarkTrueAnswers as false even though its box is still ticked.
void DialogsTest::selectQuestionsWithoutAnswersMarksNothing() {
    SelectQuestionsDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* include = res::FindById<QCheckBox>(&dialog, res::CtlIncludeAnswers);
    auto* mark = res::FindById<QCheckBox>(&dialog, res::CtlMarkTrueAnswers);
    QTest::mouseClick(mark, Qt::LeftButton);
    QTest::mouseClick(include, Qt::LeftButton);
    QVERIFY(!mark->isEnabled());
    res::FindById<QPushButton>(&dialog, res::IdOk)->click();
    QCOMPARE(dialog.AllQuestions(), true);
    QCOMPARE(dialog.IncludeAnswers(), false);
    QCOMPARE(dialog.MarkTrueAnswers(), false);
}

// Each row gives the view index passed to SetView, the view expected, whether the details tree is
// the shown page, and the expected icon side in pixels: 32 for large icons and 16 for the others.
void DialogsTest::jumpViews_data() {
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("view");
    QTest::addColumn<bool>("details");
    QTest::addColumn<int>("iconSize");
    QTest::newRow("large icons") << 0 << 0 << false << 32;
    QTest::newRow("small icons") << 1 << 1 << false << 16;
    QTest::newRow("list") << 2 << 2 << false << 16;
    QTest::newRow("details") << 3 << 3 << true << 16;
    // An index of -1 does not select a view and ends on view 2, the list.
    QTest::newRow("none") << -1 << 2 << false << 16;
}

void DialogsTest::jumpViews() {
    QFETCH(int, asked);
    QFETCH(int, view);
    QFETCH(bool, details);
    QFETCH(int, iconSize);
    JumpDialog dialog;
    // SetView before show must already move both the combo box and the stacked page.
    dialog.SetView(asked);
    QCOMPARE(dialog.CurrentView(), view);
    auto* box = res::FindById<QComboBox>(&dialog, res::CtlJumpView);
    QVERIFY(box);
    QCOMPARE(box->currentIndex(), view);
    QCOMPARE(box->count(), 4);
    QCOMPARE(box->itemText(3), QStringLiteral("Details"));
    auto* list = res::FindById<QStackedWidget>(&dialog, res::CtlJumpList);
    QVERIFY(list);
    QWidget* shown = list->currentWidget();
    QCOMPARE(shown == dialog.DetailsView(), details);
    // Every page of the stack is an item view, so the cast is expected to succeed and its icon
    // size can be read.
    QCOMPARE(qobject_cast<QAbstractItemView*>(shown)->iconSize(), QSize(iconSize, iconSize));
}

// Result() is -1 until a row is chosen, and pressing OK with no selection keeps it -1. After a row
// is clicked and double-clicked, Result() gives that row's position, not the id passed to AddRow.
void DialogsTest::jumpResultIsTheSelectedRow() {
    JumpDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Jump"));
    for (int i = 0; i < 3; ++i)
        dialog.AddRow(i, {QStringLiteral("  Question: %1").arg(i + 1), QStringLiteral("Modify"),
                          QStringLiteral("Single"), QStringLiteral("4"), QStringLiteral("1")});
    dialog.SetView(JumpDialog::Details);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.Result(), -1);
    res::FindById<QPushButton>(&dialog, res::IdOk)->click();
    QCOMPARE(dialog.Result(), -1); // OK with nothing selected

    // The ids 3, 2 and 1 go to rows 0, 1 and 2, so row 2 carries id 1, and a result of 2 can only
    // be the row index.
    JumpDialog again;
    for (int i = 0; i < 3; ++i)
        again.AddRow(3 - i, {QStringLiteral("  Question: %1").arg(i + 1)});
    again.SetView(JumpDialog::Details);
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QTreeView* view = again.DetailsView();
    const QRect row = view->visualRect(view->model()->index(2, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QCOMPARE(again.result(), int(QDialog::Accepted));
    QCOMPARE(again.Result(), 2);
}

// Eight rows: each of the four views, with the choice finished either by OK or by a double click.
void DialogsTest::jumpTakesTheRowClickedInEveryView_data() {
    QTest::addColumn<int>("view");
    QTest::addColumn<bool>("doubleClick");
    const std::pair<const char*, int> views[] = {
        {"large icons", 0}, {"small icons", 1}, {"list", 2}, {"details", 3}};
    for (const auto& [name, view] : views) {
        QTest::newRow((std::string(name) + ", OK").c_str()) << view << false;
        QTest::newRow((std::string(name) + ", double click").c_str()) << view << true;
    }
}

// In every view, a single click selects row 2, and either OK or a double click must accept with
// Result() equal to 2.
void DialogsTest::jumpTakesTheRowClickedInEveryView() {
    QFETCH(int, view);
    QFETCH(bool, doubleClick);
    JumpDialog dialog;
    for (int i = 0; i < 4; ++i)
        dialog.AddRow(i, {QStringLiteral("  Question: %1").arg(i + 1), QStringLiteral("Indefinite"),
                          QStringLiteral("Single"), QStringLiteral("4"), QStringLiteral("1")});
    dialog.SetView(view);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* list = qobject_cast<QAbstractItemView*>(
        res::FindById<QStackedWidget>(&dialog, res::CtlJumpList)->currentWidget());
    QVERIFY(list);
    const QRect row = list->visualRect(list->model()->index(2, 0));
    // A non-empty rectangle means the row is laid out on screen, so the click at its centre lands
    // on it.
    QVERIFY(!row.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    if (doubleClick)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    else
        res::FindById<QPushButton>(&dialog, res::IdOk)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Result(), 2);
}

void DialogsTest::jumpColumns() {
    // For a width of 900 the asked widths add up to 1275, wider than the list.
    QCOMPARE(JumpDialog::ColumnWidths(900), (std::array<int, 5>{225, 450, 200, 200, 200}));
    JumpDialog dialog;
    QTreeView* view = dialog.DetailsView();
    QStringList headers;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        headers << view->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{QStringLiteral("Question"), QStringLiteral("State"),
                                   QStringLiteral("Type"), QStringLiteral("Count"),
                                   QStringLiteral("Level")}));
    // Each jump image must yield a pixmap at both the small and the large side.
    for (int i = 0; i < JumpDialog::ImageCount; ++i)
        for (int side : {JumpDialog::SmallImageSize, JumpDialog::LargeImageSize})
            QVERIFY(!JumpDialog::Image(i).pixmap(side, side).isNull());

    // Opened in another view, the details still get the widths of the list's client area.
    for (int startView : {int(JumpDialog::List), int(JumpDialog::Details)}) {
        JumpDialog shown;
        shown.AddRow(0, {QStringLiteral("  Question: 1")});
        shown.SetView(startView);
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        shown.SetView(JumpDialog::Details);
        QTreeView* details = shown.DetailsView();
        const int viewWidth = details->viewport()->width();
        // A viewport wider than 200 rules out an unsized view, which would make the width checks
        // below trivially true.
        QVERIFY(viewWidth > 200);
        // The widths asked for are wider than the list: shown, every column, the last one
        // too, lies within it, each as wide as its header needs, in the proportions asked for.
        const auto asked = JumpDialog::ColumnWidths(viewWidth);
        for (int c = 0; c < 5; ++c) {
            QVERIFY(details->columnWidth(c) >= details->header()->sectionSizeHint(c));
            QVERIFY(details->columnWidth(c) <= asked[static_cast<std::size_t>(c)]);
        }
        // The right edge of the last column lies within the viewport, so no column is pushed out
        // of view.
        QVERIFY(details->header()->sectionViewportPosition(4) + details->columnWidth(4) <=
                viewWidth);
        QVERIFY(details->columnWidth(0) < details->columnWidth(1));
    }
}

namespace {

// A pane with one text to edit, the way the question pane hands texts to the editor.
struct EditScene {
    // The pane must stay the first member. It is built before the members that name it as parent,
    // and it is destroyed after the editor, so it never deletes the editor, which is a member and
    // not on the heap.
    QWidget pane;
    // The label and the button are heap children that the pane deletes.
    QLabel* text = new QLabel(&pane);
    QPushButton* elsewhere = new QPushButton(QStringLiteral("elsewhere"), &pane);
    EditTextDialog editor{&pane};
    // One (label, changed) pair per ended edit, in the order the edits ended.
    QList<std::pair<QLabel*, bool>> ended;

    // The geometry is fixed so that tests can compute where the editor must appear, and the pane
    // is shown so that mapToGlobal gives real screen positions.
    explicit EditScene(const QString& shown) {
        text->setText(shown);
        text->setGeometry(30, 30, 300, 20);
        elsewhere->setGeometry(30, 200, 80, 25);
        pane.resize(500, 400);
        pane.show();
        editor.SetEndedHandler([this](QLabel* t, bool changed) { ended.append({t, changed}); });
    }
    // Starts the edit from what the question editor says an edit of the shown text starts from.
    void Begin() {
        // QuestionEditor works on std::string, so the label text goes out and back through
        // std::string. For the default answer text the starting text comes back empty, as the
        // first edit test shows.
        editor.BeginEdit(text, QString::fromStdString(
                                   QuestionEditor::TextToEditFrom(text->text().toStdString())));
    }
};

} // namespace

// When the label shows the default answer text, the edit starts empty. Ending it still empty keeps
// the default, reports no change and hides the editor.
void DialogsTest::editTextStartsEmptyOnTheDefaultAnswer() {
    EditScene scene(EditTextDialog::DefaultAnswerText());
    QVERIFY(QTest::qWaitForWindowExposed(&scene.pane));
    scene.Begin();
    QCOMPARE(scene.editor.windowTitle(), QStringLiteral("Edit text"));
    QCOMPARE(scene.editor.Editor()->toPlainText(), QString());
    // Left empty: the default text stays and nothing changed.
    scene.editor.EndEdit();
    QCOMPARE(scene.text->text(), EditTextDialog::DefaultAnswerText());
    QCOMPARE(scene.ended.size(), 1);
    QCOMPARE(scene.ended.first().second, false);
    QVERIFY(!scene.editor.isVisible());
}

// Beginning an edit copies the label text into the editor fully selected, puts a placeholder in
// the label and starts blinking. Ending restores or replaces the text and stops the blinking.
void DialogsTest::editTextBlinksAndKeepsThePreviousTextWhenLeftEmpty() {
    EditScene scene(QStringLiteral("What is 2 + 2?"));
    QVERIFY(QTest::qWaitForWindowExposed(&scene.pane));
    scene.Begin();
    QVERIFY(scene.editor.isVisible());
    QCOMPARE(scene.editor.Editor()->toPlainText(), QStringLiteral("What is 2 + 2?"));
    QVERIFY(scene.editor.Editor()->textCursor().hasSelection());
    QCOMPARE(scene.text->text(), QStringLiteral("Text are editing."));
    QVERIFY(scene.editor.IsBlinking());
    // Placed at the text's left edge, just below it.
    QCOMPARE(scene.editor.pos(), scene.text->mapToGlobal(QPoint(0, scene.text->height())));

    // A cleared editor counts as "left empty": the old text comes back and changed is false.
    scene.editor.Editor()->clear();
    scene.editor.EndEdit();
    QVERIFY(!scene.editor.IsBlinking());
    QVERIFY(scene.text->isVisible());
    QCOMPARE(scene.text->text(), QStringLiteral("What is 2 + 2?"));
    QCOMPARE(scene.ended.size(), 1);
    QCOMPARE(scene.ended.first().first, scene.text);
    QCOMPARE(scene.ended.first().second, false);

    // A second edit on the same scene with new text reports changed as true.
    scene.Begin();
    scene.editor.Editor()->setPlainText(QStringLiteral("What is 3 + 3?"));
    scene.editor.EndEdit();
    QCOMPARE(scene.text->text(), QStringLiteral("What is 3 + 3?"));
    QCOMPARE(scene.ended.last().second, true);

    // A text so low that the editor would reach below the window: the editor sits above it,
    // its bottom edge on the text's top edge.
    scene.text->move(30, scene.pane.height() - scene.text->height() - 5);
    scene.Begin();
    // frameGeometry().bottom() is the last pixel row of the frame, so adding 1 gives the row where
    // the label's top edge starts.
    QCOMPARE(scene.editor.frameGeometry().bottom() + 1, scene.text->mapToGlobal(QPoint(0, 0)).y());
    QCOMPARE(scene.editor.pos().x(), scene.text->mapToGlobal(QPoint(0, 0)).x());
    scene.editor.EndEdit();
}

// Escape ends the edit and keeps what was typed, reporting a change. This differs from the
// password dialog, where Escape rejects.
void DialogsTest::editTextEscapeKeepsTheTypedText() {
    EditScene scene(QStringLiteral("Old"));
    QVERIFY(QTest::qWaitForWindowExposed(&scene.pane));
    scene.Begin();
    QTest::keyClicks(scene.editor.Editor(), QStringLiteral("New"));
    QTest::keyClick(scene.editor.Editor(), Qt::Key_Escape);
    QCOMPARE(scene.text->text(), QStringLiteral("New"));
    QVERIFY(!scene.editor.isVisible());
    QCOMPARE(scene.ended.size(), 1);
    QCOMPARE(scene.ended.first().second, true);
}

// With a CP1251 codec, Ж and the digits are kept, and an Ω inserted directly into the editor
// rather than typed is refused as well. Typing continues normally after the refusal.
void DialogsTest::editTextRefusesForeignCharacters() {
    EditScene scene(QStringLiteral("A"));
    QVERIFY(QTest::qWaitForWindowExposed(&scene.pane));
    scene.editor.SetCodec(TextCodec("CP1251"));
    scene.Begin();
    Type(scene.editor.Editor(), QString::fromUtf8("Ж1"));
    scene.editor.Editor()->insertPlainText(QString::fromUtf8("Ω"));
    QTest::keyClicks(scene.editor.Editor(), QStringLiteral("2"));
    QCOMPARE(scene.editor.Editor()->toPlainText(), QString::fromUtf8("Ж12"));
    QVERIFY(scene.editor.isVisible()); // the refusal does not end the edit
    scene.editor.EndEdit();
    QCOMPARE(scene.text->text(), QString::fromUtf8("Ж12"));
}

// Each row gives a bitmap id and its expected natural size. Digits are 28x33, the toolbar 256x32
// and the texture 127x41. An invalid QSize means only that the size must be non-empty.
void DialogsTest::bitmapsAtTheirSizesAndCrisp_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QSize>("size");
    for (int id : res::DigitBitmaps)
        QTest::addRow("digit %d", id) << id << QSize(28, 33);
    QTest::newRow("toolbar") << res::BmpToolbar << QSize(256, 32);
    QTest::newRow("texture") << res::BmpTexture << QSize(127, 41);
    QTest::newRow("password") << res::BmpPassword << QSize();
    QTest::newRow("number decoration") << res::BmpNumberDecoration << QSize();
    QTest::newRow("no picture") << res::BmpNoPicture << QSize();
    QTest::newRow("has picture") << res::BmpHasPicture << QSize();
}

// Each bitmap is loaded at device pixel ratios 1 and 2 and must come out with natural size times
// ratio in real pixels while keeping its natural device-independent size, with at least one
// visible pixel.
void DialogsTest::bitmapsAtTheirSizesAndCrisp() {
    QFETCH(int, id);
    QFETCH(QSize, size);
    const QSize natural = images::BitmapSize(id);
    QVERIFY(!natural.isEmpty());
    if (size.isValid())
        QCOMPARE(natural, size);
    for (qreal ratio : {1.0, 2.0}) {
        const QPixmap p = images::LoadBitmap(id, ratio);
        QVERIFY(!p.isNull());
        // For example, the toolbar at ratio 2 is 512x64 pixels, but 256x32 device-independent.
        QCOMPARE(p.size(), natural * ratio); // drawn at the screen's density, not scaled up
        QCOMPARE(p.deviceIndependentSize().toSize(), natural);
        // Something is drawn.
        const QImage img = p.toImage();
        // The scan stops at the first pixel with alpha above zero, so a fully transparent image
        // fails.
        bool opaque = false;
        for (int y = 0; y < img.height() && !opaque; ++y)
            for (int x = 0; x < img.width() && !opaque; ++x)
                opaque = qAlpha(img.pixel(x, y)) > 0;
        QVERIFY(opaque);
    }
}

void DialogsTest::iconsExist() {
    // The icon id goes into the failure message, so a missing icon is named in the output.
    for (int id : {res::IcoApp, res::IcoIndefinite, res::IcoRememberedAnswered, res::IcoAnswered,
                   res::IcoRemembered})
        QVERIFY2(!images::LoadIcon(id).pixmap(32, 32).isNull(), qPrintable(QString::number(id)));
    for (int slot = 0; slot < images::ToolbarImageCount; ++slot)
        QVERIFY(!images::ToolbarImage(slot).pixmap(32, 32).isNull());
    // The eight toolbar images differ from each other.
    QList<QImage> seen;
    for (int slot = 0; slot < images::ToolbarImageCount; ++slot) {
        const QImage image = images::ToolbarImage(slot).pixmap(32, 32).toImage();
        // QImage equality compares pixels, so contains() finds any earlier slot that drew the same
        // image.
        QVERIFY(!seen.contains(image));
        seen.append(image);
    }
    QVERIFY(images::ToolbarImage(8).isNull());
}

namespace {

// The id of `widget`, or of its nearest ancestor that has one.
int IdAround(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget())
        if (const int id = res::IdOf(widget); id >= 0)
            return id;
    return -1;
}

} // namespace

// Each row gives a maker for a fresh dialog and the ids, as res::IdOf reports them, that Tab must
// visit, starting from the control that has focus when the dialog opens.
void DialogsTest::keyboardMovesThroughEachDialog_data() {
    QTest::addColumn<DialogMaker>("make");
    QTest::addColumn<QList<int>>("tabOrder");
    // Each lambda is wrapped in DialogMaker so the streamed value has exactly the column's
    // declared type, which QTest checks against the column.
    QTest::newRow("about") << DialogMaker([] { return new AboutDialog; }) << QList<int>{1};
    QTest::newRow("password") << DialogMaker([] { return new PasswordDialog; })
                              << QList<int>{1032, 107, 1};
    QTest::newRow("select exam") << DialogMaker([] {
        auto* d = new SelectExamDialog;
        d->AddRow(QStringLiteral("P-1"), QStringLiteral("Physics"), QStringLiteral("p.exm"));
        return d;
    }) << QList<int>{1029, 1080, 1081, 1082, 1083, 1, 2};
    QTest::newRow("select questions") << DialogMaker([] { return new SelectQuestionsDialog; })
                                      << QList<int>{1090, 1091, 1092, 1093, 1, 2};
    QTest::newRow("jump") << DialogMaker([] {
        auto* d = new JumpDialog;
        d->AddRow(0, {QStringLiteral("  Question: 1")});
        return d;
    }) << QList<int>{1066, 1042, 1, 2};
}

// Tab is pressed once per expected id and must wrap back to the first id. Escape then rejects and
// hides the dialog. A second, fresh dialog must accept when Return is pressed.
void DialogsTest::keyboardMovesThroughEachDialog() {
    QFETCH(DialogMaker, make);
    QFETCH(QList<int>, tabOrder);

    // Tab goes round the controls in order, starting where the dialog puts the focus.
    std::unique_ptr<QDialog> dialog(make());
    dialog->show();
    // Key focus and QApplication::focusWidget depend on the window being active, so the test waits
    // for activation rather than for exposure.
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QList<int> visited{IdAround(QApplication::focusWidget())};
    // There is one Tab per expected id, so visited ends one entry longer than tabOrder. For the
    // password row: 1032, 107, 1, then 1032 again.
    for (int i = 1; i <= tabOrder.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << IdAround(QApplication::focusWidget());
    }
    QCOMPARE(visited, tabOrder + QList<int>{tabOrder.first()});

    // Escape cancels wherever the focus is.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(!dialog->isVisible());

    // Enter presses the default button, OK.
    dialog.reset(make());
    dialog->show();
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    // Return goes to whichever control has the initial focus and must still press the default
    // button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
}

// Defines main, which creates the application object and runs every test slot of DialogsTest.
QTEST_MAIN(DialogsTest)
// The size, type and date of a file are shown whole ("537 bytes", never "537…tes"); the name
// takes the rest of the list.
void DialogsTest::fileDialogColumnsShowWhatTheyHold() {
    // The temporary directory and the file in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A long name makes the name column want more room than the list has, so it competes with the
    // other columns.
    QFile file(dir.filePath(QStringLiteral("a-rather-long-exam-name-for-a-list.exm")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 537 bytes, so the size column must show the whole "537 bytes".
    file.write(QByteArray(537, 'x'));
    file.close();
    FileRequest request;
    request.initialDir = dir.path().toStdString();
    request.filter = "*.exm|*.exm||";
    FileDialog dialog(request);
    // QFileSystemModel loads directories asynchronously, which is why the row count below is
    // polled with QTRY_VERIFY rather than read once.
    auto* files = dialog.findChild<QFileSystemModel*>();
    QVERIFY(files);
    QSignalSpy loaded(files, &QFileSystemModel::directoryLoaded);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTreeView* view = dialog.DetailsView();
    QVERIFY(view && view->isVisible());
    QTRY_VERIFY(view->model()->rowCount(view->rootIndex()) == 1);
    // The columns are fitted only once the file's row is present, because the checks below measure
    // that row's text.
    dialog.FitColumns();
    const QModelIndex row = view->model()->index(0, 0, view->rootIndex());
    QVERIFY(row.isValid());
    // Column 0, the name, is skipped, and so are hidden columns. Every other column must be
    // strictly wider than its text's advance in the view's font.
    for (int c = 1; c < view->model()->columnCount(view->rootIndex()); ++c) {
        if (view->isColumnHidden(c))
            continue;
        const QString shown = view->model()->index(0, c, view->rootIndex()).data().toString();
        const int needed = view->fontMetrics().horizontalAdvance(shown);
        QVERIFY2(view->columnWidth(c) > needed, qPrintable(shown));
    }
    int total = 0;
    for (int c = 0; c < view->model()->columnCount(view->rootIndex()); ++c)
        total += view->isColumnHidden(c) ? 0 : view->columnWidth(c);
    // The visible columns together fit in the viewport, and the name column stays wider than the
    // size column.
    QVERIFY(total <= view->viewport()->width());
    QVERIFY(view->columnWidth(0) > view->columnWidth(1));
}

#include "DialogsTest.moc"
