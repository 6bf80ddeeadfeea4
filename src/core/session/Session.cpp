/*
 * Carries out the session's steps that reach the shell and the settings: the "under way" flags in
 * the settings cache, a title kept alike in the document and the shell, and the refreshes.
 * RefreshViews and QuestionMoved share refreshDepth, so a refresh set off inside a screen refresh
 * leaves the shell's one repaint to the outermost call.
 */
#include "core/session/Session.h"

#include <filesystem>

#include "core/settings/AdminPassword.h"
#include "core/settings/ProgramSettings.h"
#include "core/shell/Shell.h"

namespace kvalitor {

Session::Session(SettingsCache& settings, Shell& ui, Clock& time, std::string temporary)
    : options(&settings), shell(&ui), clock(&time), attemptClock(time), random(&time),
      tempDir(std::move(temporary)) {
    settings::SetDocumentUnderWay(*options, false);
    settings::SetModifyUnderWay(*options, false);
}

Session::~Session() {
    settings::SetDocumentUnderWay(*options, false);
}

void Session::SetPathName(const std::string& path, bool setTitle) {
    doc.pathName = path;
    if (setTitle)
        SetTitle(std::filesystem::path(path).filename().string());
}

void Session::SetTitle(const std::string& title) {
    doc.title = title;
    shell->TitleChanged(doc.title);
}

void Session::SetExamName(const std::string& value) {
    doc.SetExamName(value);
    SetTitle(doc.examName);
}

void Session::ResetDefaults() {
    doc.ResetFields();
    // The same password Registration asks for: a machine-wide one locks whatever the user's
    // own settings hold.
    doc.unlocked = !HasAdminPassword(*options);
    settings::SetModifyUnderWay(*options, false);
}

void Session::CommitPane() {
    // Called before the screen is asked, so a window's pending edit ends even while no screen is
    // installed.
    const bool ended = shell->EndTextEdit();
    const bool changed = screen && screen->Commit();
    if (ended || changed)
        doc.SetModifiedFlag(true);
}

void Session::RefreshViews() {
    if (screen) {
        ++refreshDepth;
        // The guard lowers the depth even when Refresh throws, so later refreshes still reach the
        // shell.
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{refreshDepth};
        screen->Refresh();
    }
    if (refreshDepth == 0)
        shell->RefreshViews();
}

void Session::QuestionMoved() {
    if (screen)
        screen->ShowCurrentQuestion();
    if (refreshDepth == 0)
        shell->RefreshViews();
}

} // namespace kvalitor
