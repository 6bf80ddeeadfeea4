// kvalitor-cli build FILE.json OUT.exm [--keep-marks] [--codepage NAME]: an exam file from
// JSON, stored as the program stores it (modify mode clears the candidate's marks; with
// --keep-marks as during an attempt).
#include <optional>
#include <ostream>
#include <string>

#include "cli/CliCommand.h"
#include "cli/ExamJson.h"
#include "core/exam/AttemptState.h"
#include "core/format/FileIo.h"

namespace kvalitor::cli {

int RunBuild(const std::vector<std::string>& args, CliIo& io) {
    ExamJsonArgs parsed;
    try {
        parsed = ParseExamJsonArgs(args, {"--keep-marks"});
    } catch (const ExamJsonError& e) {
        io.err << "kvalitor-cli build: " << e.what() << "\n";
        return 2;
    }
    if (parsed.positional.size() != 2) {
        io.err << "usage: kvalitor-cli build FILE.json OUT.exm [--keep-marks] [--codepage NAME]\n";
        return 2;
    }
    const std::filesystem::path input(parsed.positional[0]);
    // Only a regular file is read: a folder or a pipe of that name is refused at once.
    const std::optional<std::string> text = fileio::ReadWholeFile(input.string());
    if (!text) {
        io.err << "kvalitor-cli build: cannot read " << input.string() << "\n";
        return 1;
    }
    const TextCodec codec(parsed.codePage);
    CliSession session(codec);
    try {
        const nlohmann::json json = nlohmann::json::parse(*text);
        JsonToDocument(json, session.doc, codec, input.parent_path());
    } catch (const nlohmann::json::exception& e) {
        io.err << "kvalitor-cli build: " << input.string() << ": " << e.what() << "\n";
        return 1;
    } catch (const ExamJsonError& e) {
        io.err << "kvalitor-cli build: " << input.string() << ": " << e.what() << "\n";
        return 1;
    }
    // The state only decides whether the store clears the candidate's marks.
    if (parsed.Has("--keep-marks"))
        state::BeginWorkingCopy(session.doc);
    else
        state::BeginModify(session.doc);
    if (!session.core.OnSaveDocument(parsed.positional[1])) {
        io.err << WordMessage(MessageId::FailedToSave) << "\n";
        return 1;
    }
    return 0;
}

} // namespace kvalitor::cli
