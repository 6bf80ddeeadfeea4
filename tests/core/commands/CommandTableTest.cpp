/*
 * Checks IsCommandEnabled against document states, and checks the command table's own shape. Small
 * factory functions build each DocumentState, mostly by changing one or two fields of another
 * factory's result. Each Case row pairs one of them with a command id and the expected answer, and
 * the parameterized test calls the factory afresh for every row. The remaining tests walk
 * AllCommands, FindCommand and ToolbarCommands. They check that ids are unique, that a fixed list
 * of ids is present, that toolbar buttons have tool tips, and that each row carries its rule and
 * its keys in order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/commands/CommandTable.h"

namespace kvalitor {
namespace {

// Idle rows enable File New, so the defaults leave the document unlocked; Locked changes only that
// field.
DocumentState Idle() {
    return {};
}
// An exam opened and not edited.
DocumentState IdleWithExam() {
    DocumentState s;
    s.questionCount = 4;
    return s;
}
DocumentState Locked() {
    DocumentState s;
    s.unlocked = false;
    return s;
}
DocumentState Modify() {
    DocumentState s;
    s.mode = DocumentMode::Modify;
    s.questionCount = 3;
    return s;
}
DocumentState ModifyEmpty() {
    DocumentState s = Modify();
    s.questionCount = 0;
    return s;
}
// Running is the only state with examRunning set, and the rows show it turns off the file commands
// and Results while Jump and The End stay on.
DocumentState Running() {
    DocumentState s;
    s.mode = DocumentMode::Exam;
    s.examRunning = true;
    s.questionCount = 5;
    return s;
}
DocumentState RunningOnlyForward() {
    DocumentState s = Running();
    s.onlyForward = true;
    return s;
}
// An attempt has ended: the list holds the wrong questions.
DocumentState Result() {
    // resultState Ended with the default mode; Review below is the same result seen in Exam mode.
    DocumentState s;
    s.resultState = ResultState::Ended;
    s.questionCount = 2;
    return s;
}
DocumentState ResultLocked() {
    DocumentState s = Result();
    s.unlocked = false;
    return s;
}
DocumentState ResultLockedFreeExam() {
    DocumentState s = ResultLocked();
    s.testingWithoutPassword = true;
    return s;
}
// Old layout with testingWithoutPassword set: Print and Save as PDF refuse the old layout, while
// Mistakes still allows it.
DocumentState ResultOldLayout() {
    DocumentState s = Result();
    s.layout = FileLayout::Old;
    s.testingWithoutPassword = true;
    return s;
}
// No wrong questions are left, so Mistakes has nothing to show.
DocumentState ResultAllRight() {
    DocumentState s = Result();
    s.questionCount = 0;
    return s;
}
DocumentState Review() {
    DocumentState s = Result();
    s.mode = DocumentMode::Exam;
    return s;
}
// Only hasReport differs from Idle, which is the one thing the Report rule looks at in these rows.
DocumentState WithReport() {
    DocumentState s;
    s.hasReport = true;
    return s;
}
DocumentState ModifyWithHistory() {
    DocumentState s = Modify();
    s.canUndo = s.canRedo = true;
    return s;
}
DocumentState LockedWithHistory() {
    DocumentState s = ModifyWithHistory();
    s.unlocked = false;
    return s;
}
DocumentState RunningWithHistory() {
    DocumentState s = Running();
    s.canUndo = s.canRedo = true;
    return s;
}
// Everything a rule could ask for at once.
DocumentState Permissive() {
    // Used only by rows that expect false, so each of them shows the command staying off even with
    // these flags set.
    DocumentState s = Result();
    s.hasReport = true;
    return s;
}

// state names the factory in failure messages, and make is called per test, so rows share no
// object.
struct Case {
    const char* state;
    DocumentState (*make)();
    int id;
    bool enabled;
};

// Lets GoogleTest print a failing row as state / id -> expected.
std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << c.state << " / " << c.id << " -> " << c.enabled;
}

class EnablingRule : public ::testing::TestWithParam<Case> {};

TEST_P(EnablingRule, FollowsTheDocumentState) {
    const Case& c = GetParam();
    EXPECT_EQ(IsCommandEnabled(c.id, c.make()), c.enabled);
}

// Locked rows show which commands the administrator lock leaves on: Exam, Registration and Current
// Style. File commands, Options, Results and the exports are off.
const Case cases[] = {
    // File commands and the administrator lock
    {"idle", Idle, cmd::FileNew, true},
    {"idle", Idle, cmd::FileOpen, true},
    {"idle", Idle, cmd::FileSave, true},
    {"idle", Idle, cmd::FileSaveAs, true},
    {"locked", Locked, cmd::FileNew, false},
    {"locked", Locked, cmd::FileOpen, false},
    {"locked", Locked, cmd::FileSave, false},
    {"locked", Locked, cmd::FileSaveAs, false},
    {"locked", Locked, cmd::Options, false},
    {"locked", Locked, cmd::Results, false},
    {"idle", Idle, cmd::Results, true},
    {"running", Running, cmd::Results, false},
    {"result", Result, cmd::Results, true},
    {"locked", Locked, cmd::Exam, true},
    {"locked", Locked, cmd::Registration, true},
    {"locked", Locked, cmd::CurrentStyle, true},
    {"running", Running, cmd::FileNew, false},
    {"running", Running, cmd::FileOpen, false},
    {"running", Running, cmd::FileSave, false},
    {"review", Review, cmd::FileNew, true},
    {"review", Review, cmd::FileSave, false},
    {"result", Result, cmd::FileSave, false},
    {"result", Result, cmd::FileSaveAs, false},
    // Print needs a finished attempt of the newer layout and an open lock
    {"idle", Idle, cmd::FilePrint, false},
    {"result", Result, cmd::FilePrint, true},
    {"review", Review, cmd::FilePrint, true},
    {"result locked", ResultLocked, cmd::FilePrint, false},
    {"result old layout", ResultOldLayout, cmd::FilePrint, false},
    // Print Preview and Save as PDF show the same page, so they follow Print
    {"idle", Idle, cmd::FilePrintPreview, false},
    {"result", Result, cmd::FilePrintPreview, true},
    {"result locked", ResultLocked, cmd::FilePrintPreview, false},
    {"result old layout", ResultOldLayout, cmd::FilePrintPreview, false},
    {"running", Running, cmd::FilePrintPreview, false},
    {"idle", Idle, cmd::FileSavePdf, false},
    {"review", Review, cmd::FileSavePdf, true},
    {"result old layout", ResultOldLayout, cmd::FileSavePdf, false},
    {"permissive", Permissive, cmd::FilePrintSetup, false},
    // Exam papers: the whole exam, by the examiner
    {"modify", Modify, cmd::FilePrintPapers, true},
    {"idle without questions", Idle, cmd::FilePrintPapers, false},
    {"running", Running, cmd::FilePrintPapers, false},
    {"result", Result, cmd::FilePrintPapers, false},
    {"locked", Locked, cmd::FilePrintPapers, false},
    // Exam, Jump, The End
    {"idle", Idle, cmd::Exam, true},
    {"running", Running, cmd::Exam, false},
    {"review", Review, cmd::Exam, true},
    {"idle", Idle, cmd::Jump, false},
    {"modify", Modify, cmd::Jump, true},
    {"running", Running, cmd::Jump, true},
    {"running only forward", RunningOnlyForward, cmd::Jump, false},
    {"review", Review, cmd::Jump, false},
    {"running", Running, cmd::TheEnd, true},
    {"review", Review, cmd::TheEnd, false},
    {"modify", Modify, cmd::TheEnd, false},
    // Mistakes
    {"result", Result, cmd::Mistakes, true},
    {"result all right", ResultAllRight, cmd::Mistakes, false},
    {"review", Review, cmd::Mistakes, false},
    {"result locked", ResultLocked, cmd::Mistakes, false},
    {"result locked free exam", ResultLockedFreeExam, cmd::Mistakes, true},
    {"result old layout", ResultOldLayout, cmd::Mistakes, true},
    {"idle", Idle, cmd::Mistakes, false},
    // Settings only while editing; Options only when unlocked; Report when one was written
    {"modify", Modify, cmd::Settings, true},
    {"idle", Idle, cmd::Settings, false},
    {"running", Running, cmd::Settings, false},
    {"review", Review, cmd::Settings, false},
    {"running", Running, cmd::Options, true},
    {"idle", Idle, cmd::Report, false},
    {"with report", WithReport, cmd::Report, true},
    // No handler in the main window
    {"permissive", Permissive, cmd::EditCopy, false},
    {"permissive", Permissive, cmd::EditPaste, false},
    {"permissive", Permissive, 12345, false},
    // Undo and Redo: the examiner's history, only while the exam is edited and unlocked
    {"modify with history", ModifyWithHistory, cmd::EditUndo, true},
    {"modify with history", ModifyWithHistory, cmd::EditRedo, true},
    {"modify, nothing done", Modify, cmd::EditUndo, false},
    {"modify, nothing undone", Modify, cmd::EditRedo, false},
    {"locked with history", LockedWithHistory, cmd::EditUndo, false},
    {"running with history", RunningWithHistory, cmd::EditUndo, false},
    {"running with history", RunningWithHistory, cmd::EditRedo, false},
    {"permissive", Permissive, cmd::EditUndo, false},
    // Import follows Open; the question exports follow Save As (the text export)
    {"idle", Idle, cmd::FileImport, true},
    {"modify", Modify, cmd::FileImport, true},
    {"locked", Locked, cmd::FileImport, false},
    {"running", Running, cmd::FileImport, false},
    {"result", Result, cmd::FileImport, true},
    {"modify", Modify, cmd::FileExportGift, true},
    {"idle with an exam", IdleWithExam, cmd::FileExportAiken, true},
    // With no question there is nothing to export (a file of 0 bytes was written)
    {"no exam", Idle, cmd::FileExportAiken, false},
    {"no exam", Idle, cmd::FileExportGift, false},
    {"no exam", Idle, cmd::FileExportMoodle, false},
    {"edited, every question deleted", ModifyEmpty, cmd::FileExportGift, false},
    {"locked", Locked, cmd::FileExportMoodle, false},
    {"running", Running, cmd::FileExportGift, false},
    {"result", Result, cmd::FileExportMoodle, false},
};

// Makes one test per row of cases.
INSTANTIATE_TEST_SUITE_P(Commands, EnablingRule, ::testing::ValuesIn(cases));

TEST(CommandTable, EveryMenuToolbarAndKeyCommandIsListedOnce) {
    std::set<int> ids;
    // insert reports false in second for an id already seen, so a duplicate row fails with its id.
    for (const CommandInfo& c : AllCommands())
        EXPECT_TRUE(ids.insert(c.id).second) << "listed twice: " << c.id;
    // Ids that must each have a row, whatever else the table holds.
    const int needed[] = {57600, 57601, 57603, 57604, 57607, 57609, 57606, 57665,
                          32776, 32777, 32779, 32783, 32793, 32786, 32778, 32785,
                          32782, 59392, 59393, 57653, 57667, 57664, 57670, 57669,
                          57680, 57681, 57634, 57637, 57635, 57643, 57644, 57671};
    for (int id : needed)
        EXPECT_NE(FindCommand(id), nullptr) << "missing: " << id;
    for (int id : ToolbarCommands()) {
        // A 0 in the toolbar list is not looked up, yet it counts toward the ten entries checked
        // below.
        if (id != 0) {
            ASSERT_NE(FindCommand(id), nullptr) << id;
            EXPECT_STRNE(FindCommand(id)->toolTip, "") << id;
        }
    }
    EXPECT_EQ(ToolbarCommands().size(), 10u);
}

// Each row brings its own rule (a row without one would crash the first menu that asks) and fills
// its first key before its second.
TEST(CommandTable, EveryRowHasItsRuleAndItsKeysInOrder) {
    for (const CommandInfo& c : AllCommands()) {
        EXPECT_NE(c.enabled, nullptr) << c.id;
        // A row with no first key must have no second, so a reader that stops at the first empty
        // key misses none.
        if (!c.keys[0]) {
            EXPECT_EQ(c.keys[1], nullptr) << c.id;
        }
    }
}

} // namespace
} // namespace kvalitor
