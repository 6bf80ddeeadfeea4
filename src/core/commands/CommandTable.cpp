#include "core/commands/CommandTable.h"

#include "core/session/Session.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/SettingsCache.h"
#include "core/text/Translatable.h"

namespace kvalitor {

const std::vector<CommandInfo>& AllCommands() {
    // The menu texts, prompts and tool tips are English; the windows show them translated in
    // the frame's context.
    static const std::vector<CommandInfo> commands = {
        // File
        {cmd::FileNew, "ID_FILE_NEW", KVALITOR_TRANSLATE_NOOP("MainFrame", "&New\tCtrl+N"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Create a new Exam"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "New"), "Ctrl+N"},
        {cmd::FileOpen, "ID_FILE_OPEN", KVALITOR_TRANSLATE_NOOP("MainFrame", "&Open...\tCtrl+O"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Open an existing Exam for modify"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Open"), "Ctrl+O"},
        {cmd::FileSave, "ID_FILE_SAVE", KVALITOR_TRANSLATE_NOOP("MainFrame", "&Save\tCtrl+S"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Save the active documen of examt"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Save"), "Ctrl+S"},
        {cmd::FileSaveAs, "ID_FILE_SAVE_AS", KVALITOR_TRANSLATE_NOOP("MainFrame", "Save &As..."),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Save the active exam with a new name"), "", ""},
        {cmd::FilePrint, "ID_FILE_PRINT", KVALITOR_TRANSLATE_NOOP("MainFrame", "&Print...\tCtrl+P"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Print the active document"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Print"), "Ctrl+P"},
        {cmd::FilePrintPreview, "ID_FILE_PRINT_PREVIEW",
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Print Pre&view"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Display full pages"), "", ""},
        {cmd::FileSavePdf, "ID_FILE_SAVE_PDF",
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Save as P&DF..."),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Save the score report page as a PDF file"), "", ""},
        {cmd::FilePrintPapers, "ID_FILE_PRINT_PAPERS",
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Print Exa&m Papers..."),
         KVALITOR_TRANSLATE_NOOP(
             "MainFrame", "Print the exam on paper in variants, with answer sheets and the key"),
         "", ""},
        {cmd::FilePrintSetup, "ID_FILE_PRINT_SETUP",
         KVALITOR_TRANSLATE_NOOP("MainFrame", "P&rint Setup..."),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Change the printer and printing options"), "", ""},
        {cmd::AppExit, "ID_APP_EXIT", KVALITOR_TRANSLATE_NOOP("MainFrame", "E&xit"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Quit the application; prompts to save documents"),
         "", ""},
        // Exam
        {cmd::Exam, "ID_EXAM", KVALITOR_TRANSLATE_NOOP("MainFrame", "&Exam\tCtrl+E"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Start Exam"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Exam"), "Ctrl+E"},
        {cmd::Jump, "ID_JUMP", KVALITOR_TRANSLATE_NOOP("MainFrame", "&Jump\tCtrl +J"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Jump in questions"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Jump"), "Ctrl+J"},
        {cmd::TheEnd, "ID_THE_END", KVALITOR_TRANSLATE_NOOP("MainFrame", "&The End\tCtrl+Q"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "The End of Exam"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "The End"), "Ctrl+Q"},
        {cmd::Mistakes, "ID_MISTAKES", KVALITOR_TRANSLATE_NOOP("MainFrame", "&Mistakes\tCtrl+M"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "View mistakes of exam"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "View mistakes"), "Ctrl+M"},
        {cmd::Report, "ID_REPORT", KVALITOR_TRANSLATE_NOOP("MainFrame", "Report\tCtrl+I"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "View report of exam"), "", "Ctrl+I"},
        {cmd::Settings, "ID_SETTINGS", KVALITOR_TRANSLATE_NOOP("MainFrame", "&Settings\tAlt + F7"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Edits parameters the exam"), "",
         "Alt+F7, Ctrl+Shift+T"},
        // Tools
        {cmd::Options, "ID_OPTIONS", KVALITOR_TRANSLATE_NOOP("MainFrame", "&Options\tCtrl+T"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Changes options"), "", "Ctrl+T"},
        {cmd::CurrentStyle, "ID_CURRENT_STYLE",
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Current Style\tCtrl+F"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "You can change current style"), "", "Ctrl+F"},
        {cmd::Registration, "ID_REGISTRATION",
         KVALITOR_TRANSLATE_NOOP("MainFrame", "&Registration\tCtrl+R"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "You should registration for change options and ..."),
         "", "Ctrl+R"},
        {cmd::Results, "ID_RESULTS", KVALITOR_TRANSLATE_NOOP("MainFrame", "Res&ults"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Shows the results of all attempts"), "", ""},
        // View
        {cmd::ViewToolbar, "ID_VIEW_TOOLBAR", KVALITOR_TRANSLATE_NOOP("MainFrame", "&Toolbar"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Show or hide the toolbar"), "", ""},
        {cmd::ViewStatusBar, "ID_VIEW_STATUS_BAR",
         KVALITOR_TRANSLATE_NOOP("MainFrame", "&Status Bar"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Show or hide the status bar"), "", ""},
        {cmd::WindowSplit, "ID_WINDOW_SPLIT", KVALITOR_TRANSLATE_NOOP("MainFrame", "S&plit"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Split the active window into panes"), "", ""},
        // Help
        {cmd::HelpFinder, "ID_HELP_FINDER", KVALITOR_TRANSLATE_NOOP("MainFrame", "&Help Topics"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "List Help topics"), "", ""},
        {cmd::AppAbout, "ID_APP_ABOUT", KVALITOR_TRANSLATE_NOOP("MainFrame", "&About Kvalitor..."),
         KVALITOR_TRANSLATE_NOOP("MainFrame",
                                 "Display program information, version number and copyright"),
         "", ""},
        // Reached by keys only
        {cmd::Help, "ID_HELP", "",
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Display help for current task or command"), "",
         "F1"},
        {cmd::HelpContext, "ID_CONTEXT_HELP", "",
         KVALITOR_TRANSLATE_NOOP("MainFrame",
                                 "Display help for clicked on buttons, menus and windows"),
         "", "Shift+F1"},
        {cmd::DefaultHelp, "ID_DEFAULT_HELP", "", "", "", ""},
        {cmd::NextPane, "ID_NEXT_PANE", "",
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Switch to the next window pane"), "", "F6"},
        {cmd::PrevPane, "ID_PREV_PANE", "",
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Switch back to the previous window pane"), "",
         "Shift+F6"},
        {cmd::EditCopy, "ID_EDIT_COPY", "",
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Copy the selection and put it on the Clipboard"), "",
         "Ctrl+C, Ctrl+Insert"},
        {cmd::EditPaste, "ID_EDIT_PASTE", "",
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Insert Clipboard contents"), "",
         "Ctrl+V, Shift+Insert"},
        {cmd::EditCut, "ID_EDIT_CUT", "",
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Cut the selection and put it on the Clipboard"), "",
         "Ctrl+X, Shift+Delete"},
        {cmd::EditUndo, "ID_EDIT_UNDO", KVALITOR_TRANSLATE_NOOP("MainFrame", "&Undo\tCtrl+Z"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Undo the last action"), "", "Ctrl+Z, Alt+Backspace"},
        {cmd::EditRedo, "ID_EDIT_REDO", KVALITOR_TRANSLATE_NOOP("MainFrame", "&Redo\tCtrl+Shift+Z"),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Redo the previously undone action"), "",
         "Ctrl+Shift+Z, Ctrl+Y"},
        {cmd::FileImport, "ID_FILE_IMPORT", KVALITOR_TRANSLATE_NOOP("MainFrame", "&Import..."),
         KVALITOR_TRANSLATE_NOOP("MainFrame",
                                 "Import questions from an Aiken, GIFT or Moodle XML file"),
         "", ""},
        {cmd::FileExportAiken, "ID_FILE_EXPORT_AIKEN",
         KVALITOR_TRANSLATE_NOOP("MainFrame", "&Aiken..."),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Export the questions as an Aiken text file"), "",
         ""},
        {cmd::FileExportGift, "ID_FILE_EXPORT_GIFT",
         KVALITOR_TRANSLATE_NOOP("MainFrame", "&GIFT..."),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Export the questions as a GIFT file"), "", ""},
        {cmd::FileExportMoodle, "ID_FILE_EXPORT_MOODLE",
         KVALITOR_TRANSLATE_NOOP("MainFrame", "&Moodle XML..."),
         KVALITOR_TRANSLATE_NOOP("MainFrame", "Export the questions as a Moodle XML file"), "", ""},
    };
    return commands;
}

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
    s.hasReport = settings::ReportFile(session.Options()).has_value();
    return s;
}

bool IsCommandEnabled(int id, Session& session) {
    return IsCommandEnabled(id, MakeDocumentState(session));
}

const CommandInfo* FindCommand(int id) {
    for (const CommandInfo& c : AllCommands()) {
        if (c.id == id)
            return &c;
    }
    return nullptr;
}

const std::vector<int>& ToolbarCommands() {
    static const std::vector<int> slots = {
        cmd::FileNew, cmd::FileOpen, cmd::FileSave, 0, cmd::FilePrint, 0, cmd::Exam,
        cmd::Jump,    cmd::TheEnd,   cmd::Mistakes};
    return slots;
}

bool IsCommandEnabled(int id, const DocumentState& s) {
    const bool attemptRunning = s.mode == DocumentMode::Exam && s.examRunning;
    const bool afterAttempt = s.resultState == ResultState::Ended;
    switch (id) {
    case cmd::FileNew:
    case cmd::FileOpen:
    case cmd::FileImport:
        return s.unlocked && !attemptRunning;
    case cmd::FileSave:
    case cmd::FileSaveAs:
        // After an attempt the list holds only the mistakes: it must never overwrite an exam.
        return s.unlocked && s.mode != DocumentMode::Exam && !afterAttempt;
    // The question exports write the exam like the text export reached through Save As, and
    // only when there is a question to write.
    case cmd::FileExportAiken:
    case cmd::FileExportGift:
    case cmd::FileExportMoodle:
        return s.unlocked && s.mode != DocumentMode::Exam && !afterAttempt && s.questionCount >= 1;
    case cmd::FilePrint:
    // The preview and the PDF show the same page, so they follow the same rule.
    case cmd::FilePrintPreview:
    case cmd::FileSavePdf:
        return s.unlocked && afterAttempt && s.layout == FileLayout::New && !attemptRunning;
    case cmd::FilePrintSetup:
        return false;
    case cmd::FilePrintPapers:
        // The whole exam, by the examiner: never a running attempt or a list of mistakes.
        return s.unlocked && s.mode != DocumentMode::Exam && !afterAttempt && s.questionCount >= 1;
    case cmd::Exam:
        return !attemptRunning;
    case cmd::Jump:
        return s.mode == DocumentMode::Modify || (attemptRunning && !s.onlyForward);
    case cmd::TheEnd:
        return attemptRunning;
    case cmd::Mistakes:
        return s.mode == DocumentMode::Idle && s.questionCount >= 1 && afterAttempt &&
               !s.examRunning &&
               (s.unlocked || (s.layout == FileLayout::New && s.testingWithoutPassword));
    case cmd::Report:
        return s.hasReport;
    case cmd::Settings:
        return s.mode == DocumentMode::Modify;
    case cmd::Options:
        return s.unlocked;
    case cmd::Results:
        // Other candidates' results: the examiner's, and never during an attempt.
        return s.unlocked && !attemptRunning;
    case cmd::CurrentStyle:
    case cmd::Registration:
    case cmd::AppExit:
    case cmd::AppAbout:
    case cmd::HelpFinder:
    case cmd::Help:
    case cmd::HelpContext:
    case cmd::DefaultHelp:
    case cmd::NextPane:
    case cmd::PrevPane:
    case cmd::WindowSplit:
    case cmd::ViewToolbar:
    case cmd::ViewStatusBar:
        return true;
    case cmd::EditUndo:
        // The examiner's changes, while the exam is edited.
        return s.unlocked && s.mode == DocumentMode::Modify && s.canUndo;
    case cmd::EditRedo:
        return s.unlocked && s.mode == DocumentMode::Modify && s.canRedo;
    case cmd::EditCopy:
    case cmd::EditCut:
    case cmd::EditPaste:
        // No handler in the main window; the Picture dialog handles Copy and Paste itself.
        return false;
    default:
        return false;
    }
}

} // namespace kvalitor
