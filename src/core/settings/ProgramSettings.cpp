/*
 * Gives typed access to the program's "Start", "Paths" and "State" entries on top of
 * SettingsCache, turning the stored words into optionals and flags. Optional and Stored form one
 * round trip: the no-value marker and the empty text read as none, and none or an empty text is
 * written as the marker. Entries must be registered through AddStartEntries, AddStateEntries or
 * InitSettings before the setters change anything. The machine-wide readers go to the backend
 * directly and need no registration.
 */
#include "core/settings/ProgramSettings.h"

#include "core/settings/SettingsBackend.h"
#include "core/settings/SettingsCache.h"
#include "core/text/Markers.h"

namespace kvalitor::settings {

namespace {

const char* const Start = "Start";
const char* const Paths = "Paths";
const char* const State = "State";

// The stored text, none for the no-value word and for the empty text.
std::optional<std::string> Optional(std::string stored) {
    if (stored.empty() || stored == markers::Null)
        return std::nullopt;
    return stored;
}

std::string Stored(const std::optional<std::string>& value) {
    // An empty text is written as the marker because SettingEntry::Set ignores an empty value;
    // e.g. SetReportFile("") stores the marker instead of keeping the previous report path.
    return value && !value->empty() ? *value : std::string(markers::Null);
}

bool UnderWay(const SettingsCache& options, const char* entry) {
    // Only the exact no-value marker means not under way; markers::Go is what SetUnderWay writes,
    // but any other text counts as under way too.
    return options.GetValue(State, entry) != markers::Null;
}

void SetUnderWay(SettingsCache& options, const char* entry, bool underWay) {
    options.SetValue(State, entry, underWay ? markers::Go : markers::Null);
}

} // namespace

void AddStartEntries(SettingsCache& options) {
    options.AddEntry(Start, "Password", markers::Null);
    options.AddEntry(Start, "PrevWindow", markers::Null);
}

void AddStateEntries(SettingsCache& options) {
    for (const char* entry : {"Document", "Exam", "Modify", "Create", "Attempt"})
        options.AddEntry(State, entry, markers::Null);
}

bool IsFirstStart(const SettingsCache& options) {
    // Only the exact text "1" counts; "0" or "yes" do not.
    return options.GetValue(Start, "First") == "1";
}

void SetFirstStart(SettingsCache& options, bool first) {
    options.SetValue(Start, "First", first ? "1" : "0");
}

std::optional<std::string> AdminPasswordValue(const SettingsCache& options) {
    return Optional(options.GetValue(Start, "Password"));
}

bool SetAdminPasswordValue(SettingsCache& options, const std::optional<std::string>& value) {
    return options.SetValue(Start, "Password", Stored(value));
}

std::optional<std::string> MachineWideAdminPasswordValue(const SettingsCache& options) {
    // Read from the backend on every call, not from the cache; an empty backend result means no
    // machine-wide password.
    return Optional(options.Backend().ReadMachineWide(Start, "Password"));
}

bool MachineCountsAttemptWhileOpen(const SettingsCache& options) {
    // Exact, case-sensitive comparison: "while open" counts the wall clock.
    return options.Backend().ReadMachineWide(Start, "Attempt clock") == "While open";
}

std::optional<std::string> PreviousInstanceName(const SettingsCache& options) {
    return Optional(options.GetValue(Start, "PrevWindow"));
}

void SetPreviousInstanceName(SettingsCache& options, const std::string& name) {
    // An empty name leaves the previous one stored, as SettingEntry::Set keeps the old value.
    options.SetValue(Start, "PrevWindow", name);
}

std::string DefaultPath(const SettingsCache& options) {
    return options.GetValue(Start, "DefaultPath");
}

void SetDefaultPath(SettingsCache& options, const std::string& path) {
    options.SetValue(Start, "DefaultPath", path);
}

std::string StyleFolder(const SettingsCache& options) {
    return options.GetValue(Paths, "Style");
}

std::string TemporaryFolder(const SettingsCache& options) {
    return options.GetValue(Paths, "Temporary files");
}

std::string ExamFolder(const SettingsCache& options) {
    return options.GetValue(Paths, "Exam");
}

std::string ResultsFolder(const SettingsCache& options) {
    return options.GetValue(Paths, "Results");
}

std::optional<std::string> ReportFile(const SettingsCache& options) {
    return Optional(options.GetValue(Paths, "Report"));
}

void SetReportFile(SettingsCache& options, const std::optional<std::string>& path) {
    options.SetValue(Paths, "Report", Stored(path));
}

bool DocumentUnderWay(const SettingsCache& options) {
    return UnderWay(options, "Document");
}

void SetDocumentUnderWay(SettingsCache& options, bool underWay) {
    SetUnderWay(options, "Document", underWay);
}

bool ModifyUnderWay(const SettingsCache& options) {
    return UnderWay(options, "Modify");
}

void SetModifyUnderWay(SettingsCache& options, bool underWay) {
    SetUnderWay(options, "Modify", underWay);
}

std::optional<std::string> AttemptCopy(const SettingsCache& options) {
    return Optional(options.GetValue(State, "Exam"));
}

void SetAttemptCopy(SettingsCache& options, const std::optional<std::string>& path) {
    // Routes through Stored, so clearing the attempt copy writes the marker and AttemptCopy then
    // returns none.
    options.SetValue(State, "Exam", Stored(path));
}

std::optional<std::string> AttemptStampText(const SettingsCache& options) {
    return Optional(options.GetValue(State, "Attempt"));
}

void SetAttemptStampText(SettingsCache& options, const std::optional<std::string>& text) {
    options.SetValue(State, "Attempt", Stored(text));
}

} // namespace kvalitor::settings
