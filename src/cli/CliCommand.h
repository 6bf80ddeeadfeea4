// One sub-command of kvalitor-cli: its name and the function that runs it.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kvalitor::cli {

struct CliIo {
    std::ostream& out;
    std::ostream& err;
};

// Runs a sub-command on its arguments (the words after its name); returns the exit code.
using CliRunner = int (*)(const std::vector<std::string>& args, CliIo& io);

struct CliCommand {
    const char* name;
    const char* usage;
    CliRunner run;
};

// Every sub-command, in the order the help shows them.
const std::vector<CliCommand>& AllCommands();

// Runs the command; whatever it leaves unhandled (memory running out on a huge input, a stream
// failing) ends it with its own message on the error stream and exit 1, never an abort.
int RunCommand(const CliCommand& command, const std::vector<std::string>& args, CliIo& io);

} // namespace kvalitor::cli
