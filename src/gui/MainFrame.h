// The program's main window: the menu bar, the toolbar and the keys of core's command table, the
// status bar with its six panes and the splitter with the question pane (left) and the
// navigation pane (right).
//
// The frame decides nothing about commands. Before a menu shows, after every command and on
// every refresh it asks `commandEnabled` for each command it shows; a triggered command is asked
// once more and then handed to `commandHandler`. Only the bars, the splitter and the focus
// between the panes are the frame's own commands, bound in `BindOwnCommands`.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <map>

class QLabel;
class QMenu;
class QProgressBar;
class QSplitter;
class QToolBar;

namespace kvalitor {

class QuestionPane;
class NavigationPane;
struct CommandInfo;

class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    using CommandEnabled = std::function<bool(int commandId)>;
    using CommandHandler = std::function<void(int commandId)>;
    using FilesDroppedHandler = std::function<void(const QStringList& paths)>;
    using CanClose = std::function<bool()>;
    using LockWord = std::function<QString()>;

    explicit MainFrame(QWidget* parent = nullptr);
    ~MainFrame() override;

    // The enabling rule of the commands; without one every command is available.
    void SetCommandEnabled(CommandEnabled rule);
    void SetCommandHandler(CommandHandler handler);
    void SetFilesDroppedHandler(FilesDroppedHandler handler);
    // Asked before the window closes (the document's save-before-close question).
    void SetCanClose(CanClose ask);
    // The administrator lock's word for its status pane, asked with the commands' states.
    void SetLockWord(LockWord word);

    // Asks the enabling rule for every command and shows the answers, and the lock's word.
    void UpdateCommandStates();
    // Runs a command as the menu, toolbar or an accelerator would.
    void RunCommand(int commandId);

    // Whether the frame runs the command itself (the bars, the splitter, the focus between the
    // panes, and the editing keys that do nothing here).
    bool IsOwnCommand(int commandId) const;

    QAction* Action(int commandId) const;
    QToolBar* ToolBar() const { return toolBar; }
    QSplitter* Splitter() const { return splitter; }
    QuestionPane* LeftPane() const { return leftPane; }
    NavigationPane* RightPane() const { return rightPane; }
    // A status pane by its id (res::PanePrompt ... res::PaneScroll), or nullptr.
    QLabel* StatusPane(int id) const;

    // "Kvalitor - " + the document's title.
    void SetDocumentTitle(const QString& title);
    // The activity word in the state pane.
    void SetStatusWord(const QString& word);

    // The progress bar laid over the prompt pane during long steps.
    void BeginProgress(int lower, int upper);
    void StepProgress();
    void EndProgress();
    QProgressBar* Progress() const { return progress; }

    // The left pane's starting width: screen width * 8 / 11.
    static int InitialLeftWidth(int screenWidth);

signals:
    void FilesDropped(const QStringList& paths);

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void CreateClient();
    QAction* MakeAction(const CommandInfo& command);
    // The commands the frame runs itself, without asking the enabling rule: one statement each.
    void BindOwnCommands();
    void BindOwn(int commandId, std::function<void()> handler);
    void BeginSplitTracking();
    void MoveFocusBetweenPanes(bool forward);
    void PlaceProgress();
    void EndSplitTracking(bool keep);

    std::map<int, QAction*> actions;
    std::map<int, std::function<void()>> ownCommands;
    CommandEnabled commandEnabled;
    CommandHandler commandHandler;
    FilesDroppedHandler filesDroppedHandler;
    CanClose canClose;
    LockWord lockWord;

    QToolBar* toolBar = nullptr;
    QSplitter* splitter = nullptr;
    QuestionPane* leftPane = nullptr;
    NavigationPane* rightPane = nullptr;
    std::map<int, QLabel*> statusPanes;
    QProgressBar* progress = nullptr;
    bool splitSized = false;
    bool splitTracking = false;
    QList<int> sizesBeforeSplit;
    QObject* splitWatch = nullptr; // ends the tracking when the user turns elsewhere
};

} // namespace kvalitor
