/*
 * Converts an exam document to JSON and back, driven by two tables that list the document's and a
 * question's fields in file order as pointers-to-member, so writing and reading walk the same
 * list. DocumentToJson builds the whole tree, while WriteDocumentJson streams the same text a
 * question at a time; both share DocumentHeadToJson and QuestionToJson, and PutIndented shifts
 * each piece to its depth so the streamed text matches dump(2). JsonToDocument goes the other way
 * through Fields, which refuses unknown keys, range-checks numbers and converts texts to the code
 * page, then applies the layout and rebuilds the question list. ParseExamJsonArgs splits command
 * words into positional words, known switches and a code page.
 */
#include "cli/ExamJson.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <string_view>

#include "core/exam/QuestionChecks.h"
#include "core/format/Scramble.h"
#include "core/model/Dib.h"

namespace kvalitor::cli {

using nlohmann::json;
using nlohmann::ordered_json;

std::string LayoutName(const ExamDocument& doc) {
    return doc.Layout() == FileLayout::New ? "1.0.0.5" : "1.0.0.4";
}

ordered_json PictureToJson(const Picture& picture) {
    // A picture without a DIB becomes JSON null, which JsonToPicture reads back as an empty
    // picture.
    if (!picture.HasDib())
        return nullptr;
    const std::string_view d = picture.Dib();
    ordered_json p;
    p["width"] = picture.width;
    p["height"] = picture.height;
    p["bitsPerPixel"] = dib::BitCount(d);
    p["headerSize"] = dib::HeaderSize(d);
    // Header, colour table and pixel rows: what the picture's bitmap file carries after its
    // file header.
    p["bytes"] = dib::PixelOffset(d) + dib::ImageSize(d);
    return p;
}

namespace {

// The document's fields in the order of the exam file, each a number or a text; the password
// is a text kept scrambled in the document and shown plain.
struct DocField {
    const char* name;
    // Set for number fields; when it is null the entry is a text field reached through text.
    int ExamDocument::*number = nullptr;
    std::string ExamDocument::*text = nullptr;
    // Only examPassword sets this; Scramble is applied both when dumping and when building, so the
    // stored bytes stay scrambled and the JSON holds the plain text.
    bool scrambled = false;
};

using D = ExamDocument;
// This order is the order of keys in a dump, after "layout"; NamesOf also turns it into the list
// of keys JsonToDocument accepts, so a field added here is both written and read.
const DocField DocFields[] = {
    {"examId", nullptr, &D::examId},
    {"examName", nullptr, &D::examName},
    {"maxQuestions", &D::maxQuestions},
    {"firstName", nullptr, &D::firstName},
    {"lastName", nullptr, &D::lastName},
    {"group", nullptr, &D::group},
    {"phone", nullptr, &D::phone},
    {"autoSaveMinutes", &D::autoSaveMinutes},
    {"successPercent", &D::successPercent},
    {"highPercent", &D::highPercent},
    {"middlePercent", &D::middlePercent},
    {"lowPercent", &D::lowPercent},
    {"highSignature", nullptr, &D::highSignature},
    {"middleSignature", nullptr, &D::middleSignature},
    {"lowSignature", nullptr, &D::lowSignature},
    {"failureSignature", nullptr, &D::failureSignature},
    {"levelsEvaluation", &D::levelsEvaluation},
    {"organization", nullptr, &D::organization},
    {"email", nullptr, &D::email},
    {"ownerPhone", nullptr, &D::ownerPhone},
    {"address", nullptr, &D::address},
    {"examiner", nullptr, &D::examiner},
    {"printReportAfterTesting", &D::printReportAfterTesting},
    {"onlyForward", &D::onlyForward},
    {"testingWithoutPassword", &D::testingWithoutPassword},
    {"timeOutMinutes", &D::timeOutMinutes},
    {"styleName", nullptr, &D::styleName},
    {"currentQuestion", &D::currentQuestion},
    {"examPassword", nullptr, &D::examPassword, true},
    {"answeredCount", &D::answeredCount},
    {"elapsedMinutes", &D::elapsedMinutes},
};

// Written first in every dumped question; JsonToQuestion accepts it but ignores it.
const char* const PositionKey = "position";

// The question's fields before its answers, in the order of its record.
struct QuestionField {
    const char* name;
    int Question::*number = nullptr;
    CompactText Question::*text = nullptr;
};

// Same order as a dumped question's keys after "position"; each entry sets exactly one of number
// or text.
const QuestionField QuestionFields[] = {
    {"number", &Question::number},
    {"level", &Question::level},
    {"access", nullptr, &Question::access},
    {"text", nullptr, &Question::text},
    {"singleAnswer", &Question::singleAnswer},
    {"remembered", &Question::remembered},
    {"answered", &Question::answered},
};

// Reads one object's keys, refusing any it does not know.
class Fields {
public:
    // Holds references to object and codec, so a Fields must not outlive them; where prefixes
    // every error, as in "exam.questions[2]".
    Fields(const json& object, std::string where, const TextCodec& codec)
        : object(object), where(std::move(where)), codec(codec) {
        if (!object.is_object())
            throw ExamJsonError(this->where + ": an object is expected");
    }

    // Checks names only; each value is checked by the reader that asks for it. The first key not
    // in known throws.
    void Only(const std::vector<std::string>& known) const {
        for (const auto& [key, value] : object.items()) {
            (void)value;
            if (std::find(known.begin(), known.end(), key) == known.end())
                throw ExamJsonError(where + ": unknown key \"" + key + "\"");
        }
    }
    const json* Find(const char* key) const {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
    // An absent key leaves field untouched. A float such as 2.0 fails is_number_integer and
    // throws; 3000000000 passes that test but is above 2147483647 and throws as out of range.
    void Int(const char* key, int& field) const {
        const json* v = Find(key);
        if (!v)
            return;
        if (!v->is_number_integer())
            throw ExamJsonError(Name(key) + ": a whole number is expected");
        const auto n = v->get<std::int64_t>();
        if (n < std::numeric_limits<std::int32_t>::min() ||
            n > std::numeric_limits<std::int32_t>::max())
            throw ExamJsonError(Name(key) + ": the number is out of range");
        field = static_cast<int>(n);
    }
    // As with Int, a missing key keeps the field's current text.
    void Text(const char* key, std::string& field) const {
        if (const json* v = Find(key))
            field = Bytes(key, *v);
    }
    void Text(const char* key, CompactText& field) const {
        if (const json* v = Find(key))
            field = Bytes(key, *v);
    }
    // The UTF-8 text is turned into code-page bytes; FromUtf8 gives none when a character has no
    // place in the code page, and the error names that code page.
    std::string Bytes(const char* key, const json& v) const {
        if (!v.is_string())
            throw ExamJsonError(Name(key) + ": a text is expected");
        std::optional<std::string> bytes = codec.FromUtf8(v.get<std::string>());
        if (!bytes)
            throw ExamJsonError(Name(key) + ": the text does not fit the code page " +
                                codec.CodePage());
        return *bytes;
    }
    // For example, where "exam" and key "email" give "exam.email".
    std::string Name(const char* key) const { return where + "." + key; }

private:
    const json& object;
    std::string where;
    const TextCodec& codec;
};

// The extra names come first, followed by each table entry's name; the result is the known list
// passed to Only.
template <typename Table>
std::vector<std::string> NamesOf(const Table& table, std::initializer_list<const char*> more) {
    std::vector<std::string> names(more.begin(), more.end());
    for (const auto& field : table)
        names.emplace_back(field.name);
    return names;
}

// Clears first, so null leaves the question without a picture. Only bmpFile builds the picture;
// the size keys a dump writes are accepted but ignored, so a dumped picture object without bmpFile
// throws.
void JsonToPicture(const json& value, Picture& picture, const std::string& where,
                   const TextCodec& codec, const std::filesystem::path& baseDir) {
    picture.Clear();
    if (value.is_null())
        return;
    Fields f(value, where, codec);
    f.Only({"bmpFile", "width", "height", "bitsPerPixel", "headerSize", "bytes"});
    const json* file = f.Find("bmpFile");
    if (!file || !file->is_string())
        throw ExamJsonError(where + ": a picture is built from \"bmpFile\"");
    // A relative name is taken under baseDir; an absolute one replaces baseDir, as
    // std::filesystem's operator/ does.
    const std::filesystem::path path = baseDir / std::filesystem::path(file->get<std::string>());
    // A separate shell collects the loader's messages, and its last message becomes the
    // exception's reason.
    CliShell quiet;
    if (!picture.LoadFromFile(path.string(), quiet)) {
        std::string why = quiet.messages.empty() ? "cannot be read" : quiet.messages.back();
        throw ExamJsonError(where + ": " + path.string() + ": " + why);
    }
}

// Fills q only from the keys present; an absent key keeps the value the question already holds.
void JsonToQuestion(const json& value, Question& q, const std::string& where,
                    const TextCodec& codec, const std::filesystem::path& baseDir) {
    Fields f(value, where, codec);
    // The position a dump shows is taken and left: the list's order places the question.
    f.Only(NamesOf(QuestionFields, {PositionKey, "answers", "picture"}));
    for (const QuestionField& field : QuestionFields) {
        if (field.number)
            f.Int(field.name, q.*field.number);
        else
            f.Text(field.name, q.*field.text);
    }
    // A given list replaces all of the answers, and an empty list leaves none; each answer's
    // absent keys keep Answer's defaults.
    if (const json* answers = f.Find("answers")) {
        if (!answers->is_array())
            throw ExamJsonError(f.Name("answers") + ": a list is expected");
        q.answers.clear();
        for (std::size_t k = 0; k < answers->size(); ++k) {
            Fields a((*answers)[k], where + ".answers[" + std::to_string(k) + "]", codec);
            a.Only({"text", "isTrue", "marked"});
            Answer& answer = q.answers.emplace_back();
            a.Text("text", answer.text);
            a.Int("isTrue", answer.isTrue);
            a.Int("marked", answer.marked);
        }
    }
    if (const json* picture = f.Find("picture"))
        JsonToPicture(*picture, q.picture, f.Name("picture"), codec, baseDir);
    // Unsaid, the setting follows the answers: several true answers need check boxes.
    if (!f.Find("singleAnswer"))
        q.SetSingleAnswer(TakesSeveralAnswers(q) ? 0 : 1);
}

} // namespace

namespace {

// "layout" comes first, then every DocFields entry in order: numbers as stored, texts converted
// from the code page to UTF-8.
ordered_json DocumentHeadToJson(const ExamDocument& doc, const TextCodec& codec) {
    auto text = [&](const std::string& bytes) { return codec.ToUtf8(bytes); };
    ordered_json j;
    j["layout"] = LayoutName(doc);
    for (const DocField& field : DocFields) {
        if (field.number) {
            j[field.name] = doc.*field.number;
            continue;
        }
        const std::string& value = doc.*field.text;
        if (!field.scrambled)
            j[field.name] = text(value);
        else if (value.empty() || value == ExamDocument::NullMarker)
            j[field.name] = nullptr;
        else
            j[field.name] = text(Scramble(value));
    }
    return j;
}

// `position` is the question's place from 1, the N that `picture` and `export --current` take;
// the file's own `number` counts from 0 and is shown as the file holds it.
ordered_json QuestionToJson(const Question& q, int position, const TextCodec& codec) {
    auto text = [&](std::string_view bytes) { return codec.ToUtf8(bytes); };
    ordered_json jq;
    // Positions count 1, 2, 3 in list order, unlike the file's own number, which is written
    // unchanged.
    jq[PositionKey] = position;
    for (const QuestionField& field : QuestionFields) {
        if (field.number)
            jq[field.name] = q.*field.number;
        else
            jq[field.name] = text(q.*field.text);
    }
    ordered_json answers = ordered_json::array();
    for (const Answer& a : q.answers)
        answers.push_back({{"text", text(a.text)}, {"isTrue", a.isTrue}, {"marked", a.marked}});
    jq["answers"] = std::move(answers);
    jq["picture"] = PictureToJson(q.picture);
    return jq;
}

// `value` as dump(2) shows it `depth` levels deep: its later lines indented further. A string
// holds no raw line feed (the dump escapes it), so every line feed starts a line of the dump.
void PutIndented(std::ostream& out, const ordered_json& value, int depth) {
    // Example: at depth 1 a value dumping as {\n  "a": 1\n} comes out as {\n    "a": 1\n  }. Every
    // line after the first is shifted by two spaces; the first line gets no padding because the
    // caller has already written a key or separator on it.
    const std::string pad(static_cast<std::size_t>(2 * depth), ' ');
    const std::string text = value.dump(2);
    std::size_t from = 0;
    // Each pass writes one line with its line feed and then the padding for the next line; the
    // text after the last line feed is written after the loop.
    for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        out << std::string_view(text).substr(from, at + 1 - from) << pad;
    out << std::string_view(text).substr(from);
}

} // namespace

// Holds the whole exam as one tree; WriteDocumentJson writes the same text without building it.
ordered_json DocumentToJson(const ExamDocument& doc, const TextCodec& codec) {
    ordered_json j = DocumentHeadToJson(doc, codec);
    ordered_json questions = ordered_json::array();
    int position = 0;
    for (const auto& q : doc.questions)
        questions.push_back(QuestionToJson(*q, ++position, codec));
    j["questions"] = std::move(questions);
    return j;
}

void WriteDocumentJson(std::ostream& out, const ExamDocument& doc, const TextCodec& codec) {
    const ordered_json head = DocumentHeadToJson(doc, codec);
    // Every head key is followed by a comma because "questions" always comes last.
    out << "{";
    for (const auto& item : head.items()) {
        // The key goes through dump() so its quotes and escapes match what dump(2) writes.
        out << "\n  " << ordered_json(item.key()).dump() << ": ";
        PutIndented(out, item.value(), 1);
        out << ",";
    }
    out << "\n  \"questions\": ";
    if (doc.questions.empty()) {
        // An empty list is written as [], as dump(2) writes an empty array.
        out << "[]";
    } else {
        out << "[";
        const char* separator = "\n    ";
        int position = 0;
        for (const auto& q : doc.questions) {
            out << separator;
            // Depth 2 because each question sits inside the array, which sits inside the top
            // object.
            PutIndented(out, QuestionToJson(*q, ++position, codec), 2);
            separator = ",\n    ";
        }
        out << "\n  ]";
    }
    out << "\n}";
}

void JsonToDocument(const json& j, ExamDocument& doc, const TextCodec& codec,
                    const std::filesystem::path& baseDir) {
    Fields f(j, "exam", codec);
    f.Only(NamesOf(DocFields, {"layout", "questions"}));
    for (const DocField& field : DocFields) {
        if (field.number) {
            f.Int(field.name, doc.*field.number);
        } else if (!field.scrambled) {
            f.Text(field.name, doc.*field.text);
        } else if (const json* value = f.Find(field.name)) {
            // Null clears the password; a text is converted to the code page and then scrambled
            // for storage.
            doc.*field.text =
                value->is_null() ? std::string() : Scramble(f.Bytes(field.name, *value));
        }
    }

    // The layout decides where the pass mark goes.
    if (const json* layout = f.Find("layout")) {
        // A layout that is not a string becomes an empty name and falls through to the error
        // branch.
        const std::string name = layout->is_string() ? layout->get<std::string>() : std::string();
        if (name == "1.0.0.5") {
            doc.successPercent = ExamDocument::NewLayoutMark;
        } else if (name == "1.0.0.4") {
            if (!f.Find("successPercent") || doc.Layout() == FileLayout::New)
                throw ExamJsonError("exam.layout: \"1.0.0.4\" takes its pass mark from "
                                    "\"successPercent\", which must not be 101");
        } else {
            throw ExamJsonError("exam.layout: \"1.0.0.5\" or \"1.0.0.4\" is expected");
        }
    }

    if (const json* questions = f.Find("questions")) {
        if (!questions->is_array())
            throw ExamJsonError("exam.questions: a list is expected");
        // The list is replaced, not merged; each question is added empty and then filled from its
        // entry.
        doc.questions.clear();
        for (std::size_t i = 0; i < questions->size(); ++i)
            JsonToQuestion((*questions)[i], *doc.AddQuestion(),
                           "exam.questions[" + std::to_string(i) + "]", codec, baseDir);
    }
}

bool ExamJsonArgs::Has(const std::string& name) const {
    return std::find(switches.begin(), switches.end(), name) != switches.end();
}

// --codepage is always understood and takes the next word, and a later one overrides an earlier
// one. Other words longer than two characters that start with "--" must be in knownSwitches; a
// bare "--" counts as positional. A repeated switch is stored twice, and Has still finds it.
ExamJsonArgs ParseExamJsonArgs(const std::vector<std::string>& args,
                               const std::vector<std::string>& knownSwitches) {
    ExamJsonArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--codepage") {
            if (i + 1 >= args.size())
                throw ExamJsonError("--codepage needs a code page name");
            parsed.codePage = args[++i];
            // The name is checked at once, so an unknown code page stops parsing before any file
            // is read.
            if (!TextCodec::IsKnown(parsed.codePage))
                throw ExamJsonError("unknown code page " + parsed.codePage);
        } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
            if (std::find(knownSwitches.begin(), knownSwitches.end(), a) == knownSwitches.end())
                throw ExamJsonError("unknown option " + a);
            parsed.switches.push_back(a);
        } else {
            parsed.positional.push_back(a);
        }
    }
    return parsed;
}

} // namespace kvalitor::cli
