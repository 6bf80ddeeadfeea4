// The program's own entries of the "Start", "Paths" and "State" sections, typed: a flag is a
// bool, an entry that may name nothing is optional, a folder is a path. The words the store keeps
// for "no value" and "under way" are read and written here and nowhere else, so the stored
// values stay as the program has always written them.
#pragma once

#include <optional>
#include <string>

namespace kvalitor {

class SettingsCache;

namespace settings {

// --- Registration, with the defaults the program has always stored. ---
// "Start"/"Password" and "Start"/"PrevWindow", both without a value.
void AddStartEntries(SettingsCache& options);
// "State"/"Document", "Exam", "Modify", "Create" and "Attempt", all without a value.
void AddStateEntries(SettingsCache& options);

// --- "Start" ---
// "First": stored "1" until the first start has made the program's folders, then "0"; any
// other stored text is not a first start.
bool IsFirstStart(const SettingsCache& options);
void SetFirstStart(SettingsCache& options, bool first);
// "Password": the administrator password's stored form (a hash, or the older program's
// scrambled text); none when no password is set.
std::optional<std::string> AdminPasswordValue(const SettingsCache& options);
// None removes the password. False when the entry is not registered.
bool SetAdminPasswordValue(SettingsCache& options, const std::optional<std::string>& value);
// The password value the machine's administrator set for every user; none when none is.
std::optional<std::string> MachineWideAdminPasswordValue(const SettingsCache& options);
// "Attempt clock" as the machine's administrator set it for every user (a user's own file cannot
// change it): true for "While open", where an attempt's time counts only while the program runs;
// any other value, or none, counts the wall clock's time since the attempt began.
bool MachineCountsAttemptWhileOpen(const SettingsCache& options);
// "PrevWindow": the name the last running copy answered under; none when no copy ran yet.
std::optional<std::string> PreviousInstanceName(const SettingsCache& options);
void SetPreviousInstanceName(SettingsCache& options, const std::string& name);
// "DefaultPath": the program's data folder.
std::string DefaultPath(const SettingsCache& options);
void SetDefaultPath(SettingsCache& options, const std::string& path);

// --- "Paths" ---
std::string StyleFolder(const SettingsCache& options);
// "Temporary files": working copies, score reports, records not yet written.
std::string TemporaryFolder(const SettingsCache& options);
std::string ExamFolder(const SettingsCache& options);
std::string ResultsFolder(const SettingsCache& options);
// "Report": the last score report written; none before the first one, and after one that could
// not be written anywhere.
std::optional<std::string> ReportFile(const SettingsCache& options);
// None, or an empty path, says that there is no report (the store would keep the previous
// value for an empty one).
void SetReportFile(SettingsCache& options, const std::optional<std::string>& path);

// --- "State" ---
// "Document": a new-document pass has run since the session began (then the next pass neither
// resumes nor starts idle). Any stored text but the no-value word counts as under way.
bool DocumentUnderWay(const SettingsCache& options);
void SetDocumentUnderWay(SettingsCache& options, bool underWay);
// "Modify": the editing mode has been entered since the last reset.
bool ModifyUnderWay(const SettingsCache& options);
void SetModifyUnderWay(SettingsCache& options, bool underWay);
// "Exam": the working copy of the attempt that runs, so that a broken one is resumed at the
// next start; none when no attempt runs.
std::optional<std::string> AttemptCopy(const SettingsCache& options);
// None, or an empty path, says that no attempt runs.
void SetAttemptCopy(SettingsCache& options, const std::optional<std::string>& path);
// "Attempt": the running attempt's stamp as stored (exam/AttemptStamp); none when none runs.
std::optional<std::string> AttemptStampText(const SettingsCache& options);
void SetAttemptStampText(SettingsCache& options, const std::optional<std::string>& text);

} // namespace settings

} // namespace kvalitor
