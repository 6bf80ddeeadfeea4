#include "core/commands/CommandTable.h"

#include "core/session/Session.h"
#include "core/settings/SettingsCache.h"

namespace kvalitor {

const std::vector<CommandInfo>& AllCommands() {
    static const std::vector<CommandInfo> commands = {
        // File
        {cmd::FileNew, "ID_FILE_NEW", "&New\tCtrl+N", "Create a new Exam", "New", "Ctrl+N"},
        {cmd::FileOpen, "ID_FILE_OPEN", "&Open...\tCtrl+O", "Open an existing Exam for modify",
         "Open", "Ctrl+O"},
        {cmd::FileSave, "ID_FILE_SAVE", "&Save\tCtrl+S", "Save the active documen of examt", "Save",
         "Ctrl+S"},
        {cmd::FileSaveAs, "ID_FILE_SAVE_AS", "Save &As...", "Save the active exam with a new name",
         "", ""},
        {cmd::FilePrint, "ID_FILE_PRINT", "&Print...\tCtrl+P", "Print the active document", "Print",
         "Ctrl+P"},
        {cmd::FilePrintPreview, "ID_FILE_PRINT_PREVIEW", "Print Pre&view", "Display full pages", "",
         ""},
        {cmd::FileSavePdf, "ID_FILE_SAVE_PDF", "Save as P&DF...",
         "Save the score report page as a PDF file", "", ""},
        {cmd::FilePrintSetup, "ID_FILE_PRINT_SETUP", "P&rint Setup...",
         "Change the printer and printing options", "", ""},
        {cmd::AppExit, "ID_APP_EXIT", "E&xit", "Quit the application; prompts to save documents",
         "", ""},
        // Exam
        {cmd::Exam, "ID_EXAM", "&Exam\tCtrl+E", "Start Exam", "Exam", "Ctrl+E"},
        {cmd::Jump, "ID_JUMP", "&Jump\tCtrl +J", "Jump in questions", "Jump", "Ctrl+J"},
        {cmd::TheEnd, "ID_THE_END", "&The End\tCtrl+Q", "The End of Exam", "The End", "Ctrl+Q"},
        {cmd::Mistakes, "ID_MISTAKES", "&Mistakes\tCtrl+M", "View mistakes of exam",
         "View mistakes", "Ctrl+M"},
        {cmd::Report, "ID_REPORT", "Report\tCtrl+I", "View report of exam", "", "Ctrl+I"},
        {cmd::Settings, "ID_SETTINGS", "&Settings\tAlt + F7", "Edits parameters the exam", "",
         "Alt+F7, Ctrl+Shift+T"},
        // Tools
        {cmd::Options, "ID_OPTIONS", "&Options\tCtrl+T", "Changes options", "", "Ctrl+T"},
        {cmd::CurrentStyle, "ID_CURRENT_STYLE", "Current Style\tCtrl+F",
         "You can change current style", "", "Ctrl+F"},
        {cmd::Registration, "ID_REGISTRATION", "&Registration\tCtrl+R",
         "You should registration for change options and ...", "", "Ctrl+R"},
        {cmd::Results, "ID_RESULTS", "Res&ults", "Shows the results of all attempts", "", ""},
        // View
        {cmd::ViewToolbar, "ID_VIEW_TOOLBAR", "&Toolbar", "Show or hide the toolbar", "", ""},
        {cmd::ViewStatusBar, "ID_VIEW_STATUS_BAR", "&Status Bar", "Show or hide the status bar", "",
         ""},
        {cmd::WindowSplit, "ID_WINDOW_SPLIT", "S&plit", "Split the active window into panes", "",
         ""},
        // Help
        {cmd::HelpFinder, "ID_HELP_FINDER", "&Help Topics", "List Help topics", "", ""},
        {cmd::AppAbout, "ID_APP_ABOUT", "&About Kvalitor...",
         "Display program information, version number and copyright", "", ""},
        // Reached by keys only
        {cmd::Help, "ID_HELP", "", "Display help for current task or command", "", "F1"},
        {cmd::HelpContext, "ID_CONTEXT_HELP", "",
         "Display help for clicked on buttons, menus and windows", "", "Shift+F1"},
        {cmd::DefaultHelp, "ID_DEFAULT_HELP", "", "", "", ""},
        {cmd::NextPane, "ID_NEXT_PANE", "", "Switch to the next window pane", "", "F6"},
        {cmd::PrevPane, "ID_PREV_PANE", "", "Switch back to the previous window pane", "",
         "Shift+F6"},
        {cmd::EditCopy, "ID_EDIT_COPY", "", "Copy the selection and put it on the Clipboard", "",
         "Ctrl+C, Ctrl+Insert"},
        {cmd::EditPaste, "ID_EDIT_PASTE", "", "Insert Clipboard contents", "",
         "Ctrl+V, Shift+Insert"},
        {cmd::EditCut, "ID_EDIT_CUT", "", "Cut the selection and put it on the Clipboard", "",
         "Ctrl+X, Shift+Delete"},
        {cmd::EditUndo, "ID_EDIT_UNDO", "&Undo\tCtrl+Z", "Undo the last action", "",
         "Ctrl+Z, Alt+Backspace"},
        {cmd::EditRedo, "ID_EDIT_REDO", "&Redo\tCtrl+Shift+Z", "Redo the previously undone action",
         "", "Ctrl+Shift+Z, Ctrl+Y"},
        {cmd::FileImport, "ID_FILE_IMPORT", "&Import...",
         "Import questions from an Aiken, GIFT or Moodle XML file", "", ""},
        {cmd::FileExportAiken, "ID_FILE_EXPORT_AIKEN", "&Aiken...",
         "Export the questions as an Aiken text file", "", ""},
        {cmd::FileExportGift, "ID_FILE_EXPORT_GIFT", "&GIFT...",
         "Export the questions as a GIFT file", "", ""},
        {cmd::FileExportMoodle, "ID_FILE_EXPORT_MOODLE", "&Moodle XML...",
         "Export the questions as a Moodle XML file", "", ""},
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
    // "NULL" is written when the last report could not be written anywhere.
    const std::string report = session.Options().GetValue("Paths", "Report");
    s.hasReport = !report.empty() && report != ExamDocument::NullMarker;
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
    // The question exports write the exam like the text export reached through Save As.
    case cmd::FileExportAiken:
    case cmd::FileExportGift:
    case cmd::FileExportMoodle:
        // After an attempt the list holds only the mistakes: it must never overwrite an exam.
        return s.unlocked && s.mode != DocumentMode::Exam && !afterAttempt;
    case cmd::FilePrint:
    // The preview and the PDF show the same page, so they follow the same rule.
    case cmd::FilePrintPreview:
    case cmd::FileSavePdf:
        return s.unlocked && afterAttempt && s.layout == FileLayout::New && !attemptRunning;
    case cmd::FilePrintSetup:
        return false;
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
