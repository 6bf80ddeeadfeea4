#include <iostream>
#include <string>
#include <vector>

#include "cli/CliCommand.h"

using namespace kvalitor::cli;

namespace {

void PrintUsage(std::ostream& os) {
    os << "usage: kvalitor-cli COMMAND [ARGS...]\n\ncommands:\n";
    for (const CliCommand& c : AllCommands())
        os << "  " << c.usage << "\n";
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        PrintUsage(args.empty() ? std::cerr : std::cout);
        return args.empty() ? 2 : 0;
    }
    CliIo io{std::cout, std::cerr};
    for (const CliCommand& c : AllCommands()) {
        if (args[0] == c.name)
            return c.run(std::vector<std::string>(args.begin() + 1, args.end()), io);
    }
    std::cerr << "kvalitor-cli: unknown command '" << args[0] << "'\n";
    PrintUsage(std::cerr);
    return 2;
}
