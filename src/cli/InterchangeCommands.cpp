// kvalitor-cli import FILE OUT.exm [--format aiken|gift|moodle] [--codepage NAME]: questions from
// another program's file as a new exam. kvalitor-cli convert FILE.exm OUT [--format ...]: an
// exam's questions in one of those formats. Pictures go through libpng and libjpeg.
#include <filesystem>
#include <ostream>
#include <variant>

#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "cli/JpegImage.h"
#include "cli/PngImage.h"
#include "core/exam/AttemptState.h"
#include "core/format/FileIo.h"
#include "core/interchange/ExamTransfer.h"
#include "core/interchange/Interchange.h"

namespace kvalitor::cli {

namespace {

struct InterchangeArgs {
    std::vector<std::string> positional;
    std::optional<InterchangeFormat> format;
    std::string codePage = TextCodec::DefaultCodePage;
};

// None (and the reason written) when the words are wrong.
std::optional<InterchangeArgs> ParseArgs(const std::vector<std::string>& args, bool codePage,
                                         const char* command, std::ostream& err) {
    // When codePage is false, --codepage is reported as an unknown option, as convert does; a
    // later --format or --codepage overrides an earlier one.
    InterchangeArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--format" || (a == "--codepage" && codePage)) {
            if (i + 1 >= args.size()) {
                err << "kvalitor-cli " << command << ": " << a << " needs a value\n";
                return std::nullopt;
            }
            const std::string& value = args[++i];
            if (a == "--format") {
                parsed.format = FormatFromName(value);
                if (!parsed.format) {
                    err << "kvalitor-cli " << command << ": unknown format " << value
                        << " (aiken, gift or moodle)\n";
                    return std::nullopt;
                }
            } else {
                if (!TextCodec::IsKnown(value)) {
                    err << "kvalitor-cli " << command << ": unknown code page " << value << "\n";
                    return std::nullopt;
                }
                parsed.codePage = value;
            }
        } else if (a.starts_with("--")) {
            err << "kvalitor-cli " << command << ": unknown option " << a << "\n";
            return std::nullopt;
        } else {
            parsed.positional.push_back(a);
        }
    }
    return parsed;
}

// One line per note, each worded by its message id and arguments.
void PrintNotes(const std::vector<InterchangeNote>& notes, std::ostream& err) {
    for (const InterchangeNote& note : notes)
        err << WordMessage(note.id, note.args) << "\n";
}

} // namespace

// Only the "png" and "jpg" types decode; any other type yields none for the interchange code to
// deal with. Encoding always produces PNG.
PictureConverter CliPictures() {
    PictureConverter c;
    c.decode = [](std::string_view bytes, const std::string& type) -> std::optional<DecodedImage> {
        if (type == "png")
            return DecodePng(bytes);
        if (type == "jpg")
            return DecodeJpeg(bytes);
        return std::nullopt;
    };
    c.encodePng = [](const DecodedImage& image) { return EncodePng(image); };
    return c;
}

int RunImport(const std::vector<std::string>& args, CliIo& io) {
    const auto parsed = ParseArgs(args, true, "import", io.err);
    if (!parsed)
        return 2;
    if (parsed->positional.size() != 2) {
        io.err << "usage: kvalitor-cli import FILE.(txt|gift|xml) OUT.exm "
                  "[--format aiken|gift|moodle] [--codepage NAME]\n";
        return 2;
    }
    const std::string& input = parsed->positional[0];
    std::error_code ec;
    // When the size cannot be read, for example because the file is missing, the size check is
    // skipped and the read below is not tried, so the failure is reported as "cannot read".
    const auto size = std::filesystem::file_size(input, ec);
    if (!ec && size > MaxInterchangeBytes) {
        io.err << "kvalitor-cli import: " << input << ": "
               << WordMessage(MessageId::ImportTooLarge,
                              {std::to_string(MaxInterchangeBytes >> 20)})
               << "\n";
        return 1;
    }
    const std::optional<std::string> bytes = ec ? std::nullopt : fileio::ReadWholeFile(input);
    if (!bytes) {
        io.err << "kvalitor-cli import: cannot read " << input << "\n";
        return 1;
    }
    const std::optional<InterchangeFormat> format =
        parsed->format ? parsed->format : GuessFormat(input, *bytes);
    if (!format) {
        io.err << "kvalitor-cli import: " << WordMessage(MessageId::ImportUnknownFormat, {input})
               << "\n";
        return 1;
    }
    const TextCodec codec(parsed->codePage);
    // A failed read carries a line number, printed as input:line: in the usual compiler-message
    // shape.
    const InterchangeReadResult read = ReadQuestions(*format, *bytes, codec);
    if (const auto* error = std::get_if<InterchangeError>(&read)) {
        io.err << "kvalitor-cli import: " << input << ":" << error->line << ": "
               << WordMessage(error->id, error->args) << "\n";
        return 1;
    }
    // The session uses the same codec the questions were read with.
    CliSession session(codec);
    const ImportReport report =
        AppendQuestions(session.doc, std::get<QuestionSet>(read), CliPictures());
    PrintNotes(report.notes, io.err);
    // The summary goes to io.out before the check below, so it is printed even when nothing was
    // imported.
    io.out << WordMessage(MessageId::ImportSummary,
                          {std::to_string(report.imported), std::to_string(report.skipped)})
           << "\n";
    if (report.imported == 0) {
        io.err << "kvalitor-cli import: " << input << ": "
               << WordMessage(MessageId::ImportNothingRead) << "\n";
        return 1;
    }
    state::BeginModify(session.doc);
    if (!session.core.OnSaveDocument(parsed->positional[1])) {
        // The store has said why (once); the path says where.
        io.err << "kvalitor-cli import: " << parsed->positional[1] << ": ";
        session.FlushMessages(io.err);
        return 1;
    }
    return 0;
}

int RunConvert(const std::vector<std::string>& args, CliIo& io) {
    const auto parsed = ParseArgs(args, false, "convert", io.err);
    if (!parsed)
        return 2;
    if (parsed->positional.size() != 2) {
        io.err << "usage: kvalitor-cli convert FILE.exm OUT.(txt|gift|xml) "
                  "[--format aiken|gift|moodle]\n";
        return 2;
    }
    const std::string& output = parsed->positional[1];
    std::optional<InterchangeFormat> format = parsed->format;
    if (!format) {
        const std::string ext = std::filesystem::path(output).extension().string();
        // The extension match is case-sensitive, so "OUT.TXT" is not recognised and needs
        // --format.
        format = ext == ".txt"    ? std::optional(InterchangeFormat::Aiken)
                 : ext == ".gift" ? std::optional(InterchangeFormat::Gift)
                 : ext == ".xml"  ? std::optional(InterchangeFormat::MoodleXml)
                                  : std::nullopt;
    }
    if (!format) {
        io.err << "kvalitor-cli convert: " << WordMessage(MessageId::ImportUnknownFormat, {output})
               << "\n";
        // An output whose format cannot be named is treated as a usage error (2), whereas import
        // returns 1 for an unrecognised input.
        return 2;
    }
    CliSession session;
    if (!session.Open(parsed->positional[0], io.err))
        return 1;
    std::vector<InterchangeNote> notes;
    const std::vector<ForeignQuestion> questions =
        ForeignQuestionsOf(session.doc, CliPictures(), notes);
    const InterchangeText written = WriteQuestions(*format, questions);
    PrintNotes(notes, io.err);
    PrintNotes(written.notes, io.err);
    if (!fileio::WriteFileAtomic(output, written.text)) {
        io.err << "kvalitor-cli convert: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}

} // namespace kvalitor::cli
