/*
 * Runs the import and export commands. The shell asks for a file, the interchange layer reads or
 * writes the questions, and the shell shows errors or a summary. Import checks the size, reads the
 * bytes, guesses the format and parses everything before it touches the document, so every failure
 * up to the parse leaves the exam as it was. Only after a successful parse does it commit the pane
 * or make a new exam.
 */
#include "core/commands/InterchangeCommands.h"

#include <filesystem>
#include <variant>

#include "core/commands/DocumentCommands.h"
#include "core/exam/AttemptState.h"
#include "core/format/FileIo.h"
#include "core/interchange/Interchange.h"
#include "core/session/Session.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/SettingsCache.h"
#include "core/shell/Shell.h"

namespace kvalitor {

void ImportQuestions(Session& session, const PictureConverter& pictures) {
    Shell& shell = session.GetShell();
    FileRequest request;
    request.filter = QuestionFileFilter;
    const std::optional<FileChoice> choice = shell.ChooseFile(request);
    if (!choice)
        return;
    std::error_code ec;
    // The error_code overload reports a missing or unreadable file without throwing, and the
    // message names the path.
    const auto size = std::filesystem::file_size(choice->path, ec);
    if (ec) {
        shell.Message(MessageId::FileNotFoundNamed, {choice->path}, MessageButtons::Ok,
                      MessageIcon::Error);
        return;
    }
    if (size > MaxInterchangeBytes) {
        // The shift turns the byte limit into whole mebibytes for the message. For example,
        // 8388608 bytes shows as 8.
        shell.Message(MessageId::ImportTooLarge, {std::to_string(MaxInterchangeBytes >> 20)},
                      MessageButtons::Ok, MessageIcon::Error);
        return;
    }
    const std::optional<std::string> bytes = fileio::ReadWholeFile(choice->path);
    if (!bytes) {
        shell.Message(MessageId::FailedToOpen, {}, MessageButtons::Ok, MessageIcon::Error);
        return;
    }
    const std::optional<InterchangeFormat> format = GuessFormat(choice->path, *bytes);
    if (!format) {
        shell.Message(MessageId::UnexpectedFormat, {}, MessageButtons::Ok, MessageIcon::Error);
        return;
    }
    ExamDocument& doc = session.Doc();
    // Parsing uses the document's codec. A failure carries its own message id and arguments, and
    // the document is not touched.
    const InterchangeReadResult read = ReadQuestions(*format, *bytes, doc.Codec());
    if (const auto* error = std::get_if<InterchangeError>(&read)) {
        shell.Message(error->id, error->args, MessageButtons::Ok, MessageIcon::Error);
        return;
    }
    if (doc.mode == DocumentMode::Modify) {
        // Committing first puts the pane's pending edits into the document before questions are
        // appended after them.
        session.CommitPane();
    } else {
        // NewExam may be refused at the close check, and then nothing is imported.
        if (!NewExam(session))
            return;
        // A new exam of imported questions is opened for editing at once.
        state::BeginModify(doc);
        settings::SetModifyUnderWay(session.Options(), true);
        settings::SetDocumentUnderWay(session.Options(), true);
    }
    // The old count is the index of the first appended question. For example, 12 questions plus 5
    // imported makes question 12 (the 13th) current. When nothing was imported, the current
    // question stays where it was.
    const int first = doc.GetQuestionCount();
    const ImportReport report = AppendQuestions(doc, std::get<QuestionSet>(read), pictures);
    if (report.imported > 0)
        doc.currentQuestion = first;
    session.RefreshViews();
    // The summary is shown even when no question was imported.
    shell.ShowInterchangeSummary(report.imported, report.skipped, report.notes);
}

bool ExportQuestions(Session& session, InterchangeFormat format, const PictureConverter& pictures) {
    Shell& shell = session.GetShell();
    // Committing first makes the export include what the editor currently shows.
    session.CommitPane();
    FileRequest request;
    request.saving = true;
    request.defaultExt = FormatExtension(format);
    const std::string ext = std::string("*.") + FormatExtension(format);
    // For example, GIFT gives the filter "*.gift|*.gift||".
    request.filter = ext + "|" + ext + "||";
    const ExamDocument& doc = session.Doc();
    const std::string path = doc.GetPathName();
    if (!path.empty())
        request.initialName =
            std::filesystem::path(path).stem().string() + "." + FormatExtension(format);
    const std::optional<FileChoice> choice = shell.ChooseFile(request);
    if (!choice)
        return false;
    std::vector<InterchangeNote> notes;
    const InterchangeText written =
        WriteQuestions(format, ForeignQuestionsOf(doc, pictures, notes));
    // Notes from converting the questions come first, followed by the writer's own notes.
    notes.insert(notes.end(), written.notes.begin(), written.notes.end());
    if (!fileio::WriteFileAtomic(choice->path, written.text)) {
        shell.Message(MessageId::ErrorAtCreateFile, {}, MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    // The summary appears only when there are notes, and it receives -1 as the imported count.
    if (!notes.empty())
        shell.ShowInterchangeSummary(-1, 0, notes);
    return true;
}

} // namespace kvalitor
