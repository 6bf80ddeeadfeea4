#include "gui/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QKeySequence>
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

#include "core/commands/CommandTable.h"
#include "core/shell/StatusProgress.h"
#include "core/text/Messages.h"
#include "gui/Images.h"
#include "gui/NavigationPane.h"
#include "gui/QuestionPane.h"
#include "gui/ResourceIds.h"
#include "gui/Strings.h"

namespace kvalitor {

namespace {

// The menu bar: the popups and their commands in order, 0 a separator. The texts, prompts, tool
// tips and keys are those of core's command table.
struct Popup {
    const char* title;
    std::initializer_list<int> lines;
};

// In a popup's lines: the File menu's Export submenu.
constexpr int ExportSubmenu = -1;
const int exportCommands[] = {cmd::FileExportAiken, cmd::FileExportGift, cmd::FileExportMoodle};

const Popup mainMenu[] = {
    {QT_TRANSLATE_NOOP("MainFrame", "&File"),
     {cmd::FileNew, cmd::FileOpen, cmd::FileSave, cmd::FileSaveAs, 0, cmd::FileImport,
      ExportSubmenu, 0, cmd::FilePrint, cmd::FilePrintPreview, cmd::FileSavePdf,
      cmd::FilePrintPapers, cmd::FilePrintSetup, 0, cmd::AppExit}},
    {QT_TRANSLATE_NOOP("MainFrame", "&Edit"), {cmd::EditUndo, cmd::EditRedo}},
    {QT_TRANSLATE_NOOP("MainFrame", "&Exam"),
     {cmd::Exam, cmd::Jump, 0, cmd::TheEnd, cmd::Mistakes, cmd::Report, 0, cmd::Settings}},
    {QT_TRANSLATE_NOOP("MainFrame", "&Tools"),
     {cmd::Options, cmd::CurrentStyle, 0, cmd::Registration, 0, cmd::Results}},
    {QT_TRANSLATE_NOOP("MainFrame", "&View"),
     {cmd::ViewToolbar, cmd::ViewStatusBar, cmd::WindowSplit}},
    {QT_TRANSLATE_NOOP("MainFrame", "&Help"), {cmd::HelpFinder, 0, cmd::AppAbout}},
};

// The keys of a command of core's table.
QList<QKeySequence> KeysOf(const CommandInfo& command) {
    QList<QKeySequence> keys;
    for (const char* key : command.keys)
        if (key && *key)
            keys.append(
                QKeySequence::fromString(QString::fromLatin1(key), QKeySequence::PortableText));
    return keys;
}

// A text of the frame or of the command table, through the translation catalog.
QString Tr(const char* text) {
    return text && *text ? QCoreApplication::translate("MainFrame", text) : QString();
}

constexpr int FixedPaneWidth = 64;
constexpr int SplitKeyStep = 8;

// Watches the whole program's events while the split bar follows the keyboard, and ends the
// tracking, the bar staying where the keys put it, when the user turns elsewhere: a mouse click
// anywhere, or the frame losing the focus (another window, a message box).
class SplitWatch : public QObject {
public:
    SplitWatch(QWidget* frame, std::function<void()> end)
        : QObject(frame), frame(frame), end(std::move(end)) {}

    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
            end();
            break;
        case QEvent::FocusOut:
        case QEvent::WindowDeactivate:
            if (watched == frame)
                end();
            break;
        default:
            break;
        }
        return false; // only watched, never taken
    }

private:
    QWidget* frame;
    std::function<void()> end;
};

} // namespace

MainFrame::MainFrame(QWidget* parent) : QMainWindow(parent) {
    res::SetId(this, res::MainFrame);
    setWindowTitle(AppTitle());
    setWindowIcon(images::LoadIcon(res::IcoApp));
    setAcceptDrops(true);
    CreateActions();
    BindOwnCommands();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    CreateClient();
    // The frame always opens maximised and keeps no position between runs.
    resize(1024, 700);
    setWindowState(windowState() | Qt::WindowMaximized);
    UpdateCommandStates();
}

MainFrame::~MainFrame() = default;

QAction* MainFrame::MakeAction(const CommandInfo& command) {
    const int id = command.id;
    auto* action = new QAction(this);
    res::SetId(action, id);
    action->setText(Tr(command.menuText));
    action->setStatusTip(Tr(command.prompt));
    // Without a tool tip of its own an action shows its text.
    action->setToolTip(Tr(command.toolTip));
    // The menu text carries the keys' name after the tab; the keys are the table's.
    action->setShortcutContext(Qt::WindowShortcut);
    action->setShortcuts(KeysOf(command));
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    actions[id] = action;
    return action;
}

void MainFrame::CreateActions() {
    for (const CommandInfo& command : AllCommands()) {
        QAction* action = MakeAction(command);
        // A command in no menu is reached by its keys: the window holds its action.
        if (!*command.menuText)
            addAction(action);
    }
    actions.at(cmd::ViewToolbar)->setCheckable(true);
    actions.at(cmd::ViewStatusBar)->setCheckable(true);
}

void MainFrame::BindOwnCommands() {
    BindOwn(cmd::ViewToolbar, [this] { toolBar->setVisible(toolBar->isHidden()); });
    BindOwn(cmd::ViewStatusBar, [this] { statusBar()->setVisible(statusBar()->isHidden()); });
    BindOwn(cmd::WindowSplit, [this] { BeginSplitTracking(); });
    BindOwn(cmd::NextPane, [this] { MoveFocusBetweenPanes(true); });
    BindOwn(cmd::PrevPane, [this] { MoveFocusBetweenPanes(false); });
    // Copy, Paste and Cut have no handler in the main window: they do nothing here.
    BindOwn(cmd::EditCopy, [] {});
    BindOwn(cmd::EditPaste, [] {});
    BindOwn(cmd::EditCut, [] {});
}

void MainFrame::BindOwn(int commandId, std::function<void()> handler) {
    ownCommands[commandId] = std::move(handler);
}

void MainFrame::CreateMenus() {
    QMenuBar* bar = menuBar();
    res::SetId(bar, res::MainFrame);
    for (const auto& popup : mainMenu) {
        QMenu* menu = bar->addMenu(Tr(popup.title));
        for (const int id : popup.lines) {
            if (id == 0) {
                menu->addSeparator();
            } else if (id == ExportSubmenu) {
                QMenu* exports = menu->addMenu(tr("&Export"));
                for (const int e : exportCommands)
                    exports->addAction(actions.at(e));
                connect(exports, &QMenu::aboutToShow, this, &MainFrame::UpdateCommandStates);
            } else {
                menu->addAction(actions.at(id));
            }
        }
        // Availability is asked afresh each time a menu opens.
        connect(menu, &QMenu::aboutToShow, this, &MainFrame::UpdateCommandStates);
    }
}

void MainFrame::CreateToolBar() {
    toolBar = new QToolBar(this);
    res::SetId(toolBar, res::ToolBar);
    toolBar->setWindowTitle(tr("Toolbar"));
    toolBar->setIconSize(QSize(images::ToolbarImageSize, images::ToolbarImageSize));
    toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    toolBar->setMovable(true);
    // The buttons take the images of the toolbar bitmap in turn.
    int image = 0;
    for (const int id : ToolbarCommands()) {
        if (id == 0) {
            toolBar->addSeparator();
            continue;
        }
        QAction* action = actions.at(id);
        action->setIcon(images::ToolbarImage(image++));
        toolBar->addAction(action);
    }
    addToolBar(Qt::TopToolBarArea, toolBar);
}

void MainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    res::SetId(bar, res::StatusBar);
    bar->setSizeGripEnabled(true);

    auto* prompt = new QLabel(LoadString(res::StrIdle), bar);
    res::SetId(prompt, res::PanePrompt);
    prompt->setMinimumWidth(1);
    bar->addWidget(prompt, 1);
    statusPanes[res::PanePrompt] = prompt;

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
    // The panes keep their width, but never narrower than the longest word they show: the
    // words of core, which a translation may lengthen.
    int wordsWidth = FixedPaneWidth;
    const QFontMetrics metrics = bar->fontMetrics();
    // Before anything is edited or sat the activity pane shows core's idle word.
    const QString idleWord = QCoreApplication::translate(MessageContext(MessageId::StatusIdle),
                                                         MessageText(MessageId::StatusIdle));
    QStringList words{LoadString(res::StrState), idleWord};
    for (const MessageId id : StatusPaneWords())
        words << QCoreApplication::translate(MessageContext(id), MessageText(id));
    for (const QString& word : words)
        wordsWidth = std::max(wordsWidth, metrics.horizontalAdvance(word) + 8);
    addPane(res::PaneState, LoadString(res::StrState), wordsWidth);
    addPane(res::PaneNull, idleWord, wordsWidth);
    // Whether the examiner's commands are open, so that nobody wonders why they are grey.
    addPane(res::PaneLock, QString(), wordsWidth)
        ->setToolTip(tr("The administrator lock: Tools > Registration (Ctrl+R) opens and closes "
                        "it; every New, Open and exam closes it again while a password is set."));
    // Qt cannot read the lock keys' state on every platform, so the indicators show their names
    // dimmed, as a lock that is off does.
    for (const auto& [id, text] :
         {std::pair{res::PaneCaps, "CAP"}, {res::PaneNum, "NUM"}, {res::PaneScroll, "SCRL"}})
        addPane(id, QString::fromLatin1(text), 0)->setEnabled(false);
}

void MainFrame::CreateClient() {
    splitter = new QSplitter(Qt::Horizontal, this);
    res::SetId(splitter, res::Splitter);
    splitter->setChildrenCollapsible(false);
    leftPane = new QuestionPane(splitter);
    rightPane = new NavigationPane(splitter);
    splitter->addWidget(leftPane);
    splitter->addWidget(rightPane);
    // Like a static splitter, the left column keeps its width and the right one takes the rest.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);
    leftPane->setFocus();
}

int MainFrame::InitialLeftWidth(int screenWidth) {
    return screenWidth * 8 / 11;
}

void MainFrame::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (splitSized)
        return;
    splitSized = true;
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const int left = InitialLeftWidth(s ? s->geometry().width() : 1024);
    splitter->setSizes({left, std::max(1, splitter->width() - left - splitter->handleWidth())});
}

void MainFrame::SetCommandEnabled(CommandEnabled rule) {
    commandEnabled = std::move(rule);
    UpdateCommandStates();
}

void MainFrame::SetCommandHandler(CommandHandler handler) {
    commandHandler = std::move(handler);
}

void MainFrame::SetFilesDroppedHandler(FilesDroppedHandler handler) {
    filesDroppedHandler = std::move(handler);
}

void MainFrame::SetCanClose(CanClose ask) {
    canClose = std::move(ask);
}

void MainFrame::SetLockWord(LockWord word) {
    lockWord = std::move(word);
    UpdateCommandStates();
}

QAction* MainFrame::Action(int commandId) const {
    auto it = actions.find(commandId);
    return it == actions.end() ? nullptr : it->second;
}

QLabel* MainFrame::StatusPane(int id) const {
    auto it = statusPanes.find(id);
    return it == statusPanes.end() ? nullptr : it->second;
}

bool MainFrame::IsOwnCommand(int commandId) const {
    return ownCommands.contains(commandId);
}

void MainFrame::UpdateCommandStates() {
    for (const auto& [id, action] : actions) {
        if (IsOwnCommand(id))
            continue;
        action->setEnabled(commandEnabled ? commandEnabled(id) : true);
    }
    actions.at(cmd::ViewToolbar)->setChecked(toolBar && !toolBar->isHidden());
    actions.at(cmd::ViewStatusBar)->setChecked(!statusBar()->isHidden());
    // The lock changes with the commands (Registration, and every New, Open and attempt).
    if (lockWord)
        statusPanes.at(res::PaneLock)->setText(lockWord());
}

void MainFrame::RunCommand(int commandId) {
    if (auto own = ownCommands.find(commandId); own != ownCommands.end()) {
        own->second();
    } else if (!commandEnabled || commandEnabled(commandId)) {
        // The rule is asked again: the state may have changed since the menu was drawn.
        if (commandHandler)
            commandHandler(commandId);
    }
    UpdateCommandStates();
}

void MainFrame::BeginSplitTracking() {
    // The bar follows the arrow keys until Enter keeps or Escape drops the move. The keys come
    // through the focus, never a grab, and a click anywhere or the focus going elsewhere ends the
    // tracking, so that no key is ever lost to it.
    if (splitTracking)
        return;
    splitTracking = true;
    sizesBeforeSplit = splitter->sizes();
    setFocus(Qt::OtherFocusReason);
    auto* watch = new SplitWatch(this, [this] { EndSplitTracking(true); });
    splitWatch = watch;
    qApp->installEventFilter(watch);
}

void MainFrame::MoveFocusBetweenPanes(bool forward) {
    (void)forward; // two panes: next and previous are the same one
    const bool inLeft = leftPane->isAncestorOf(QApplication::focusWidget()) ||
                        QApplication::focusWidget() == leftPane;
    QWidget* target = inLeft ? static_cast<QWidget*>(rightPane) : leftPane;
    target->setFocus(Qt::OtherFocusReason);
}

void MainFrame::keyPressEvent(QKeyEvent* e) {
    if (!splitTracking) {
        QMainWindow::keyPressEvent(e);
        return;
    }
    QList<int> sizes = splitter->sizes();
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int step = e->key() == Qt::Key_Left ? -SplitKeyStep : SplitKeyStep;
        const int total = sizes.value(0) + sizes.value(1);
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

void MainFrame::EndSplitTracking(bool keep) {
    if (!splitTracking)
        return;
    splitTracking = false;
    if (splitWatch) {
        qApp->removeEventFilter(splitWatch);
        splitWatch->deleteLater(); // it may be the caller
        splitWatch = nullptr;
    }
    if (!keep)
        splitter->setSizes(sizesBeforeSplit);
}

void MainFrame::SetDocumentTitle(const QString& title) {
    setWindowTitle(AppTitle() + QStringLiteral(" - ") + title);
}

void MainFrame::SetStatusWord(const QString& word) {
    QLabel* pane = statusPanes.at(res::PaneState);
    pane->setText(word);
    pane->repaint();
}

bool MainFrame::event(QEvent* e) {
    if (e->type() == QEvent::StatusTip) {
        // Menu and toolbar prompts go to the prompt pane; without one the idle text returns.
        const QString tip = static_cast<QStatusTipEvent*>(e)->tip();
        statusPanes.at(res::PanePrompt)->setText(tip.isEmpty() ? LoadString(res::StrIdle) : tip);
        return true;
    }
    return QMainWindow::event(e);
}

void MainFrame::closeEvent(QCloseEvent* e) {
    if (canClose && !canClose()) {
        e->ignore();
        return;
    }
    e->accept();
}

void MainFrame::dragEnterEvent(QDragEnterEvent* e) {
    const QMimeData* data = e->mimeData();
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile()) {
                e->acceptProposedAction();
                return;
            }
    e->ignore();
}

void MainFrame::dropEvent(QDropEvent* e) {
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

void MainFrame::BeginProgress(int lower, int upper) {
    if (!progress) {
        progress = new QProgressBar(statusBar());
        res::SetId(progress, res::ProgressBar);
        progress->setTextVisible(false);
    }
    progress->setRange(lower, std::max(lower, upper));
    progress->setValue(lower);
    PlaceProgress();
    progress->show();
    progress->raise();
    progress->repaint();
}

void MainFrame::StepProgress() {
    if (!progress)
        return;
    // The bar stops at its end rather than starting over.
    progress->setValue(std::min(progress->value() + 1, progress->maximum()));
}

void MainFrame::EndProgress() {
    delete progress;
    progress = nullptr;
}

void MainFrame::PlaceProgress() {
    if (progress)
        progress->setGeometry(statusPanes.at(res::PanePrompt)->geometry());
}

void MainFrame::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    PlaceProgress();
}

} // namespace kvalitor
