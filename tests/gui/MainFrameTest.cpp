/*
 * Checks the main window on its own, without the rest of the program. Its menus, shortcuts,
 * toolbar and status panes are compared against fixed tables of ids and texts, resolved through
 * res::IdOf and res::FindById. Further tests show how the frame consults the enabling rule set
 * with SetCommandEnabled and the handler set with SetCommandHandler: it asks before menus show,
 * asks before and after a command runs, and handles some commands itself. Later tests show the
 * window and drive it with simulated keys, clicks, status-tip and drag events, so they need a
 * display where windows can be activated. The splitter tests cover the starting width rule and the
 * keyboard split mode.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QToolBar>
#include <QUrl>
#include <QtTest>
#include <set>

#include "core/commands/CommandTable.h"
#include "gui/MainFrame.h"
#include "gui/NavigationPane.h"
#include "gui/QuestionPane.h"
#include "gui/ResourceIds.h"

using namespace kvalitor;

// Qt Test runs each private slot as one test. A slot ending in _data supplies the rows for the
// slot of the same name without that suffix.
class MainFrameTest : public QObject {
    Q_OBJECT

private slots:
    void menuItems_data();
    void menuItems();
    void menuOrder();
    void accelerators_data();
    void accelerators();
    void everyKeyOfTheCommandTableIsReadAsWritten();
    void toolbarSlotsAndTips();
    void statusPanes();
    void promptsGoToPaneZeroAndIdleTextReturns();
    void enablingRuleIsAskedBeforeEachMenuShows();
    void commandsAreForwardedOnlyWhenTheRuleAllows();
    void editingKeysDoNothingInTheMainWindow();
    void viewCommandsToggleTheBars();
    void initialLeftWidth_data();
    void initialLeftWidth();
    void splitterStartsWithTheRuleWidth();
    void titleAndMaximisedStart();
    void droppedFilesAreReported();
    void progressBarCoversPaneZero();
    void nextPaneMovesTheFocus();
    void splitMovesTheBarFromTheKeyboard();
    void splitEndsWhenTheUserTurnsElsewhere();
};

namespace {

// One menu entry: the popup title as shown, with its & mnemonic; the action's id; its text with a
// tab before the shortcut shown; and its status prompt.
struct Item {
    const char* popup;
    int id;
    const char* text;
    const char* prompt;
};

// Texts and prompts must match the frame character for character, spacing included. Each text also
// becomes the name of its data row, so a failure names the entry.
const Item items[] = {
    {"&File", 57600, "&New\tCtrl+N", "Create a new Exam"},
    {"&File", 57601, "&Open...\tCtrl+O", "Open an existing Exam for modify"},
    {"&File", 57603, "&Save\tCtrl+S", "Save the active documen of examt"},
    {"&File", 57604, "Save &As...", "Save the active exam with a new name"},
    {"&File", 57607, "&Print...\tCtrl+P", "Print the active document"},
    {"&File", 57609, "Print Pre&view", "Display full pages"},
    {"&File", 32794, "Save as P&DF...", "Save the score report page as a PDF file"},
    {"&File", 32810, "Print Exa&m Papers...",
     "Print the exam on paper in variants, with answer sheets and the key"},
    {"&File", 57606, "P&rint Setup...", "Change the printer and printing options"},
    {"&File", 57665, "E&xit", "Quit the application; prompts to save documents"},
    {"&Edit", 57643, "&Undo\tCtrl+Z", "Undo the last action"},
    {"&Edit", 57644, "&Redo\tCtrl+Shift+Z", "Redo the previously undone action"},
    {"&Exam", 32776, "&Exam\tCtrl+E", "Start Exam"},
    {"&Exam", 32777, "&Jump\tCtrl +J", "Jump in questions"},
    {"&Exam", 32779, "&The End\tCtrl+Q", "The End of Exam"},
    {"&Exam", 32783, "&Mistakes\tCtrl+M", "View mistakes of exam"},
    {"&Exam", 32793, "Report\tCtrl+I", "View report of exam"},
    {"&Exam", 32786, "&Settings\tAlt + F7", "Edits parameters the exam"},
    {"&Tools", 32778, "&Options\tCtrl+T", "Changes options"},
    {"&Tools", 32785, "Current Style\tCtrl+F", "You can change current style"},
    {"&Tools", 32782, "&Registration\tCtrl+R",
     "You should registration for change options and ..."},
    {"&Tools", 32800, "Res&ults", "Shows the results of all attempts"},
    {"&View", 59392, "&Toolbar", "Show or hide the toolbar"},
    {"&View", 59393, "&Status Bar", "Show or hide the status bar"},
    {"&View", 57653, "S&plit", "Split the active window into panes"},
    {"&Help", 57667, "&Help Topics", "List Help topics"},
    {"&Help", 57664, "&About Kvalitor...",
     "Display program information, version number and copyright"},
};

// Finds a top-level menu by its exact text, mnemonic included. It returns null when no title
// matches, which menuItems reports by naming the popup.
QMenu* Popup(MainFrame& frame, const QString& title) {
    for (QAction* a : frame.menuBar()->actions())
        if (a->text() == title)
            return a->menu();
    return nullptr;
}

// The ids of a popup in order, 0 for a separator.
QList<int> PopupIds(QMenu* menu) {
    QList<int> ids;
    for (QAction* a : menu->actions())
        ids.append(a->isSeparator() ? 0 : res::IdOf(a));
    return ids;
}

} // namespace

void MainFrameTest::menuItems_data() {
    QTest::addColumn<QString>("popup");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("prompt");
    for (const Item& i : items)
        QTest::newRow(i.text) << QString::fromLatin1(i.popup) << i.id << QString::fromLatin1(i.text)
                              << QString::fromLatin1(i.prompt);
}

void MainFrameTest::menuItems() {
    QFETCH(QString, popup);
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(QString, prompt);
    MainFrame frame;
    QMenu* menu = Popup(frame, popup);
    QVERIFY2(menu, qPrintable(popup));
    // The action is searched for anywhere under the frame and then required to be in the named
    // popup. An entry placed in the wrong menu therefore fails here.
    QAction* action = res::FindById<QAction>(&frame, id);
    QVERIFY(action);
    QVERIFY(menu->actions().contains(action));
    QCOMPARE(action->text(), text);
    QCOMPARE(action->statusTip(), prompt);
}

void MainFrameTest::menuOrder() {
    MainFrame frame;
    QStringList titles;
    for (QAction* a : frame.menuBar()->actions())
        titles << a->text();
    QCOMPARE(titles, (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"),
                                  QStringLiteral("&Exam"), QStringLiteral("&Tools"),
                                  QStringLiteral("&View"), QStringLiteral("&Help")}));
    QCOMPARE(PopupIds(Popup(frame, QStringLiteral("&File"))),
             (QList<int>{57600, 57601, 57603, 57604, 0, 32795, -1, 0, 57607, 57609, 32794, 32810,
                         57606, 0, 57665}));
    // -1 above is the Export submenu: Aiken, GIFT, Moodle XML.
    QMenu* file = Popup(frame, QStringLiteral("&File"));
    // Index 6 is where -1 sits in the File list above. If that list changes, this index has to
    // follow it.
    QMenu* exports = file->actions().at(6)->menu();
    QVERIFY(exports);
    QCOMPARE(exports->title(), QStringLiteral("&Export"));
    QCOMPARE(PopupIds(exports), (QList<int>{32796, 32797, 32798}));
    QCOMPARE(PopupIds(Popup(frame, QStringLiteral("&Edit"))), (QList<int>{57643, 57644}));
    QCOMPARE(PopupIds(Popup(frame, QStringLiteral("&Exam"))),
             (QList<int>{32776, 32777, 0, 32779, 32783, 32793, 0, 32786}));
    QCOMPARE(PopupIds(Popup(frame, QStringLiteral("&Tools"))),
             (QList<int>{32778, 32785, 0, 32782, 0, 32800}));
    QCOMPARE(PopupIds(Popup(frame, QStringLiteral("&View"))), (QList<int>{59392, 59393, 57653}));
    QCOMPARE(PopupIds(Popup(frame, QStringLiteral("&Help"))), (QList<int>{57667, 0, 57664}));
}

void MainFrameTest::accelerators_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("keys");
    // Expected shortcuts per id, in the order the action holds them, joined with ", ". Ids in this
    // table that are not in the menus still need actions in the frame.
    const std::pair<int, const char*> table[] = {
        {57600, "Ctrl+N"},
        {57601, "Ctrl+O"},
        {57603, "Ctrl+S"},
        {57607, "Ctrl+P"},
        {32776, "Ctrl+E"},
        {32777, "Ctrl+J"},
        {32779, "Ctrl+Q"},
        {32783, "Ctrl+M"},
        {32793, "Ctrl+I"},
        {32786, "Alt+F7, Ctrl+Shift+T"},
        {32778, "Ctrl+T"},
        {32785, "Ctrl+F"},
        {32782, "Ctrl+R"},
        {57670, "F1"},
        {57669, "Shift+F1"},
        {57680, "F6"},
        {57681, "Shift+F6"},
        {57634, "Ctrl+C, Ctrl+Ins"},
        {57637, "Ctrl+V, Shift+Ins"},
        {57635, "Ctrl+X, Shift+Del"},
        {57643, "Ctrl+Z, Alt+Backspace"},
        {57644, "Ctrl+Shift+Z, Ctrl+Y"},
    };
    for (const auto& [id, keys] : table)
        QTest::newRow(keys) << id << QString::fromLatin1(keys);
}

void MainFrameTest::accelerators() {
    QFETCH(int, id);
    QFETCH(QString, keys);
    MainFrame frame;
    QAction* action = frame.Action(id);
    QVERIFY(action);
    QStringList shown;
    // PortableText gives the same names on every platform, so the strings do not depend on the
    // system locale.
    for (const QKeySequence& k : action->shortcuts())
        shown << k.toString(QKeySequence::PortableText);
    QCOMPARE(shown.join(QStringLiteral(", ")), keys);
}

// Core writes the keys as text; a name the key sequences do not know would leave a command
// without its key, or with another one.
void MainFrameTest::everyKeyOfTheCommandTableIsReadAsWritten() {
    MainFrame frame;
    for (const CommandInfo& command : AllCommands()) {
        QStringList written;
        // Null slots in a command's key array are skipped, so only the keys actually written are
        // compared.
        for (const char* key : command.keys)
            if (key)
                written << QString::fromLatin1(key);
        QStringList read;
        // This is a round trip through QKeySequence: a name it cannot parse comes back empty or
        // different, and the lists no longer match. Every command from AllCommands is expected to
        // have an action here.
        for (const QKeySequence& k : frame.Action(command.id)->shortcuts())
            read << k.toString(QKeySequence::PortableText);
        QCOMPARE(read, written);
    }
}

void MainFrameTest::toolbarSlotsAndTips() {
    MainFrame frame;
    QToolBar* bar = res::FindById<QToolBar>(&frame, res::ToolBar);
    QVERIFY(bar);
    QList<int> ids;
    QStringList tips;
    for (QAction* a : bar->actions()) {
        // Separators count as 0 in the ids but add no tooltip. The ten ids hold two separators, so
        // eight tooltips are expected.
        ids << (a->isSeparator() ? 0 : res::IdOf(a));
        if (!a->isSeparator()) {
            tips << a->toolTip();
            // Each button must carry an icon; a failure names the button by its tooltip.
            QVERIFY2(!a->icon().isNull(), qPrintable(a->toolTip()));
        }
    }
    QCOMPARE(ids, (QList<int>{57600, 57601, 57603, 0, 57607, 0, 32776, 32777, 32779, 32783}));
    QCOMPARE(tips,
             (QStringList{QStringLiteral("New"), QStringLiteral("Open"), QStringLiteral("Save"),
                          QStringLiteral("Print"), QStringLiteral("Exam"), QStringLiteral("Jump"),
                          QStringLiteral("The End"), QStringLiteral("View mistakes")}));
}

void MainFrameTest::statusPanes() {
    MainFrame frame;
    // The window is shown so that the status panes get laid out and their geometry can be
    // compared.
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    const std::pair<int, const char*> panes[] = {{0, "For Help, press F1"},
                                                 {103, "State"},
                                                 {102, "NULL"},
                                                 {35001, ""},
                                                 {59137, "CAP"},
                                                 {59138, "NUM"},
                                                 {59139, "SCRL"}};
    int previousRight = -1;
    for (const auto& [id, text] : panes) {
        auto* pane = res::FindById<QLabel>(frame.statusBar(), id);
        QVERIFY2(pane, qPrintable(QString::number(id)));
        QCOMPARE(pane->text(), QString::fromLatin1(text));
        // Left to right in the order of the indicator array.
        QVERIFY(pane->geometry().left() > previousRight);
        // right() is inclusive, so the strict comparison on the next pane's left edge rules out
        // any overlap.
        previousRight = pane->geometry().right();
    }
    // The word panes share one width: at least the frame's 64 pixels, and wide enough for
    // every word core shows there in the installed font (which decides the pixels).
    auto* statePane = res::FindById<QLabel>(frame.statusBar(), 103);
    auto* nullPane = res::FindById<QLabel>(frame.statusBar(), 102);
    auto* lockPane = res::FindById<QLabel>(frame.statusBar(), 35001);
    QCOMPARE(statePane->width(), nullPane->width());
    QCOMPARE(lockPane->width(), nullPane->width());
    QVERIFY(statePane->width() >= 64);
    for (const char* word :
         {"State", "NULL", "Exam On", "Checking", "Selection", "Result", "Locked", "Unlocked"})
        QVERIFY2(statePane->width() >
                     statePane->fontMetrics().horizontalAdvance(QString::fromLatin1(word)),
                 word);
    // The prompt pane takes what the others leave.
    QVERIFY(res::FindById<QLabel>(frame.statusBar(), 0)->width() > frame.width() / 2);

    // SetStatusWord changes only pane 103; pane 102 keeps its text.
    frame.SetStatusWord(QStringLiteral("Exam On"));
    QCOMPARE(frame.StatusPane(103)->text(), QStringLiteral("Exam On"));
    QCOMPARE(frame.StatusPane(102)->text(), QStringLiteral("NULL"));

    // The lock's word is asked afresh with the commands' states, as after every command.
    QString lock = QStringLiteral("Locked");
    // The frame stores the function, not its result. The lambda reads lock by reference, so
    // changing lock and then running any command shows the new word.
    frame.SetLockWord([&lock] { return lock; });
    QCOMPARE(lockPane->text(), QStringLiteral("Locked"));
    lock = QStringLiteral("Unlocked");
    // Registration only serves to trigger the refresh. The state word set earlier must survive it.
    frame.RunCommand(cmd::Registration);
    QCOMPARE(lockPane->text(), QStringLiteral("Unlocked"));
    QCOMPARE(frame.StatusPane(103)->text(), QStringLiteral("Exam On"));
}

void MainFrameTest::promptsGoToPaneZeroAndIdleTextReturns() {
    MainFrame frame;
    QLabel* prompt = frame.StatusPane(0);
    // showStatusText sends the action's prompt as a status tip, which lands in pane 0.
    frame.Action(32776)->showStatusText(&frame);
    QCOMPARE(prompt->text(), QStringLiteral("Start Exam"));
    // An empty status tip, as sent when the pointer leaves an item, brings back the idle text.
    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(&frame, &leave);
    QCOMPARE(prompt->text(), QStringLiteral("For Help, press F1"));
}

void MainFrameTest::enablingRuleIsAskedBeforeEachMenuShows() {
    MainFrame frame;
    std::set<int> asked;
    bool examAllowed = false;
    // The rule records every id it is asked about. It always refuses 57609 and allows 32776 only
    // while examAllowed is true.
    frame.SetCommandEnabled([&](int id) {
        asked.insert(id);
        return id == 32776 ? examAllowed : id != 57609;
    });
    QMenu* exam = Popup(frame, QStringLiteral("&Exam"));
    // The action is already disabled right after the rule is installed, before any menu has shown.
    QVERIFY(!frame.Action(32776)->isEnabled());

    // The state changed behind the frame's back: the menu shows the new answer.
    examAllowed = true;
    asked.clear();
    exam->popup(QPoint(10, 10));
    // Showing the Exam popup asks about commands from other menus too: 57609 sits in File and
    // 32782 in Tools.
    QVERIFY(asked.count(32776) && asked.count(57609) && asked.count(32782));
    QVERIFY(frame.Action(32776)->isEnabled());
    QVERIFY(!frame.Action(57609)->isEnabled());
    exam->hide();

    examAllowed = false;
    // Showing a different popup also updates 32776, which lives in the Exam menu.
    Popup(frame, QStringLiteral("&File"))->popup(QPoint(10, 10));
    QVERIFY(!frame.Action(32776)->isEnabled());
}

void MainFrameTest::commandsAreForwardedOnlyWhenTheRuleAllows() {
    MainFrame frame;
    bool allowed = true;
    int asks = 0;
    QList<int> run;
    frame.SetCommandEnabled([&](int) {
        ++asks;
        return allowed;
    });
    frame.SetCommandHandler([&](int id) {
        run << id;
        // Turning the rule off inside the handler shows that the frame asks again after the
        // command and sees the state the command left.
        allowed = false; // the command changes the state
    });
    frame.Action(32777)->trigger();
    QCOMPARE(run, QList<int>{32777});
    // Asked again after the command: the action shows the new state.
    QVERIFY(!frame.Action(32777)->isEnabled());

    // A command the rule refuses now is not run, even if its action was left enabled.
    frame.Action(32779)->setEnabled(true);
    asks = 0;
    frame.Action(32779)->trigger();
    QCOMPARE(run, QList<int>{32777});
    QVERIFY(asks > 0);
}

void MainFrameTest::editingKeysDoNothingInTheMainWindow() {
    MainFrame frame;
    QList<int> run;
    frame.SetCommandHandler([&](int id) { run << id; });
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    // Ctrl+C and Ctrl+V are bound to actions (see accelerators) but run nothing in the main
    // window. Ctrl+E does run, which proves the keys arrive.
    QTest::keyClick(&frame, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&frame, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&frame, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(run, QList<int>{32776});
}

void MainFrameTest::viewCommandsToggleTheBars() {
    MainFrame frame;
    QList<int> run;
    frame.SetCommandHandler([&](int id) { run << id; });
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // The toolbar action starts checked. Each trigger flips the bar's visibility and the checked
    // state together.
    QVERIFY(frame.Action(59392)->isChecked());
    frame.Action(59392)->trigger();
    QVERIFY(frame.ToolBar()->isHidden());
    QVERIFY(!frame.Action(59392)->isChecked());
    frame.Action(59393)->trigger();
    QVERIFY(frame.statusBar()->isHidden());
    frame.Action(59393)->trigger();
    QVERIFY(!frame.statusBar()->isHidden());
    // These toggles are handled by the frame itself, so the command handler never sees them.
    QVERIFY(run.isEmpty());
}

void MainFrameTest::initialLeftWidth_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("left");
    // All three rows equal the screen width times 8/11, rounded down. For example, 1024 × 8 / 11 =
    // 744.7, which gives 744.
    QTest::newRow("1024") << 1024 << 744;
    QTest::newRow("800") << 800 << 581;
    QTest::newRow("1920") << 1920 << 1396;
}

void MainFrameTest::initialLeftWidth() {
    QFETCH(int, screen);
    QFETCH(int, left);
    QCOMPARE(MainFrame::InitialLeftWidth(screen), left);
}

void MainFrameTest::splitterStartsWithTheRuleWidth() {
    MainFrame frame;
    // The window fills the available area, but the expected width below is computed from the full
    // screen width, not the available one.
    frame.setGeometry(frame.screen()->availableGeometry());
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    auto* splitter = res::FindById<QSplitter>(&frame, res::Splitter);
    QVERIFY(splitter);
    QCOMPARE(splitter->widget(0), static_cast<QWidget*>(frame.LeftPane()));
    QCOMPARE(splitter->widget(1), static_cast<QWidget*>(frame.RightPane()));
    QCOMPARE(res::IdOf(frame.LeftPane()), 147);
    QCOMPARE(res::IdOf(frame.RightPane()), 131);
    const int expected = MainFrame::InitialLeftWidth(frame.screen()->geometry().width());
    QCOMPARE(splitter->sizes().value(0), expected);
    QVERIFY(splitter->sizes().value(1) > 0);
}

void MainFrameTest::titleAndMaximisedStart() {
    MainFrame frame;
    // The window is maximised from construction, before it is ever shown.
    QVERIFY(frame.windowState() & Qt::WindowMaximized);
    frame.SetDocumentTitle(QStringLiteral("Physics"));
    // The title is the program name, " - ", then the document title.
    QCOMPARE(frame.windowTitle(), QStringLiteral("Kvalitor - Physics"));
}

void MainFrameTest::droppedFilesAreReported() {
    MainFrame frame;
    QStringList handled;
    QStringList signalled;
    frame.SetFilesDroppedHandler([&](const QStringList& paths) { handled = paths; });
    connect(&frame, &MainFrame::FilesDropped, this,
            [&](const QStringList& paths) { signalled = paths; });
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("physics.exm"));

    // A drag enters the window first; the drop goes where the drag was taken.
    auto dragAndDrop = [&frame](QMimeData* data) {
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame, &enter);
        const bool taken = enter.isAccepted();
        // The drop is sent even when the enter was refused. This lets the remote case prove that a
        // refused drag reports nothing.
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame, &drop);
        return taken;
    };
    QMimeData remote;
    remote.setUrls({QUrl(QStringLiteral("https://example.org/a.exm"))});
    // A drag holding only remote URLs is refused.
    QVERIFY(!dragAndDrop(&remote));
    QVERIFY(handled.isEmpty());

    QMimeData local;
    // A drag that mixes remote and local URLs is taken, and only the local path is passed on.
    local.setUrls({QUrl(QStringLiteral("https://example.org/a.exm")), QUrl::fromLocalFile(path)});
    QVERIFY(dragAndDrop(&local));
    QCOMPARE(handled, QStringList{path});
    QCOMPARE(signalled, QStringList{path});
}

void MainFrameTest::progressBarCoversPaneZero() {
    MainFrame frame;
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // The bar covers pane 0 exactly while progress runs.
    frame.BeginProgress(0, 4);
    auto* bar = res::FindById<QProgressBar>(&frame, res::ProgressBar);
    QVERIFY(bar);
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->geometry(), frame.StatusPane(0)->geometry());
    QCOMPARE(bar->value(), 0);
    for (int i = 0; i < 6; ++i)
        frame.StepProgress();
    QCOMPARE(bar->value(), 4);
    frame.EndProgress();
    // EndProgress removes the bar rather than hiding it, so it can no longer be found.
    QVERIFY(!res::FindById<QProgressBar>(&frame, res::ProgressBar));
}

void MainFrameTest::nextPaneMovesTheFocus() {
    MainFrame frame;
    frame.show();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    frame.LeftPane()->setFocus();
    // F6 moves focus from the left pane to the right one, and Shift+F6 moves it back.
    QTest::keyClick(&frame, Qt::Key_F6);
    QVERIFY(frame.RightPane()->hasFocus());
    QTest::keyClick(&frame, Qt::Key_F6, Qt::ShiftModifier);
    QVERIFY(frame.LeftPane()->hasFocus());
}

void MainFrameTest::splitMovesTheBarFromTheKeyboard() {
    MainFrame frame;
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    const int start = frame.Splitter()->sizes().value(0);
    // WindowSplit starts a keyboard mode in which the arrow keys move the bar.
    frame.RunCommand(cmd::WindowSplit);
    QTest::keyClick(&frame, Qt::Key_Left);
    QTest::keyClick(&frame, Qt::Key_Left);
    QVERIFY(frame.Splitter()->sizes().value(0) < start);
    // Escape puts the bar back where the mode began and ends the mode. Return keeps the new width
    // and also ends it.
    QTest::keyClick(&frame, Qt::Key_Escape); // dropped: the bar goes back
    QCOMPARE(frame.Splitter()->sizes().value(0), start);

    frame.RunCommand(cmd::WindowSplit);
    QTest::keyClick(&frame, Qt::Key_Right);
    QTest::keyClick(&frame, Qt::Key_Return); // kept
    const int moved = frame.Splitter()->sizes().value(0);
    QVERIFY(moved > start);
    QTest::keyClick(&frame, Qt::Key_Right); // no longer tracking
    QCOMPARE(frame.Splitter()->sizes().value(0), moved);
}

// The split follows the keys through the focus, never a grab: a click elsewhere or another
// window taking the focus ends it with the bar where it is, and keys reach others again.
void MainFrameTest::splitEndsWhenTheUserTurnsElsewhere() {
    MainFrame frame;
    frame.show();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    const auto left = [&frame] { return frame.Splitter()->sizes().value(0); };
    const int start = left();

    frame.RunCommand(cmd::WindowSplit);
    // A null keyboardGrabber shows that the mode follows keys through the focus rather than a
    // grab.
    QCOMPARE(QWidget::keyboardGrabber(), nullptr);
    QTest::keyClick(&frame, Qt::Key_Left);
    const int moved = left();
    QVERIFY(moved < start);
    // A click in a pane ends the mode, leaving the bar where it was moved.
    QTest::mouseClick(frame.RightPane(), Qt::LeftButton);
    QTest::keyClick(&frame, Qt::Key_Left); // no longer tracking
    QCOMPARE(left(), moved);

    frame.RunCommand(cmd::WindowSplit);
    QTest::keyClick(&frame, Qt::Key_Right);
    const int movedAgain = left();
    QVERIFY(movedAgain > moved);
    QLineEdit other;
    other.show();
    // Another top-level window taking activation ends the mode too. Its own typing must arrive
    // intact while the mode is still set.
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTest::keyClicks(&other, QStringLiteral("ok"));
    QCOMPARE(other.text(), QStringLiteral("ok"));
    QTest::keyClick(&frame, Qt::Key_Right); // no longer tracking
    QCOMPARE(left(), movedAgain);
}

// QTEST_MAIN creates the application and runs each private slot. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
