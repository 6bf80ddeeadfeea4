/*
 * Defines the command table. Each entry binds a command id to its menu text, status prompt,
 * tool-bar tip, keys and an enabling rule. MakeDocumentState copies what the rules need from the
 * session's document and settings into a DocumentState. IsCommandEnabled finds the id's entry and
 * applies its rule to that snapshot, so each enabling decision depends on the snapshot alone.
 * ToolbarCommands gives the tool bar's slots in order, and the texts stay English here for
 * translation where they are shown.
 */
#include "core/commands/CommandTable.h"

#include "core/session/Session.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/SettingsCache.h"
#include "core/text/Translatable.h"

namespace kvalitor {

namespace {

// An attempt runs only in Exam mode with examRunning set; examRunning in another mode does not
// count.
bool AttemptRunning(const DocumentState& s) {
    return s.mode == DocumentMode::Exam && s.examRunning;
}

// Ended holds after an attempt whatever the current mode, so Idle and Modify documents can also
// count as after an attempt.
bool AfterAttempt(const DocumentState& s) {
    return s.resultState == ResultState::Ended;
}

// The enabling rules, each named for what its commands do.

bool Always(const DocumentState&) {
    // Used for commands that depend on no document state, such as Exit, Help and the view toggles.
    return true;
}

// Entries with this rule stay in the table for their texts and keys but are never enabled.
bool Never(const DocumentState&) {
    return false;
}

// New, Open and Import put another exam in place of this one.
bool ReplacesTheExam(const DocumentState& s) {
    // The examiner may replace the exam in any mode except during a running attempt; for example,
    // unlocked in Exam mode with examRunning false is enabled.
    return s.unlocked && !AttemptRunning(s);
}

// After an attempt the list holds only the mistakes: it must never overwrite an exam.
bool WritesTheExam(const DocumentState& s) {
    // Requires a mode other than Exam, so even an exam-mode document with no attempt running
    // cannot be saved, and an ended result blocks saving in every mode.
    return s.unlocked && s.mode != DocumentMode::Exam && !AfterAttempt(s);
}

// The question exports write the exam like the text export reached through Save As, and the exam
// papers print the whole exam, by the examiner: only when there is a question to write.
bool WritesTheQuestions(const DocumentState& s) {
    // An exam with zero questions has nothing to export or print, so all the question writers turn
    // off together.
    return WritesTheExam(s) && s.questionCount >= 1;
}

// Print, its preview and the PDF show the same page, so they follow the same rule.
bool ShowsTheReportPage(const DocumentState& s) {
    // Needs the new layout and an ended attempt; the running check still blocks the page when an
    // attempt runs while an earlier result is marked Ended.
    return s.unlocked && AfterAttempt(s) && s.layout == FileLayout::New && !AttemptRunning(s);
}

bool StartsAnAttempt(const DocumentState& s) {
    // The lock does not matter here: anyone may start an attempt, but not while one is already
    // running.
    return !AttemptRunning(s);
}

bool Jumps(const DocumentState& s) {
    // In Modify mode jumping is always allowed; during an attempt only when the exam does not
    // restrict answering to forward order.
    return s.mode == DocumentMode::Modify || (AttemptRunning(s) && !s.onlyForward);
}

bool EndsTheAttempt(const DocumentState& s) {
    return AttemptRunning(s);
}

bool ShowsTheMistakes(const DocumentState& s) {
    // The review needs Idle mode, at least one question kept, an ended result and no running exam.
    // Then either an unlocked document, or the new layout with testing without a password, so a
    // locked old-layout file never shows its mistakes.
    return s.mode == DocumentMode::Idle && s.questionCount >= 1 && AfterAttempt(s) &&
           !s.examRunning &&
           (s.unlocked || (s.layout == FileLayout::New && s.testingWithoutPassword));
}

bool ShowsTheReport(const DocumentState& s) {
    // Follows only whether the report setting holds a value, as filled in by MakeDocumentState.
    return s.hasReport;
}

bool EditsTheExam(const DocumentState& s) {
    // Settings edits the exam's parameters, so it is enabled only in Modify mode, whatever the
    // lock.
    return s.mode == DocumentMode::Modify;
}

bool Unlocked(const DocumentState& s) {
    // Options follows the lock alone, in every mode.
    return s.unlocked;
}

// Other candidates' results: the examiner's, and never during an attempt.
bool ShowsAllResults(const DocumentState& s) {
    // Same condition as ReplacesTheExam, kept as its own rule for what it guards.
    return s.unlocked && !AttemptRunning(s);
}

// The examiner's changes, while the exam is edited.
bool Undoes(const DocumentState& s) {
    // Undo needs the unlocked document in Modify mode and something on the undo stack, as reported
    // in the snapshot.
    return s.unlocked && s.mode == DocumentMode::Modify && s.canUndo;
}

bool Redoes(const DocumentState& s) {
    // Redo mirrors Undo with the redo stack.
    return s.unlocked && s.mode == DocumentMode::Modify && s.canRedo;
}

} // namespace

// Built once on first call as a function-local static; FindCommand hands out pointers into this
// vector, which stay valid for the program's life because it is never changed.
const std::vector<CommandInfo>& AllCommands() {
    // The menu texts, prompts and tool tips are English; the windows show them translated in
    // the frame's context.
    static const std::vector<CommandInfo> commands = {
        // File
        {cmd::FileNew,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "&New\tCtrl+N"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Create a new Exam"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "New"),
         {"Ctrl+N"},
         ReplacesTheExam},
        {cmd::FileOpen,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "&Open...\tCtrl+O"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Open an existing Exam for modify"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Open"),
         {"Ctrl+O"},
         ReplacesTheExam},
        {cmd::FileSave,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "&Save\tCtrl+S"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Save the active documen of examt"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Save"),
         {"Ctrl+S"},
         WritesTheExam},
        {cmd::FileSaveAs,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Save &As..."),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Save the active exam with a new name"),
         "",
         {},
         WritesTheExam},
        {cmd::FilePrint,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "&Print...\tCtrl+P"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Print the active document"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Print"),
         {"Ctrl+P"},
         ShowsTheReportPage},
        {cmd::FilePrintPreview,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Print Pre&view"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Display full pages"),
         "",
         {},
         ShowsTheReportPage},
        {cmd::FileSavePdf,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Save as P&DF..."),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Save the score report page as a PDF file"),
         "",
         {},
         ShowsTheReportPage},
        {cmd::FilePrintPapers,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Print Exa&m Papers..."),
         KVALITOR_TRANSLATE_NOOP(
             "MainFrame", "Print the exam on paper in variants, with answer sheets and the key"),
         "",
         {},
         WritesTheQuestions},
        {cmd::FilePrintSetup,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "P&rint Setup..."),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Change the printer and printing options"),
         "",
         {},
         Never},
        {cmd::AppExit,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "E&xit"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Quit the application; prompts to save documents"),
         "",
         {},
         Always},
        // Exam
        {cmd::Exam,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "&Exam\tCtrl+E"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Start Exam"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Exam"),
         {"Ctrl+E"},
         StartsAnAttempt},
        {cmd::Jump,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "&Jump\tCtrl +J"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Jump in questions"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Jump"),
         {"Ctrl+J"},
         Jumps},
        {cmd::TheEnd,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "&The End\tCtrl+Q"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "The End of Exam"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "The End"),
         {"Ctrl+Q"},
         EndsTheAttempt},
        {cmd::Mistakes,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "&Mistakes\tCtrl+M"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "View mistakes of exam"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "View mistakes"),
         {"Ctrl+M"},
         ShowsTheMistakes},
        {cmd::Report,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Report\tCtrl+I"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "View report of exam"),
         "",
         {"Ctrl+I"},
         ShowsTheReport},
        // Alt+F7 is the window managers' "move window" on many Linux desktops; Ctrl+Shift+T
        // reaches Settings there too (beside Options' Ctrl+T).
        {cmd::Settings,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "&Settings\tAlt + F7"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Edits parameters the exam"),
         "",
         {"Alt+F7", "Ctrl+Shift+T"},
         EditsTheExam},
        // Tools
        {cmd::Options,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "&Options\tCtrl+T"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Changes options"),
         "",
         {"Ctrl+T"},
         Unlocked},
        {cmd::CurrentStyle,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Current Style\tCtrl+F"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "You can change current style"),
         "",
         {"Ctrl+F"},
         Always},
        {cmd::Registration,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "&Registration\tCtrl+R"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "You should registration for change options and ..."),
         "",
         {"Ctrl+R"},
         Always},
        {cmd::Results,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Res&ults"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Shows the results of all attempts"),
         "",
         {},
         ShowsAllResults},
        // View
        {cmd::ViewToolbar,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "&Toolbar"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Show or hide the toolbar"),
         "",
         {},
         Always},
        {cmd::ViewStatusBar,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "&Status Bar"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Show or hide the status bar"),
         "",
         {},
         Always},
        {cmd::WindowSplit,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "S&plit"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Split the active window into panes"),
         "",
         {},
         Always},
        // Help
        {cmd::HelpFinder,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "&Help Topics"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "List Help topics"),
         "",
         {},
         Always},
        {cmd::AppAbout,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "&About Kvalitor..."),
         KVALITOR_TRANSLATE_NOOP("MainFrame",
                                 "Display program information, version number and copyright"),
         "",
         {},
         Always},
        // Reached by keys only
        {cmd::Help,
         "",
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Display help for current task or command"),
         "",
         {"F1"},
         Always},
        {cmd::HelpContext,
         "",
         KVALITOR_TRANSLATE_NOOP("MainFrame",
                                 "Display help for clicked on buttons, menus and windows"),
         "",
         {"Shift+F1"},
         Always},
        {cmd::DefaultHelp, "", "", "", {}, Always},
        {cmd::NextPane,
         "",
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Switch to the next window pane"),
         "",
         {"F6"},
         Always},
        {cmd::PrevPane,
         "",
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Switch back to the previous window pane"),
         "",
         {"Shift+F6"},
         Always},
        // Copy, Paste and Cut have no handler in the main window; the picture dialog handles
        // Copy and Paste itself.
        {cmd::EditCopy,
         "",
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Copy the selection and put it on the Clipboard"),
         "",
         {"Ctrl+C", "Ctrl+Ins"},
         Never},
        {cmd::EditPaste,
         "",
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Insert Clipboard contents"),
         "",
         {"Ctrl+V", "Shift+Ins"},
         Never},
        {cmd::EditCut,
         "",
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Cut the selection and put it on the Clipboard"),
         "",
         {"Ctrl+X", "Shift+Del"},
         Never},
        {cmd::EditUndo,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "&Undo\tCtrl+Z"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Undo the last action"),
         "",
         {"Ctrl+Z", "Alt+Backspace"},
         Undoes},
        {cmd::EditRedo,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "&Redo\tCtrl+Shift+Z"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Redo the previously undone action"),
         "",
         {"Ctrl+Shift+Z", "Ctrl+Y"},
         Redoes},
        {cmd::FileImport,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "&Import..."),
         KVALITOR_TRANSLATE_NOOP("MainFrame",
                                 "Import questions from an Aiken, GIFT or Moodle XML file"),
         "",
         {},
         ReplacesTheExam},
        {cmd::FileExportAiken,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "&Aiken..."),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Export the questions as an Aiken text file"),
         "",
         {},
         WritesTheQuestions},
        {cmd::FileExportGift,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "&GIFT..."),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Export the questions as a GIFT file"),
         "",
         {},
         WritesTheQuestions},
        {cmd::FileExportMoodle,
         KVALITOR_TRANSLATE_NOOP("MainFrame", "&Moodle XML..."),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Export the questions as a Moodle XML file"),
         "",
         {},
         WritesTheQuestions},
    };
    // The same vector on every call, so addresses taken from it stay stable.
    return commands;
}

// Takes a snapshot of the session for one decision; a later change to the document is not
// reflected until a new snapshot is made.
DocumentState MakeDocumentState(Session& session) {
    ExamDocument& doc = session.Doc();
    DocumentState s;
    s.mode = doc.mode;
    s.examRunning = doc.examRunning;
    s.resultState = doc.resultState;
    s.unlocked = doc.unlocked;
    s.layout = doc.Layout();
    s.testingWithoutPassword = doc.TestingWithoutPassword();
    s.onlyForward = doc.OnlyForward();
    s.questionCount = doc.GetQuestionCount();
    // Only whether the setting holds a value is checked; the named file is not looked for.
    s.hasReport = settings::ReportFile(session.Options()).has_value();
    return s;
}

bool IsCommandEnabled(int id, Session& session) {
    // Builds a fresh snapshot on every call, so each enabling query reads the session's current
    // state.
    return IsCommandEnabled(id, MakeDocumentState(session));
}

// Linear search through the table; the first entry with the id wins, and an unknown id gives
// nullptr.
const CommandInfo* FindCommand(int id) {
    for (const CommandInfo& c : AllCommands()) {
        if (c.id == id)
            return &c;
    }
    return nullptr;
}

const std::vector<int>& ToolbarCommands() {
    // Tool-bar slots in display order; the zeros between groups are kept as they stand and name no
    // command in the table.
    static const std::vector<int> slots = {
        cmd::FileNew, cmd::FileOpen, cmd::FileSave, 0, cmd::FilePrint, 0, cmd::Exam,
        cmd::Jump,    cmd::TheEnd,   cmd::Mistakes};
    return slots;
}

bool IsCommandEnabled(int id, const DocumentState& state) {
    // An id missing from the table is reported as disabled instead of being dereferenced.
    const CommandInfo* command = FindCommand(id);
    return command && command->enabled(state);
}

} // namespace kvalitor
