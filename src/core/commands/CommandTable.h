// Every command of the program with its texts, its keys and its enabling rule.
// Availability is never stored: the windows ask IsCommandEnabled before a menu shows, after every
// command and on every view refresh, with the document state of that moment.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/model/DocumentState.h"

namespace kvalitor {

class ExamDocument;
class Session;

// Command ids, as the menus, the toolbar and the accelerators use them.
namespace cmd {
inline constexpr int FileNew = 57600;
inline constexpr int FileOpen = 57601;
inline constexpr int FileSave = 57603;
inline constexpr int FileSaveAs = 57604;
inline constexpr int FilePrintSetup = 57606;
inline constexpr int FilePrint = 57607;
inline constexpr int FilePrintPreview = 57609;
inline constexpr int FileSavePdf = 32794; // the report page as a PDF file
inline constexpr int AppExit = 57665;
inline constexpr int AppAbout = 57664;
inline constexpr int HelpFinder = 57667;
inline constexpr int HelpContext = 57669; // Shift+F1
inline constexpr int Help = 57670;        // F1
inline constexpr int DefaultHelp = 57671;
inline constexpr int NextPane = 57680;
inline constexpr int PrevPane = 57681;
inline constexpr int WindowSplit = 57653;
inline constexpr int ViewToolbar = 59392;
inline constexpr int ViewStatusBar = 59393;
inline constexpr int EditCopy = 57634;
inline constexpr int EditCut = 57635;
inline constexpr int EditPaste = 57637;
inline constexpr int EditUndo = 57643;
inline constexpr int EditRedo = 57644;
inline constexpr int Exam = 32776;
inline constexpr int Jump = 32777;
inline constexpr int Options = 32778;
inline constexpr int TheEnd = 32779;
inline constexpr int Registration = 32782;
inline constexpr int Mistakes = 32783;
inline constexpr int CurrentStyle = 32785;
inline constexpr int Settings = 32786;
inline constexpr int Report = 32793;
inline constexpr int Results = 32800;         // the results window over the results folder
inline constexpr int FilePrintPapers = 32810; // the exam on paper, in variants, with its key
// Questions from and to other programs' files.
inline constexpr int FileImport = 32795;
inline constexpr int FileExportAiken = 32796;
inline constexpr int FileExportGift = 32797;
inline constexpr int FileExportMoodle = 32798;
} // namespace cmd

// What the enabling rules look at, taken from the document and the settings.
struct DocumentState {
    DocumentMode mode = DocumentMode::Idle;
    bool examRunning = false; // an attempt is in progress
    ResultState resultState = ResultState::None;
    bool unlocked = true; // administrator lock open
    FileLayout layout = FileLayout::New;
    bool testingWithoutPassword = false; // exam may be sat without its password
    bool onlyForward = false;            // candidate may not go back
    int questionCount = 0;
    bool hasReport = false; // "Paths"/"Report" names a file
    // The examiner's edit history has a change to undo or to make again (the windows keep it).
    bool canUndo = false;
    bool canRedo = false;
};

// The state of the document now, with "Paths"/"Report" from its settings.
DocumentState MakeDocumentState(Session& session);

// Whether a command may run in the document's state.
using CommandRule = bool (*)(const DocumentState& state);

// One row per command: its id, its texts, its keys and its enabling rule. What it does is bound
// to the id once, by the window that runs it.
struct CommandInfo {
    int id;
    const char* menuText; // with '&' and "\t" + the keys' name; empty when not in a menu
    const char* prompt;   // status-bar prompt; empty when none
    const char* toolTip;  // toolbar tool tip; empty when not on the toolbar
    // At most two keys, in the portable text the GUI's key sequences read ("Ctrl+N",
    // "Shift+Del"); null when none.
    std::array<const char*, 2> keys;
    CommandRule enabled;
};

// Every command of the program, in menu order, then those reached only by keys (no menu text).
const std::vector<CommandInfo>& AllCommands();

// The entry of `id`, or none.
const CommandInfo* FindCommand(int id);

// The toolbar's ten slots in order; 0 marks a separator.
const std::vector<int>& ToolbarCommands();

// The enabling rule of `id` in `state`. An id the program does not know is disabled.
bool IsCommandEnabled(int id, const DocumentState& state);
// The enabling rule of `id` for the document as it is now.
bool IsCommandEnabled(int id, Session& session);

} // namespace kvalitor
