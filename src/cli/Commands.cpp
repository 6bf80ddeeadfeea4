/*
 * Lists every kvalitor-cli sub-command and runs one of them so that nothing it throws escapes.
 * Each runner lives in its own file and is declared here. AllCommands builds its table once, on
 * first call, and returns it in the order the help shows. RunCommand turns any exception a runner
 * throws into a message that names the sub-command, and exit code 1.
 */
#include "cli/CliCommand.h"

#include <exception>
#include <new>
#include <ostream>

namespace kvalitor::cli {

// Each sub-command's file declares its runner here and adds one row below.
int RunScore(const std::vector<std::string>& args, CliIo& io);
int RunExport(const std::vector<std::string>& args, CliIo& io);
int RunCheck(const std::vector<std::string>& args, CliIo& io);
int RunStyle(const std::vector<std::string>& args, CliIo& io);
int RunDump(const std::vector<std::string>& args, CliIo& io);
int RunBuild(const std::vector<std::string>& args, CliIo& io);
int RunPicture(const std::vector<std::string>& args, CliIo& io);
int RunResults(const std::vector<std::string>& args, CliIo& io);
int RunStats(const std::vector<std::string>& args, CliIo& io);
int RunImport(const std::vector<std::string>& args, CliIo& io);
int RunConvert(const std::vector<std::string>& args, CliIo& io);
int RunPaper(const std::vector<std::string>& args, CliIo& io);
int RunScorePaper(const std::vector<std::string>& args, CliIo& io);

const std::vector<CliCommand>& AllCommands() {
    // The usage strings are what the help prints; a new sub-command needs both its declaration
    // above and a row here.
    static const std::vector<CliCommand> commands = {
        {"score",
         "score FILE.exm [--style FILE.stl] [--date D/M/YYYY] [--record DIR [--exam ORIGINAL.exm] "
         "[--ended YYYY-MM-DDThh:mm:ssZ]]",
         RunScore},
        {"export", "export FILE.exm OUT.txt|OUT.html [--current N] [--no-answers] [--mark-true]",
         RunExport},
        {"check", "check FILE.exm", RunCheck},
        {"style", "style dump FILE.stl | style new OUT.stl", RunStyle},
        {"dump", "dump FILE.exm [--upgrade] [--codepage NAME]", RunDump},
        {"build", "build FILE.json OUT.exm [--keep-marks] [--codepage NAME]", RunBuild},
        {"picture", "picture FILE.exm N OUT.png|OUT.bmp | picture --from IN.bmp OUT.png|OUT.bmp",
         RunPicture},
        {"results", "results DIR [--exam ID] [--csv]", RunResults},
        {"stats", "stats DIR [--exam ID] [--json]", RunStats},
        {"import",
         "import FILE.(txt|gift|xml) OUT.exm [--format aiken|gift|moodle] [--codepage NAME]",
         RunImport},
        {"convert", "convert FILE.exm OUT.(txt|gift|xml) [--format aiken|gift|moodle]", RunConvert},
        {"paper", "paper FILE.exm OUT.pdf --variants N [--seed S] [--key KEY.pdf]", RunPaper},
        {"score-paper",
         "score-paper KEY.json ANSWERS.csv --record DIR [--ended YYYY-MM-DDThh:mm:ssZ]",
         RunScorePaper},
    };
    return commands;
}

int RunCommand(const CliCommand& command, const std::vector<std::string>& args, CliIo& io) {
    try {
        return command.run(args, io);
    } catch (const std::bad_alloc&) {
        io.err << "kvalitor-cli " << command.name << ": not enough memory\n";
    } catch (const std::exception& e) {
        io.err << "kvalitor-cli " << command.name << ": " << e.what() << "\n";
    }
    // Reached only after one of the handlers above has written its message.
    return 1;
}

} // namespace kvalitor::cli
