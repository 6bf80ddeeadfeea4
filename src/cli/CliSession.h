// A document for one command-line run: settings kept in memory only (a user's settings are
// never read or written), a shell that keeps messages instead of showing them, and a clock
// whose date can be fixed.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "core/model/ExamDocument.h"
#include "core/session/Session.h"
#include "core/settings/SettingsBackend.h"
#include "core/settings/SettingsCache.h"
#include "core/shell/Clock.h"
#include "core/shell/Shell.h"
#include "core/text/TextCodec.h"

namespace kvalitor::cli {

// Keeps the program's messages for the command to print. The upgrade question of an older exam
// is answered as told (No by default, so the exam keeps its layout); every other question gets
// its default answer.
class CliShell : public Shell {
public:
    MessageAnswer Message(MessageId id, const MessageArgs& args, MessageButtons buttons,
                          MessageIcon icon, std::optional<MessageId> caption) override;

    bool upgrade = false;
    // Worded in English.
    std::vector<std::string> messages;
};

class CliClock : public Clock {
public:
    std::int64_t CalendarSeconds() const override { return system.CalendarSeconds(); }
    LocalDate Today() const override { return date ? *date : system.Today(); }
    std::int64_t MonotonicMilliseconds() const override { return system.MonotonicMilliseconds(); }
    std::optional<LocalDate> date;

private:
    SystemClock system;
};

// "D/M/YYYY" as a date; none when it is not a valid calendar date.
std::optional<LocalDate> ParseDate(const std::string& text);

class CliSession {
public:
    explicit CliSession(const TextCodec& codec = TextCodec());
    CliSession(const CliSession&) = delete;
    CliSession& operator=(const CliSession&) = delete;

    // Loads an exam file with the built-in style; on failure writes the reason to `err` and
    // returns false.
    bool Open(const std::string& path, std::ostream& err);
    // Takes the style of a .stl file; on failure writes the reason to `err`.
    bool LoadStyle(const std::string& path, std::ostream& err);
    // Writes the messages kept so far to `err` (as UTF-8) and forgets them.
    void FlushMessages(std::ostream& err);

    MemorySettingsBackend store;
    SettingsCache options{store};
    CliShell shell;
    CliClock clock;
    // The core session over these services, and its document.
    Session core{options, shell, clock};
    ExamDocument& doc = core.Doc();
};

} // namespace kvalitor::cli
