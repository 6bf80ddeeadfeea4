/*
 * Carries out the Style, Password and Path pages of the two sheets against the session, the
 * settings store and the shell. The Style and Path pages keep their edits in their own state and a
 * changed flag, and write them through only in Apply, after which the flag is clear again. The
 * password functions check that the two boxes agree before they store anything, and report that
 * through PasswordPageResult. The style page copies a chosen file into the style folder before
 * taking its name, so the name always refers to a file in that folder.
 */
#include "core/commands/OptionsSheet.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "core/format/FileIo.h"
#include "core/format/Scramble.h"
#include "core/session/Session.h"
#include "core/settings/AdminPassword.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/SettingsCache.h"
#include "core/shell/Shell.h"
#include "core/text/Markers.h"

namespace kvalitor {

namespace {

// The settings section whose entries the Path page lists, and the one entry in it that the page
// may not change.
const char* const PathsSection = "Paths";
const char* const ReportEntry = "Report";

// Shows "Confirm password failed." when the boxes differ (exactly, every byte).
bool ConfirmationAgrees(Shell& shell, const std::string& password, const std::string& confirm) {
    // A plain string comparison: case and trailing spaces count, and two empty boxes agree.
    if (password == confirm)
        return true;
    shell.Message(MessageId::ConfirmPasswordFailed);
    return false;
}

} // namespace

// Only the name is read here; the record stays empty until Load or New fills it.
StylePage::StylePage(Session& owner, SheetKind sheet) : session(owner), kind(sheet) {
    name = kind == SheetKind::ExamSettings ? session.Doc().StyleName()
                                           : session.Options().GetValue("Style", "Style");
}

// Nothing changes when LoadStyle fails or the copy into the style folder is refused or fails: the
// name and the changed flag keep their earlier values.
bool StylePage::Load() {
    if (!record.LoadStyle(session.Options(), session.GetShell()))
        return false;
    if (!BringIntoStyleFolder())
        return false;
    TakeRecord();
    return true;
}

bool StylePage::BringIntoStyleFolder() {
    // Styles are found by name in the style folder only: a file chosen elsewhere is copied
    // there, so that the name the page shows is the style that is used.
    namespace fs = std::filesystem;
    // With an error code, equivalent returns false when either path cannot be checked, so such a
    // file is copied rather than used where it lies.
    Shell& shell = session.GetShell();
    const fs::path source = record.ReadPath();
    const fs::path folder = settings::StyleFolder(session.Options());
    std::error_code ec;
    if (fs::equivalent(source.parent_path(), folder, ec))
        return true;
    // For example, a style chosen as /home/u/blue.sty with the folder /styles is written to
    // /styles/blue.sty, asking first when that file exists and is a different file.
    const fs::path target = folder / source.filename();
    if (fs::exists(target, ec)) {
        if (fs::equivalent(source, target, ec))
            return true;
        if (shell.Message(MessageId::ReplaceFile, {target.string()}, MessageButtons::YesNo,
                          MessageIcon::Question) != MessageAnswer::Yes)
            return false;
    }
    const std::optional<std::string> bytes = fileio::ReadWholeFile(source.string());
    // A read or write failure ends the same way and leaves any existing target as it was, since
    // the file is written atomically.
    if (!bytes || !fileio::WriteFileAtomic(target.string(), *bytes)) {
        shell.Message(MessageId::ErrorAtCreateFile, {}, MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    return true;
}

void StylePage::TakeRecord() {
    // The page counts as changed even when the new name is the same as the old one.
    name = record.GetStyleName();
    changed = true;
}

void StylePage::Apply() {
    if (!changed)
        return;
    // The flag is cleared before anything is written, so in the Options sheet a No to the question
    // still leaves the new default stored and the page unchanged.
    changed = false;
    if (kind == SheetKind::ExamSettings) {
        session.ApplyStyle(name);
        session.SetStyleName();
        return;
    }
    session.Options().SetValue("Style", "Style", name);
    if (session.GetShell().Message(MessageId::ApplyStyleToExam, {}, MessageButtons::YesNo,
                                   MessageIcon::Question) != MessageAnswer::Yes)
        return;
    session.ApplyStyle(name);
    session.SetStyleName();
    // Only an exam being edited has changed; an idle document or an attempt has nothing to
    // save for a new look.
    ExamDocument& doc = session.Doc();
    doc.SetModifiedFlag(doc.mode == DocumentMode::Modify);
}

PasswordPageResult ApplyExamPasswordPage(Session& session, const std::string& password,
                                         const std::string& confirm) {
    ExamDocument& doc = session.Doc();
    if (!ConfirmationAgrees(session.GetShell(), password, confirm))
        return {};
    if (doc.mode == DocumentMode::Modify) {
        // An empty password is stored as the document's null marker instead of a scrambled empty
        // string.
        doc.SetExamPassword(password.empty() ? std::string(ExamDocument::NullMarker)
                                             : Scramble(password));
        doc.SetModifiedFlag(true);
    }
    // Outside Modify mode nothing is written, yet the result still reports the password as stored
    // because the boxes agreed.
    return {true};
}

AdminPasswordState AdminPasswordStateOf(const SettingsCache& options) {
    // A machine-wide password takes precedence: when one exists, the user's own password is not
    // reported.
    if (HasMachineWideAdminPassword(options))
        return AdminPasswordState::MachineWide;
    return HasAdminPassword(options) ? AdminPasswordState::Own : AdminPasswordState::None;
}

bool RemoveAdminPasswordConfirmed(SettingsCache& options, Shell& shell) {
    if (AdminPasswordStateOf(options) != AdminPasswordState::Own)
        return false;
    if (shell.Message(MessageId::RemoveAdminPassword, {}, MessageButtons::YesNo,
                      MessageIcon::Question) != MessageAnswer::Yes)
        return false;
    // Removal stores an empty password, and the result is whatever SetAdminPassword reports.
    return SetAdminPassword(options, std::string());
}

PasswordPageResult ApplyAdminPasswordPage(SettingsCache& options, Shell& shell,
                                          const std::string& password, const std::string& confirm) {
    if (!ConfirmationAgrees(shell, password, confirm))
        return {};
    // No extra test is made for empty input: an empty password confirmed empty goes to
    // SetAdminPassword like any other.
    return {SetAdminPassword(options, password)};
}

PathPage::PathPage(SettingsCache& options) : options(options) {
    // A missing section leaves the page with no lines, so CanChange refuses every line.
    if (const SettingEntries* paths = options.FindSection(PathsSection))
        for (int i = 0; i < paths->GetCount(); ++i)
            lines.push_back(paths->GetAt(i)->value());
}

std::string PathPage::EntryName(int line) const {
    // The section is looked up again on every call, so the name always comes from the store as it
    // is now.
    const SettingEntries* paths = options.FindSection(PathsSection);
    return paths ? paths->GetEntryName(line) : std::string(markers::None);
}

bool PathPage::CanChange(int line) const {
    // A line is changeable only when it is within the list and its entry is not named Report.
    return line >= 0 && line < static_cast<int>(lines.size()) && EntryName(line) != ReportEntry;
}

void PathPage::Replace(int line, const std::string& directory) {
    // An empty choice or a line that cannot be changed leaves the page unchanged.
    if (!CanChange(line) || directory.empty())
        return;
    lines[static_cast<std::size_t>(line)] = directory;
    changed = true;
}

void PathPage::Apply() {
    if (!changed)
        return;
    changed = false;
    SettingEntries* paths = options.FindSection(PathsSection);
    if (!paths)
        return;
    // The loop stops at the shorter of the section and the line list, so entries added to the
    // store after the page was built keep their values.
    for (int i = 0; i < paths->GetCount() && i < static_cast<int>(lines.size()); ++i) {
        const SettingEntry* entry = paths->GetAt(i);
        // An empty line keeps the entry's old value, as the store does.
        paths->SetValue(entry->section(), entry->entry(), lines[static_cast<std::size_t>(i)]);
    }
}

} // namespace kvalitor
