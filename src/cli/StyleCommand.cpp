// kvalitor-cli style dump FILE.stl | style new OUT.stl: a style file as JSON, or a new style
// file with the defaults.
#include <new>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "cli/ExamJson.h"
#include "core/format/Archive.h"
#include "core/format/FileIo.h"
#include "core/format/InputFile.h"
#include "core/shell/Shell.h"
#include "core/style/Style.h"
#include "core/text/TextCodec.h"

namespace kvalitor::cli {

namespace {

using nlohmann::ordered_json;

// RunStyle writes this to standard error and returns 2 whenever the arguments are not exactly a
// subcommand and one path.
const char* const Usage = "usage: kvalitor-cli style dump FILE.stl | style new OUT.stl\n";

// Copies the record's colour and every LOGFONT field under its own field name; ordered_json keeps
// insertion order, so the output lists them as written here. The face name goes through the codec,
// so the JSON holds UTF-8 text.
ordered_json FontToJson(const FontRecord& font, const TextCodec& codec) {
    const LOGFONT& lf = font.GetLogFont();
    ordered_json j;
    j["colour"] = font.GetColour();
    j["lfHeight"] = lf.lfHeight;
    j["lfWidth"] = lf.lfWidth;
    j["lfEscapement"] = lf.lfEscapement;
    j["lfOrientation"] = lf.lfOrientation;
    j["lfWeight"] = lf.lfWeight;
    j["lfItalic"] = lf.lfItalic;
    j["lfUnderline"] = lf.lfUnderline;
    j["lfStrikeOut"] = lf.lfStrikeOut;
    j["lfCharSet"] = lf.lfCharSet;
    j["lfOutPrecision"] = lf.lfOutPrecision;
    j["lfClipPrecision"] = lf.lfClipPrecision;
    j["lfQuality"] = lf.lfQuality;
    j["lfPitchAndFamily"] = lf.lfPitchAndFamily;
    j["lfFaceName"] = codec.ToUtf8(lf.FaceName());
    return j;
}

// Builds the style's JSON in a fixed key order. The four fonts become nested objects from
// FontToJson, the two result texts are converted through the same codec, the picture goes through
// PictureToJson, and the other fields are copied as they are.
ordered_json StyleToJson(const Style& style, const TextCodec& codec) {
    ordered_json j;
    j["reservedWord"] = style.reservedWord;
    j["answerFont"] = FontToJson(style.answerFont, codec);
    j["questionFont"] = FontToJson(style.questionFont, codec);
    j["messageFont"] = FontToJson(style.messageFont, codec);
    j["mistakesFont"] = FontToJson(style.mistakesFont, codec);
    j["congratulationText"] = codec.ToUtf8(style.GetCongratulationText());
    j["failureText"] = codec.ToUtf8(style.GetFailureText());
    j["leftPlain"] = style.leftPlain;
    j["rightPlain"] = style.rightPlain;
    j["leftColour"] = style.leftColour;
    j["rightColour"] = style.rightColour;
    j["backgroundPicture"] = PictureToJson(style.backgroundPicture);
    return j;
}

int Dump(const std::string& path, CliIo& io) {
    // Read in pieces from the start, as the program reads a style: what is no style is refused
    // at its first bytes, without reading the rest.
    std::variant<fileio::InputFile, fileio::ReadError> opened = fileio::InputFile::Open(path);
    fileio::InputFile* file = std::get_if<fileio::InputFile>(&opened);
    if (!file) {
        // A TooLarge error is reported as an unexpected format; every other open error is reported
        // as the named path not being found.
        const bool tooLarge = std::get<fileio::ReadError>(opened) == fileio::ReadError::TooLarge;
        io.err << (tooLarge ? WordMessage(MessageId::UnexpectedFormat)
                            : WordMessage(MessageId::NotFound, {path}))
               << "\n";
        return 1;
    }
    const TextCodec codec;
    CliShell shell;
    Style style;
    try {
        // The reader is bounded by the file's size. A failed read prints the ArchiveError's own
        // text, and an allocation failure while reading is reported as an unexpected format; both
        // return 1.
        ArchiveReader ar(*file, static_cast<std::size_t>(file->Size()), &codec);
        style.Serialize(ar, shell);
    } catch (const ArchiveError& e) {
        io.err << e.what() << "\n";
        return 1;
    } catch (const std::bad_alloc&) {
        io.err << WordMessage(MessageId::UnexpectedFormat) << "\n";
        return 1;
    }
    // Messages the shell collected while reading are printed only once reading has succeeded; they
    // neither stop the JSON dump nor change exit code 0.
    for (const std::string& m : shell.messages)
        io.err << codec.ToUtf8(m) << "\n";
    io.out << StyleToJson(style, codec).dump(2) << "\n";
    return 0;
}

// Serializes a default-constructed Style through an archive writer and hands the bytes to
// WriteFileAtomic; a failed write prints ErrorAtCreateFile and returns 1.
int New(const std::string& path, CliIo& io) {
    Style style;
    ArchiveWriter ar;
    style.Serialize(ar);
    if (!fileio::WriteFileAtomic(path, ar.Bytes())) {
        io.err << WordMessage(MessageId::ErrorAtCreateFile) << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int RunStyle(const std::vector<std::string>& args, CliIo& io) {
    // For example, "dump a.stl b.stl" has three arguments and "show a.stl" has an unknown
    // subcommand; both print the usage and return 2.
    if (args.size() != 2 || (args[0] != "dump" && args[0] != "new")) {
        io.err << Usage;
        return 2;
    }
    return args[0] == "dump" ? Dump(args[1], io) : New(args[1], io);
}

} // namespace kvalitor::cli
