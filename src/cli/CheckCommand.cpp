// kvalitor-cli check FILE.exm: the check an exam must pass before it may be saved.
#include <ostream>
#include <string>
#include <vector>

#include "cli/CliCommand.h"
#include "core/commands/DocumentCommands.h"
#include "core/model/CKvalitorDoc.h"
#include "core/settings/COptions.h"
#include "core/settings/SettingsBackend.h"
#include "core/shell/Clock.h"
#include "core/shell/Shell.h"

namespace kvalitor::cli {

namespace {

// Keeps what the program would show; every question gets its default answer (No), so an older
// exam is checked in its own layout.
class KeepingShell : public Shell {
public:
    MessageAnswer Message(const std::string& text, MessageButtons buttons, MessageIcon icon,
                          const std::string& caption) override {
        messages.push_back(text);
        return Shell::Message(text, buttons, icon, caption);
    }
    std::vector<std::string> messages;
};

} // namespace

int RunCheck(const std::vector<std::string>& args, CliIo& io) {
    if (args.size() != 1) {
        io.err << "usage: kvalitor-cli check FILE.exm\n";
        return 2;
    }
    CMemorySettingsBackend store; // a user's settings are never read or written
    COptions options(store);
    KeepingShell shell;
    SystemClock clock;
    CKvalitorDoc doc(options, shell, clock);
    const CCodec& codec = doc.Codec();

    if (!doc.OnOpenDocument(args[0])) {
        for (const auto& m : shell.messages)
            io.err << codec.ToUtf8(m) << "\n";
        return 2;
    }
    shell.messages.clear();
    const bool valid = ValidateExam(doc);
    for (const auto& m : shell.messages)
        io.out << codec.ToUtf8(m) << "\n";
    return valid ? 0 : 1;
}

} // namespace kvalitor::cli
