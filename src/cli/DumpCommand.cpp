// kvalitor-cli dump FILE.exm [--upgrade] [--codepage NAME]: the loaded exam as JSON.
#include <ostream>

#include "cli/CliCommand.h"
#include "cli/ExamJson.h"

namespace kvalitor::cli {

// Parses the command words, opens the exam and streams it as JSON to io.out; exit code 2 means bad
// words, 1 means the exam could not be opened, 0 means success.
int RunDump(const std::vector<std::string>& args, CliIo& io) {
    ExamJsonArgs parsed;
    try {
        // Only --upgrade is accepted as a switch; --codepage is handled by the parser itself, and
        // any unknown option or code page arrives here as an ExamJsonError.
        parsed = ParseExamJsonArgs(args, {"--upgrade"});
    } catch (const ExamJsonError& e) {
        io.err << "kvalitor-cli dump: " << e.what() << "\n";
        return 2;
    }
    if (parsed.positional.size() != 1) {
        io.err << "usage: kvalitor-cli dump FILE.exm [--upgrade] [--codepage NAME]\n";
        return 2;
    }
    const TextCodec codec(parsed.codePage);
    CliSession session(codec);
    // Set before OnOpenDocument so that the open can see it.
    session.shell.upgrade = parsed.Has("--upgrade");
    if (!session.core.OnOpenDocument(parsed.positional[0])) {
        // The last message the shell collected says why the open failed; the generic
        // failed-to-open word is used only when nothing was recorded.
        const std::string error = session.shell.messages.empty()
                                      ? WordMessage(MessageId::FailedToOpen)
                                      : session.shell.messages.back();
        io.err << codec.ToUtf8(error) << "\n";
        return 1;
    }
    WriteDocumentJson(io.out, session.doc, codec);
    io.out << "\n";
    return 0;
}

} // namespace kvalitor::cli
