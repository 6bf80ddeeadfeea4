// kvalitor-cli check FILE.exm: the check an exam must pass before it may be saved, then the
// warnings about what would mislead a candidate (placeholder texts, several true answers on a
// one-answer question).
#include <ostream>
#include <string>
#include <vector>

#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "core/commands/DocumentCommands.h"
#include "core/exam/QuestionChecks.h"

namespace kvalitor::cli {

int RunCheck(const std::vector<std::string>& args, CliIo& io) {
    if (args.size() != 1) {
        io.err << "usage: kvalitor-cli check FILE.exm\n";
        return 2;
    }
    CliSession session; // a user's settings are never read or written
    ExamDocument& doc = session.doc;
    CliShell& shell = session.shell;
    const TextCodec& codec = doc.Codec();

    if (!session.core.OnOpenDocument(args[0])) {
        for (const auto& m : shell.messages)
            io.err << codec.ToUtf8(m) << "\n";
        return 2;
    }
    shell.messages.clear();
    const bool valid = ValidateExam(session.core);
    for (const auto& m : shell.messages)
        io.out << codec.ToUtf8(m) << "\n";
    // Warnings name what saves but misleads a candidate; they leave the result as it is.
    for (const QuestionWarning& w : FindQuestionWarnings(doc))
        io.out << WordMessage(w.id, {std::to_string(w.index + 1)}) << "\n";
    return valid ? 0 : 1;
}

} // namespace kvalitor::cli
