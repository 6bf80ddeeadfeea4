// The exam document as JSON for `dump` and `build`: every field of the exam file under its own
// name, texts converted between the exam's code page and UTF-8. Each question of a dump starts
// with its "position" from 1, the N of `picture` and `export --current`, which `build` takes
// and leaves.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/CliSession.h"
#include "core/model/ExamDocument.h"
#include "core/model/Picture.h"
#include "core/text/TextCodec.h"

namespace kvalitor::cli {

// Input the document cannot take: a wrong type, an unknown key, a text the code page cannot
// hold, a picture that cannot be read.
class ExamJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "1.0.0.5" when successPercent is 101, "1.0.0.4" otherwise.
std::string LayoutName(const ExamDocument& doc);

// A picture as the dumps describe it: null, or its size, depth, header size and byte count.
nlohmann::ordered_json PictureToJson(const Picture& picture);

nlohmann::ordered_json DocumentToJson(const ExamDocument& doc, const TextCodec& codec);
// The same text as DocumentToJson(...).dump(2), written a question at a time: a large exam's
// JSON is never held whole.
void WriteDocumentJson(std::ostream& out, const ExamDocument& doc, const TextCodec& codec);

// Sets the fields named in `json` exactly as given (no set rules, no checks of the exam);
// missing keys keep what the document holds. Picture files are read relative to `baseDir`.
// Throws ExamJsonError.
void JsonToDocument(const nlohmann::json& json, ExamDocument& doc, const TextCodec& codec,
                    const std::filesystem::path& baseDir);

// Command-line words: the positional ones, and whether each known switch was given; the
// --codepage value. Throws ExamJsonError on an unknown switch or a missing value.
struct ExamJsonArgs {
    std::vector<std::string> positional;
    std::vector<std::string> switches;
    std::string codePage = TextCodec::DefaultCodePage;
    bool Has(const std::string& name) const;
};
ExamJsonArgs ParseExamJsonArgs(const std::vector<std::string>& args,
                               const std::vector<std::string>& knownSwitches);

} // namespace kvalitor::cli
