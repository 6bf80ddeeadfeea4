#include "cli/CliCommand.h"

namespace kvalitor::cli {

// Each sub-command's file declares its runner here and adds one row below.

const std::vector<CliCommand>& AllCommands() {
    static const std::vector<CliCommand> commands = {
    };
    return commands;
}

} // namespace kvalitor::cli
