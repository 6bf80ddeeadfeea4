/*
 * Builds the main window from static tables: `menu128` for the menus, `acceleratorOnly` and
 * `accelerators128` for the keys, and `toolbar128` for the toolbar. Each command id gets one
 * `QAction` in `actions`, whose trigger goes to `RunCommand`. `RunCommand` handles frame commands
 * itself: the toolbar and status bar toggles, keyboard splitting and pane switching. Other
 * commands go to `commandHandler` once the `commandEnabled` rule allows them.
 * `UpdateCommandStates` reapplies that rule after every command and each time a menu opens. The
 * client area is a splitter holding the two form panes. The status bar keeps its panes in
 * `statusPanes`, and a progress bar is created on demand over the prompt pane. Closing and file
 * drops are decided by callbacks set from outside.
 */
#include "gui/CMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QUrl>

#include "gui/CFormLeft.h"
#include "gui/CFormRight.h"
#include "gui/Images.h"
#include "gui/ResourceIds.h"
#include "gui/Strings.h"

namespace kvalitor {

namespace {

// One line of menu 128; id 0 is a separator.
struct MenuLine {
    // Command id; it keys `actions` and is what `RunCommand` receives.
    int id;
    // Menu label with its mnemonic and, after a tab, the shortcut's name. It is null for lines
    // that have no menu text.
    const char* text;
    // Status bar prompt shown while the line is highlighted; null for none.
    const char* prompt;
    // Toolbar tooltip; null leaves the tooltip empty.
    const char* tip;
};

// One top-level menu, with its lines in display order.
struct Popup {
    const char* title;
    // The lines live in static storage as part of `menu128`'s aggregate initialisation.
    std::initializer_list<MenuLine> lines;
};

// Id 0 is what `CreateActions` skips and what `CreateMenus` turns into a separator.
constexpr MenuLine Separator{0, nullptr, nullptr, nullptr};

// The strings are only marked for translation here. `Tr` translates them when actions and menus
// are made, under the same "CMainFrame" context.
const Popup menu128[] = {
    {QT_TRANSLATE_NOOP("CMainFrame", "&File"),
     {
         {res::CmdNew, QT_TRANSLATE_NOOP("CMainFrame", "&New\tCtrl+N"),
          QT_TRANSLATE_NOOP("CMainFrame", "Create a new Exam"),
          QT_TRANSLATE_NOOP("CMainFrame", "New")},
         {res::CmdOpen, QT_TRANSLATE_NOOP("CMainFrame", "&Open...\tCtrl+O"),
          QT_TRANSLATE_NOOP("CMainFrame", "Open an existing Exam for modify"),
          QT_TRANSLATE_NOOP("CMainFrame", "Open")},
         {res::CmdSave, QT_TRANSLATE_NOOP("CMainFrame", "&Save\tCtrl+S"),
          QT_TRANSLATE_NOOP("CMainFrame", "Save the active documen of examt"),
          QT_TRANSLATE_NOOP("CMainFrame", "Save")},
         {res::CmdSaveAs, QT_TRANSLATE_NOOP("CMainFrame", "Save &As..."),
          QT_TRANSLATE_NOOP("CMainFrame", "Save the active exam with a new name"), nullptr},
         Separator,
         {res::CmdPrint, QT_TRANSLATE_NOOP("CMainFrame", "&Print...\tCtrl+P"),
          QT_TRANSLATE_NOOP("CMainFrame", "Print the active document"),
          QT_TRANSLATE_NOOP("CMainFrame", "Print")},
         {res::CmdPrintPreview, QT_TRANSLATE_NOOP("CMainFrame", "Print Pre&view"),
          QT_TRANSLATE_NOOP("CMainFrame", "Display full pages"), nullptr},
         {res::CmdPrintSetup, QT_TRANSLATE_NOOP("CMainFrame", "P&rint Setup..."),
          QT_TRANSLATE_NOOP("CMainFrame", "Change the printer and printing options"), nullptr},
         Separator,
         {res::CmdExit, QT_TRANSLATE_NOOP("CMainFrame", "E&xit"),
          QT_TRANSLATE_NOOP("CMainFrame", "Quit the application; prompts to save documents"),
          nullptr},
     }},
    {QT_TRANSLATE_NOOP("CMainFrame", "&Exam"),
     {
         {res::CmdExam, QT_TRANSLATE_NOOP("CMainFrame", "&Exam\tCtrl+E"),
          QT_TRANSLATE_NOOP("CMainFrame", "Start Exam"), QT_TRANSLATE_NOOP("CMainFrame", "Exam")},
         {res::CmdJump, QT_TRANSLATE_NOOP("CMainFrame", "&Jump\tCtrl +J"),
          QT_TRANSLATE_NOOP("CMainFrame", "Jump in questions"),
          QT_TRANSLATE_NOOP("CMainFrame", "Jump")},
         Separator,
         {res::CmdTheEnd, QT_TRANSLATE_NOOP("CMainFrame", "&The End\tCtrl+Q"),
          QT_TRANSLATE_NOOP("CMainFrame", "The End of Exam"),
          QT_TRANSLATE_NOOP("CMainFrame", "The End")},
         {res::CmdMistakes, QT_TRANSLATE_NOOP("CMainFrame", "&Mistakes\tCtrl+M"),
          QT_TRANSLATE_NOOP("CMainFrame", "View mistakes of exam"),
          QT_TRANSLATE_NOOP("CMainFrame", "View mistakes")},
         {res::CmdReport, QT_TRANSLATE_NOOP("CMainFrame", "Report\tCtrl+I"),
          QT_TRANSLATE_NOOP("CMainFrame", "View report of exam"), nullptr},
         Separator,
         {res::CmdSettings, QT_TRANSLATE_NOOP("CMainFrame", "&Settings\tAlt + F7"),
          QT_TRANSLATE_NOOP("CMainFrame", "Edits parameters the exam"), nullptr},
     }},
    {QT_TRANSLATE_NOOP("CMainFrame", "&Tools"),
     {
         {res::CmdOptions, QT_TRANSLATE_NOOP("CMainFrame", "&Options\tCtrl+T"),
          QT_TRANSLATE_NOOP("CMainFrame", "Changes options"), nullptr},
         {res::CmdCurrentStyle, QT_TRANSLATE_NOOP("CMainFrame", "Current Style\tCtrl+F"),
          QT_TRANSLATE_NOOP("CMainFrame", "You can change current style"), nullptr},
         Separator,
         {res::CmdRegistration, QT_TRANSLATE_NOOP("CMainFrame", "&Registration\tCtrl+R"),
          QT_TRANSLATE_NOOP("CMainFrame", "You should registration for change options and ..."),
          nullptr},
     }},
    {QT_TRANSLATE_NOOP("CMainFrame", "&View"),
     {
         {res::CmdViewToolbar, QT_TRANSLATE_NOOP("CMainFrame", "&Toolbar"),
          QT_TRANSLATE_NOOP("CMainFrame", "Show or hide the toolbar"), nullptr},
         {res::CmdViewStatusBar, QT_TRANSLATE_NOOP("CMainFrame", "&Status Bar"),
          QT_TRANSLATE_NOOP("CMainFrame", "Show or hide the status bar"), nullptr},
         {res::CmdSplit, QT_TRANSLATE_NOOP("CMainFrame", "S&plit"),
          QT_TRANSLATE_NOOP("CMainFrame", "Split the active window into panes"), nullptr},
     }},
    {QT_TRANSLATE_NOOP("CMainFrame", "&Help"),
     {
         {res::CmdHelpFinder, QT_TRANSLATE_NOOP("CMainFrame", "&Help Topics"),
          QT_TRANSLATE_NOOP("CMainFrame", "List Help topics"), nullptr},
         Separator,
         {res::CmdAbout, QT_TRANSLATE_NOOP("CMainFrame", "&About Kvalitor..."),
          QT_TRANSLATE_NOOP("CMainFrame",
                            "Display program information, version number and copyright"),
          nullptr},
     }},
};

// Commands reached only through accelerator table 128.
const MenuLine acceleratorOnly[] = {
    {res::CmdHelp, nullptr, nullptr, nullptr},
    {res::CmdContextHelp, nullptr, nullptr, nullptr},
    {res::CmdDefaultHelp, nullptr, nullptr, nullptr},
    {res::CmdNextPane, nullptr, nullptr, nullptr},
    {res::CmdPrevPane, nullptr, nullptr, nullptr},
    {res::CmdCopy, nullptr, nullptr, nullptr},
    {res::CmdPaste, nullptr, nullptr, nullptr},
    {res::CmdCut, nullptr, nullptr, nullptr},
    {res::CmdUndo, nullptr, nullptr, nullptr},
};

// A command with up to two key combinations; unused slots hold `None`.
struct Accelerator {
    int id;
    // The first key is the main one, and a second is given only for the editing commands.
    QKeyCombination keys[2];
};

// An empty combination used as the "no key" marker; `CreateActions` leaves it out of the shortcut
// list.
constexpr QKeyCombination None{};

// Accelerator table 128.
const Accelerator accelerators128[] = {
    {res::CmdNew, {Qt::CTRL | Qt::Key_N, None}},
    {res::CmdOpen, {Qt::CTRL | Qt::Key_O, None}},
    {res::CmdSave, {Qt::CTRL | Qt::Key_S, None}},
    {res::CmdPrint, {Qt::CTRL | Qt::Key_P, None}},
    {res::CmdExam, {Qt::CTRL | Qt::Key_E, None}},
    {res::CmdJump, {Qt::CTRL | Qt::Key_J, None}},
    {res::CmdTheEnd, {Qt::CTRL | Qt::Key_Q, None}},
    {res::CmdMistakes, {Qt::CTRL | Qt::Key_M, None}},
    {res::CmdReport, {Qt::CTRL | Qt::Key_I, None}},
    {res::CmdSettings, {Qt::ALT | Qt::Key_F7, None}},
    {res::CmdOptions, {Qt::CTRL | Qt::Key_T, None}},
    {res::CmdCurrentStyle, {Qt::CTRL | Qt::Key_F, None}},
    {res::CmdRegistration, {Qt::CTRL | Qt::Key_R, None}},
    {res::CmdHelp, {QKeyCombination(Qt::Key_F1), None}},
    {res::CmdContextHelp, {Qt::SHIFT | Qt::Key_F1, None}},
    {res::CmdNextPane, {QKeyCombination(Qt::Key_F6), None}},
    {res::CmdPrevPane, {Qt::SHIFT | Qt::Key_F6, None}},
    {res::CmdCopy, {Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_Insert}},
    {res::CmdPaste, {Qt::CTRL | Qt::Key_V, Qt::SHIFT | Qt::Key_Insert}},
    {res::CmdCut, {Qt::CTRL | Qt::Key_X, Qt::SHIFT | Qt::Key_Delete}},
    {res::CmdUndo, {Qt::CTRL | Qt::Key_Z, Qt::ALT | Qt::Key_Backspace}},
};

// Toolbar 128: image slot in bitmap 128 per button, -1 a separator.
struct ToolSlot {
    // Command id, or 0 for a separator.
    int id;
    // Index passed to `images::ToolbarImage`; unused for separators.
    int image;
};

// Buttons appear in this order, with separators between the file, print and exam groups.
const ToolSlot toolbar128[] = {
    {res::CmdNew, 0},    {res::CmdOpen, 1},
    {res::CmdSave, 2},   {0, -1},
    {res::CmdPrint, 3},  {0, -1},
    {res::CmdExam, 4},   {res::CmdJump, 5},
    {res::CmdTheEnd, 6}, {res::CmdMistakes, 7},
};

// Uses the same "CMainFrame" context as the `QT_TRANSLATE_NOOP` marks, so the marked strings find
// their translations.
QString Tr(const char* text) {
    return QCoreApplication::translate("CMainFrame", text);
}

// Width in pixels of the state and null status panes.
constexpr int FixedPaneWidth = 64;
// Pixels the splitter bar moves per arrow key while split tracking.
constexpr int SplitKeyStep = 8;

} // namespace

// Actions must exist before menus and toolbar, which look them up with `at()` and would throw on a
// missing id. The status bar and toolbar must exist before `UpdateCommandStates` reads their
// visibility.
CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    res::SetId(this, res::MainFrame);
    setWindowTitle(AppTitle());
    setWindowIcon(images::LoadIcon(res::IcoApp));
    setAcceptDrops(true);
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    CreateClient();
    // The frame always opens maximised and keeps no position between runs.
    resize(1024, 700);
    setWindowState(windowState() | Qt::WindowMaximized);
    // Sets the first enabled states before any rule is installed, so everything not in the frame
    // set starts enabled.
    UpdateCommandStates();
}

CMainFrame::~CMainFrame() = default;

// Creates the single action for `id` and registers it under that id. A repeated id would replace
// the earlier map entry. A null text or prompt is simply not set.
QAction* CMainFrame::MakeAction(int id, const char* text, const char* prompt, const char* tip) {
    auto* action = new QAction(this);
    res::SetId(action, id);
    if (text)
        action->setText(Tr(text));
    if (prompt)
        action->setStatusTip(Tr(prompt));
    action->setToolTip(tip ? Tr(tip) : QString());
    // The menu text carries the accelerator's name after the tab; the keys are the table's.
    action->setShortcutContext(Qt::WindowShortcut);
    // The lambda captures the id by value, so each action runs its own command through
    // `RunCommand`.
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    actions[id] = action;
    return action;
}

// The order matters. Every id in `accelerators128` must already have an action from `menu128` or
// `acceleratorOnly`, because `at()` throws otherwise.
void CMainFrame::CreateActions() {
    for (const auto& popup : menu128)
        for (const auto& line : popup.lines)
            if (line.id != 0)
                MakeAction(line.id, line.text, line.prompt, line.tip);
    for (const auto& line : acceleratorOnly) {
        QAction* action = MakeAction(line.id, nullptr, nullptr, nullptr);
        // Without a menu or toolbar holding them, these actions are added to the window itself so
        // their shortcuts still fire.
        addAction(action);
    }
    for (const auto& accel : accelerators128) {
        QList<QKeySequence> keys;
        for (const auto& k : accel.keys)
            if (k != None)
                keys.append(QKeySequence(k));
        // An id gets two shortcuts only when its second slot is filled: Copy gets Ctrl+C and
        // Ctrl+Insert.
        actions.at(accel.id)->setShortcuts(keys);
    }
    // Checkable, so the View menu shows whether the toolbar and status bar are visible;
    // `UpdateCommandStates` sets the marks.
    actions.at(res::CmdViewToolbar)->setCheckable(true);
    actions.at(res::CmdViewStatusBar)->setCheckable(true);
}

void CMainFrame::CreateMenus() {
    QMenuBar* bar = menuBar();
    res::SetId(bar, res::MainFrame);
    // Menus are added in table order, and each line reuses the shared action, so menu, toolbar and
    // keys stay in one enabled state.
    for (const auto& popup : menu128) {
        QMenu* menu = bar->addMenu(Tr(popup.title));
        for (const auto& line : popup.lines) {
            if (line.id == 0)
                menu->addSeparator();
            else
                menu->addAction(actions.at(line.id));
        }
        // Availability is asked afresh each time a menu opens.
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    }
}

// Builds the movable toolbar from `toolbar128`.
void CMainFrame::CreateToolBar() {
    toolBar = new QToolBar(this);
    res::SetId(toolBar, res::ToolBar);
    toolBar->setWindowTitle(tr("Toolbar"));
    toolBar->setIconSize(QSize(images::ToolbarImageSize, images::ToolbarImageSize));
    toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    toolBar->setMovable(true);
    for (const auto& slot : toolbar128) {
        if (slot.id == 0) {
            toolBar->addSeparator();
            continue;
        }
        QAction* action = actions.at(slot.id);
        // The icon is set on the shared action, so the menu line shows it too.
        action->setIcon(images::ToolbarImage(slot.image));
        toolBar->addAction(action);
    }
    addToolBar(Qt::TopToolBarArea, toolBar);
}

void CMainFrame::CreateStatusBar() {
    // The bar holds the stretching prompt pane on the left and fixed permanent panes on the right.
    QStatusBar* bar = statusBar();
    res::SetId(bar, res::StatusBar);
    bar->setSizeGripEnabled(true);

    auto* prompt = new QLabel(LoadString(res::StrIdle), bar);
    res::SetId(prompt, res::PanePrompt);
    // A minimum width of 1 lets a long prompt be cut off instead of widening the window.
    prompt->setMinimumWidth(1);
    bar->addWidget(prompt, 1);
    statusPanes[res::PanePrompt] = prompt;

    // A positive `width` fixes the pane to it. A zero width sizes the pane to its text plus 12
    // pixels.
    auto addPane = [&](int id, const QString& text, int width) {
        auto* pane = new QLabel(text, bar);
        res::SetId(pane, id);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        if (width > 0)
            pane->setFixedWidth(width);
        else
            pane->setFixedWidth(pane->fontMetrics().horizontalAdvance(text) + 12);
        bar->addPermanentWidget(pane);
        statusPanes[id] = pane;
        return pane;
    };
    // `SetStatusWord` later replaces this pane's text.
    addPane(res::PaneState, LoadString(res::StrState), FixedPaneWidth);
    addPane(res::PaneNull, LoadString(res::StrNull), FixedPaneWidth);
    // Qt cannot read the lock keys' state on every platform, so the indicators show their names
    // dimmed, as a lock that is off does.
    for (const auto& [id, text] :
         {std::pair{res::PaneCaps, "CAP"}, {res::PaneNum, "NUM"}, {res::PaneScroll, "SCRL"}})
        addPane(id, QString::fromLatin1(text), 0)->setEnabled(false);
}

// The two panes sit side by side. Neither can be collapsed to nothing by dragging the bar.
void CMainFrame::CreateClient() {
    splitter = new QSplitter(Qt::Horizontal, this);
    res::SetId(splitter, res::Splitter);
    splitter->setChildrenCollapsible(false);
    leftPane = new CFormLeft(splitter);
    rightPane = new CFormRight(splitter);
    splitter->addWidget(leftPane);
    splitter->addWidget(rightPane);
    // Like a static splitter, the left column keeps its width and the right one takes the rest.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);
    // Keyboard input starts in the question pane.
    leftPane->setFocus();
}

// Integer arithmetic, multiplying before dividing: 1100 gives 800, and 1024 gives 8192 / 11 = 744.
int CMainFrame::InitialLeftWidth(int screenWidth) {
    return screenWidth * 8 / 11;
}

// The sizes are set once, on the first show, when the splitter's real width is known. Later shows
// keep whatever the user set.
void CMainFrame::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (splitSized)
        return;
    splitSized = true;
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    // Falls back to a width of 1024 when no screen is known.
    const int left = InitialLeftWidth(s ? s->geometry().width() : 1024);
    // The right pane gets what is left after the handle, and at least 1 pixel.
    splitter->setSizes({left, std::max(1, splitter->width() - left - splitter->handleWidth())});
}

// The new rule takes effect at once.
void CMainFrame::SetCommandEnabled(CommandEnabled rule) {
    commandEnabled = std::move(rule);
    UpdateCommandStates();
}

void CMainFrame::SetCommandHandler(CommandHandler handler) {
    commandHandler = std::move(handler);
}

void CMainFrame::SetFilesDroppedHandler(FilesDroppedHandler handler) {
    filesDroppedHandler = std::move(handler);
}

void CMainFrame::SetCanClose(CanClose ask) {
    canClose = std::move(ask);
}

// Returns null for an unknown id, where `actions.at()` would throw.
QAction* CMainFrame::Action(int commandId) const {
    auto it = actions.find(commandId);
    return it == actions.end() ? nullptr : it->second;
}

QLabel* CMainFrame::StatusPane(int id) const {
    auto it = statusPanes.find(id);
    return it == statusPanes.end() ? nullptr : it->second;
}

// Frame commands are handled inside the window. They skip `commandEnabled` in both
// `UpdateCommandStates` and `RunCommand`, so their enabled state stays as created.
bool CMainFrame::IsFrameCommand(int id) const {
    switch (id) {
    case res::CmdViewToolbar:
    case res::CmdViewStatusBar:
    case res::CmdSplit:
    case res::CmdNextPane:
    case res::CmdPrevPane:
    // Copy, Paste, Cut and Undo have no handler in the main window: they do nothing here.
    case res::CmdCopy:
    case res::CmdPaste:
    case res::CmdCut:
    case res::CmdUndo:
        return true;
    default:
        return false;
    }
}

// With no rule installed, every document command is enabled. The toggle marks follow the real
// visibility, so hiding a bar by other means is reflected here.
void CMainFrame::UpdateCommandStates() {
    for (const auto& [id, action] : actions) {
        if (IsFrameCommand(id))
            continue;
        action->setEnabled(commandEnabled ? commandEnabled(id) : true);
    }
    actions.at(res::CmdViewToolbar)->setChecked(toolBar && !toolBar->isHidden());
    actions.at(res::CmdViewStatusBar)->setChecked(!statusBar()->isHidden());
}

// The rule is asked again before the handler runs. States are refreshed after every command,
// whether it ran or not.
void CMainFrame::RunCommand(int commandId) {
    if (IsFrameCommand(commandId)) {
        RunFrameCommand(commandId);
    } else if (!commandEnabled || commandEnabled(commandId)) {
        // The rule is asked again: the state may have changed since the menu was drawn.
        if (commandHandler)
            commandHandler(commandId);
    }
    UpdateCommandStates();
}

void CMainFrame::RunFrameCommand(int id) {
    switch (id) {
    case res::CmdViewToolbar:
        // Each toggle flips the current visibility.
        toolBar->setVisible(toolBar->isHidden());
        break;
    case res::CmdViewStatusBar:
        statusBar()->setVisible(statusBar()->isHidden());
        break;
    case res::CmdSplit:
        // The bar follows the arrow keys until Enter keeps or Escape drops the move.
        splitTracking = true;
        // Saved so Escape can restore the split.
        sizesBeforeSplit = splitter->sizes();
        setFocus();
        // The grab routes arrow, Enter and Escape keys to `keyPressEvent`, even though focus is
        // normally inside a pane.
        grabKeyboard();
        break;
    case res::CmdNextPane:
        MoveFocusBetweenPanes(true);
        break;
    case res::CmdPrevPane:
        MoveFocusBetweenPanes(false);
        break;
    default:
        break;
    }
}

void CMainFrame::MoveFocusBetweenPanes(bool forward) {
    (void)forward; // two panes: next and previous are the same one
    // Focus inside the left pane, or on the pane itself, moves to the right pane. Any other focus,
    // including none, moves to the left pane.
    const bool inLeft = leftPane->isAncestorOf(QApplication::focusWidget()) ||
                        QApplication::focusWidget() == leftPane;
    QWidget* target = inLeft ? static_cast<QWidget*>(rightPane) : leftPane;
    target->setFocus(Qt::OtherFocusReason);
}

// While tracking, every key is accepted here, so keys other than the arrows, Enter and Escape do
// nothing.
void CMainFrame::keyPressEvent(QKeyEvent* e) {
    if (!splitTracking) {
        QMainWindow::keyPressEvent(e);
        return;
    }
    QList<int> sizes = splitter->sizes();
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // For example, sizes 744 and 270 with Left become 736 and 278; the total stays the same.
        const int step = e->key() == Qt::Key_Left ? -SplitKeyStep : SplitKeyStep;
        const int total = sizes.value(0) + sizes.value(1);
        // Keeps each side at least 1 pixel wide. `std::max` covers a total of 1 or less.
        const int left = std::clamp(sizes.value(0) + step, 1, std::max(1, total - 1));
        splitter->setSizes({left, total - left});
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EndSplitTracking(true);
        break;
    case Qt::Key_Escape:
        EndSplitTracking(false);
        break;
    default:
        break;
    }
    e->accept();
}

// Ends the grab in both cases. Only Escape puts back the sizes saved when the split began.
void CMainFrame::EndSplitTracking(bool keep) {
    splitTracking = false;
    releaseKeyboard();
    if (!keep)
        splitter->setSizes(sizesBeforeSplit);
}

void CMainFrame::SetDocumentTitle(const QString& title) {
    // Produces "AppTitle - title", with the application title always first.
    setWindowTitle(AppTitle() + QStringLiteral(" - ") + title);
}

void CMainFrame::SetStatusWord(const QString& word) {
    QLabel* pane = statusPanes.at(res::PaneState);
    pane->setText(word);
    // Repaints at once so the word shows during a long step that does not return to the event
    // loop.
    pane->repaint();
}

// Returning true keeps `QMainWindow` from showing the tip as a temporary status message over the
// panes.
bool CMainFrame::event(QEvent* e) {
    if (e->type() == QEvent::StatusTip) {
        // Menu and toolbar prompts go to pane 0; without one the idle text returns.
        const QString tip = static_cast<QStatusTipEvent*>(e)->tip();
        statusPanes.at(res::PanePrompt)->setText(tip.isEmpty() ? LoadString(res::StrIdle) : tip);
        return true;
    }
    return QMainWindow::event(e);
}

void CMainFrame::closeEvent(QCloseEvent* e) {
    // A callback answering false keeps the window open. With no callback set, the window closes.
    if (canClose && !canClose()) {
        e->ignore();
        return;
    }
    e->accept();
}

// A drag is accepted if at least one of its URLs is a local file.
void CMainFrame::dragEnterEvent(QDragEnterEvent* e) {
    const QMimeData* data = e->mimeData();
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile()) {
                e->acceptProposedAction();
                return;
            }
    e->ignore();
}

// Only local files are passed on, and non-local URLs in a mixed drop are dropped. The same list
// goes to the `FilesDropped` signal and then to the handler.
void CMainFrame::dropEvent(QDropEvent* e) {
    QStringList paths;
    if (const QMimeData* data = e->mimeData())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                paths.append(url.toLocalFile());
    if (paths.isEmpty()) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    emit FilesDropped(paths);
    if (filesDroppedHandler)
        filesDroppedHandler(paths);
}

void CMainFrame::BeginProgress(int lower, int upper) {
    // The bar is created on the first call and reused until `EndProgress`.
    if (!progress) {
        progress = new QProgressBar(statusBar());
        res::SetId(progress, res::ProgressBar);
        progress->setTextVisible(false);
    }
    // An upper bound below the lower one collapses the range: (5, 3) gives 5..5.
    progress->setRange(lower, std::max(lower, upper));
    progress->setValue(lower);
    // The bar is placed over the prompt pane, which shares its parent, and raised so it covers the
    // pane.
    PlaceProgress();
    progress->show();
    progress->raise();
    progress->repaint();
}

void CMainFrame::StepProgress() {
    // Steps without a running bar are ignored.
    if (!progress)
        return;
    // The bar stops at its end rather than starting over.
    progress->setValue(std::min(progress->value() + 1, progress->maximum()));
}

void CMainFrame::EndProgress() {
    // Deleting a null pointer does nothing, so an extra end is harmless. The next begin builds a
    // new bar.
    delete progress;
    progress = nullptr;
}

void CMainFrame::PlaceProgress() {
    // Takes the prompt pane's geometry, since both are children of the status bar.
    if (progress)
        progress->setGeometry(statusPanes.at(res::PanePrompt)->geometry());
}

void CMainFrame::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // Moves the running bar with the window, so it stays over the prompt pane.
    PlaceProgress();
}

} // namespace kvalitor
