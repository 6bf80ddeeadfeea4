// Runs a kvalitor-cli sub-command in-process and keeps what it wrote to each stream.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/CliCommand.h"

namespace kvalitor::testing {

struct CliResult {
    int code;
    std::string out;
    std::string err;
};

inline CliResult RunCli(cli::CliRunner runner, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    cli::CliIo io{out, err};
    const int code = runner(args, io);
    return {code, out.str(), err.str()};
}

} // namespace kvalitor::testing
