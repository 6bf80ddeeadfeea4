/*
 * Backs the command-line session: the settings a document reads live only in an in-memory cache,
 * dates typed on the command line are parsed strictly, and the shell keeps each message worded in
 * English for the command to print later. The constructor registers the entries, sets the codec
 * and only then calls ResetDefaults. Open refuses anything that is not a regular file before the
 * document sees it, and resets the style so results do not vary by machine; LoadStyle points the
 * style directory at the named file's folder.
 */
#include "cli/CliSession.h"

#include <cstdio>
#include <filesystem>
#include <ostream>

namespace kvalitor::cli {

namespace fs = std::filesystem;

namespace {

// The few settings a document reads, with their defaults; the style directory is set when a
// style file is named.
SettingsCache& Register(SettingsCache& options) {
    options.AddEntry("Start", "Password", ExamDocument::NullMarker);
    options.AddEntry("Paths", "Style", "");
    options.AddEntry("Style", "Style", ExamDocument::EmptyMarker);
    for (const char* entry : {"Document", "Exam", "Modify", "Create"})
        options.AddEntry("State", entry, ExamDocument::NullMarker);
    return options;
}

} // namespace

std::optional<LocalDate> ParseDate(const std::string& text) {
    LocalDate d;
    char s1 = 0, s2 = 0;
    int consumed = 0;
    // %n records how many characters were read, so comparing it with the text's length rejects
    // trailing text such as "1/2/2024x"; exactly five conversions and two slashes are required.
    if (std::sscanf(text.c_str(), "%d%c%d%c%d%n", &d.day, &s1, &d.month, &s2, &d.year, &consumed) !=
            5 ||
        s1 != '/' || s2 != '/' || static_cast<std::size_t>(consumed) != text.size())
        return std::nullopt;
    // February is allowed 29 days here, and the leap-year test below then rejects 29/2 in common
    // years: "29/2/2023" passes this table but fails there, while "31/4/2024" fails here.
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1 ||
        d.day > days[d.month - 1])
        return std::nullopt;
    const bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    if (d.month == 2 && d.day == 29 && !leap)
        return std::nullopt;
    return d;
}

MessageAnswer CliShell::Message(MessageId id, const MessageArgs& args, MessageButtons buttons,
                                MessageIcon icon, std::optional<MessageId> caption) {
    // The upgrade question is answered from the flag and is not kept as a message.
    if (id == MessageId::UpgradeQuestion)
        return upgrade ? MessageAnswer::Yes : MessageAnswer::No;
    // Every other message is kept, and the base shell still decides its answer.
    messages.push_back(WordMessage(id, args));
    return Shell::Message(id, args, buttons, icon, caption);
}

CliSession::CliSession(const TextCodec& codec) {
    Register(options);
    doc.SetCodec(codec);
    core.ResetDefaults();
}

bool CliSession::Open(const std::string& path, std::ostream& err) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        err << "kvalitor-cli: cannot read " << path << "\n";
        return false;
    }
    // A failed open prints the path, then the reasons the shell kept.
    if (!core.OnOpenDocument(path)) {
        err << "kvalitor-cli: " << path << ": ";
        FlushMessages(err);
        return false;
    }
    core.SetPathName(path, false);
    // Results never depend on the style directories of this machine: the built-in look unless
    // a style file is named.
    core.GetStyle().ResetStyle();
    // Messages from the open are dropped, so a command prints only its own.
    shell.messages.clear();
    return true;
}

bool CliSession::LoadStyle(const std::string& path, std::ostream& err) {
    const fs::path p(path);
    // A name without a folder looks in the current directory; only the file name is passed on,
    // resolved against that directory.
    options.SetValue("Paths", "Style", p.has_parent_path() ? p.parent_path().string() : ".");
    if (!core.GetStyle().LoadStyle(options, shell, p.filename().string())) {
        err << "kvalitor-cli: cannot read the style " << path << "\n";
        return false;
    }
    return true;
}

void CliSession::FlushMessages(std::ostream& err) {
    for (const std::string& m : shell.messages)
        err << doc.Codec().ToUtf8(m) << "\n";
    shell.messages.clear();
}

} // namespace kvalitor::cli
