/*
 * Entry point of kvalitor-cli: gives the command-line parser every command's usage line. The
 * parser either answers by itself, printing its text to standard output on exit code 0 and to
 * standard error otherwise, or yields arguments whose first word picks the command to run with the
 * remaining words.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/CliCommand.h"
#include "platform/CommandLine.h"

using namespace kvalitor::cli;

int main(int argc, char** argv) {
    std::vector<std::string> usage;
    for (const CliCommand& c : AllCommands())
        usage.emplace_back(c.usage);
    const kvalitor::CommandLine line =
        kvalitor::ParseCliCommandLine(std::vector<std::string>(argv + 1, argv + argc), usage);
    if (!line.run) {
        (line.exitCode == 0 ? std::cout : std::cerr) << line.text;
        return line.exitCode;
    }
    const std::vector<std::string>& args = line.arguments;
    CliIo io{std::cout, std::cerr};
    for (const CliCommand& c : AllCommands()) {
        if (args[0] == c.name)
            return RunCommand(c, std::vector<std::string>(args.begin() + 1, args.end()), io);
    }
    // No command carries the first word as its name; exit code 2, the same as a usage error.
    std::cerr << "kvalitor-cli: unknown command '" << args[0] << "'; try 'kvalitor-cli --help'\n";
    return 2;
}
