#include "cli/ExamJson.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

#include "core/format/Scramble.h"
#include "core/model/Dib.h"

namespace kvalitor::cli {

using nlohmann::json;
using nlohmann::ordered_json;

std::string LayoutName(const CKvalitorDoc& doc) {
    return doc.successPercent == CKvalitorDoc::NewLayoutMark ? "1.0.0.5" : "1.0.0.4";
}

ordered_json PictureToJson(const CViewPicture& picture) {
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

// --- Document to JSON ---

// --- JSON to document ---

// Reads one object's keys, refusing any it does not know.
class Fields {
public:
    Fields(const json& object, std::string where, const CCodec& codec)
        : object(object), where(std::move(where)), codec(codec) {
        if (!object.is_object())
            throw ExamJsonError(this->where + ": an object is expected");
    }

    void Only(std::initializer_list<const char*> known) const {
        for (const auto& [key, value] : object.items()) {
            (void)value;
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; }))
                throw ExamJsonError(where + ": unknown key \"" + key + "\"");
        }
    }
    const json* Find(const char* key) const {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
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
    void Text(const char* key, std::string& field) const {
        if (const json* v = Find(key))
            field = Bytes(key, *v);
    }
    std::string Bytes(const char* key, const json& v) const {
        if (!v.is_string())
            throw ExamJsonError(Name(key) + ": a text is expected");
        std::optional<std::string> bytes = codec.FromUtf8(v.get<std::string>());
        if (!bytes)
            throw ExamJsonError(Name(key) + ": the text does not fit the code page " +
                                codec.CodePage());
        return *bytes;
    }
    std::string Name(const char* key) const { return where + "." + key; }

private:
    const json& object;
    std::string where;
    const CCodec& codec;
};

void JsonToPicture(const json& value, CViewPicture& picture, const std::string& where,
                   const CCodec& codec, const std::filesystem::path& baseDir) {
    picture.Clear();
    if (value.is_null())
        return;
    Fields f(value, where, codec);
    f.Only({"bmpFile", "width", "height", "bitsPerPixel", "headerSize", "bytes"});
    const json* file = f.Find("bmpFile");
    if (!file || !file->is_string())
        throw ExamJsonError(where + ": a picture is built from \"bmpFile\"");
    const std::filesystem::path path = baseDir / std::filesystem::path(file->get<std::string>());
    CliShell quiet;
    if (!picture.LoadFromFile(path.string(), quiet)) {
        std::string why = quiet.messages.empty() ? "cannot be read" : quiet.messages.back();
        throw ExamJsonError(where + ": " + path.string() + ": " + why);
    }
}

void JsonToQuestion(const json& value, CExam& q, const std::string& where, const CCodec& codec,
                    const std::filesystem::path& baseDir) {
    Fields f(value, where, codec);
    f.Only({"number", "level", "access", "text", "singleAnswer", "remembered", "answered",
            "answers", "picture"});
    f.Int("number", q.number);
    f.Int("level", q.level);
    f.Text("access", q.access);
    f.Text("text", q.text);
    f.Int("singleAnswer", q.singleAnswer);
    f.Int("remembered", q.remembered);
    f.Int("answered", q.answered);
    if (const json* answers = f.Find("answers")) {
        if (!answers->is_array())
            throw ExamJsonError(f.Name("answers") + ": a list is expected");
        q.answers.clear();
        for (std::size_t k = 0; k < answers->size(); ++k) {
            Fields a((*answers)[k], where + ".answers[" + std::to_string(k) + "]", codec);
            a.Only({"text", "isTrue", "marked"});
            CBasic& answer = q.answers.emplace_back();
            a.Text("text", answer.text);
            a.Int("isTrue", answer.isTrue);
            a.Int("marked", answer.marked);
        }
    }
    if (const json* picture = f.Find("picture"))
        JsonToPicture(*picture, q.picture, f.Name("picture"), codec, baseDir);
}

} // namespace

ordered_json DocumentToJson(const CKvalitorDoc& doc, const CCodec& codec) {
    auto text = [&](const std::string& bytes) { return codec.ToUtf8(bytes); };
    ordered_json j;
    j["layout"] = LayoutName(doc);
    j["examId"] = text(doc.examId);
    j["examName"] = text(doc.examName);
    j["maxQuestions"] = doc.maxQuestions;
    j["firstName"] = text(doc.firstName);
    j["lastName"] = text(doc.lastName);
    j["group"] = text(doc.group);
    j["phone"] = text(doc.phone);
    j["autoSaveMinutes"] = doc.autoSaveMinutes;
    j["successPercent"] = doc.successPercent;
    j["highPercent"] = doc.highPercent;
    j["middlePercent"] = doc.middlePercent;
    j["lowPercent"] = doc.lowPercent;
    j["highSignature"] = text(doc.highSignature);
    j["middleSignature"] = text(doc.middleSignature);
    j["lowSignature"] = text(doc.lowSignature);
    j["failureSignature"] = text(doc.failureSignature);
    j["levelsEvaluation"] = doc.levelsEvaluation;
    j["organization"] = text(doc.organization);
    j["email"] = text(doc.email);
    j["ownerPhone"] = text(doc.ownerPhone);
    j["address"] = text(doc.address);
    j["examiner"] = text(doc.examiner);
    j["printReportAfterTesting"] = doc.printReportAfterTesting;
    j["onlyForward"] = doc.onlyForward;
    j["testingWithoutPassword"] = doc.testingWithoutPassword;
    j["timeOutMinutes"] = doc.timeOutMinutes;
    j["styleName"] = text(doc.styleName);
    j["currentQuestion"] = doc.currentQuestion;
    if (doc.examPassword.empty() || doc.examPassword == CKvalitorDoc::NullMarker)
        j["examPassword"] = nullptr;
    else
        j["examPassword"] = text(Scramble(doc.examPassword));
    j["answeredCount"] = doc.answeredCount;
    j["elapsedMinutes"] = doc.elapsedMinutes;
    ordered_json questions = ordered_json::array();
    for (const auto& q : doc.questions) {
        ordered_json jq;
        jq["number"] = q->number;
        jq["level"] = q->level;
        jq["access"] = text(q->access);
        jq["text"] = text(q->text);
        jq["singleAnswer"] = q->singleAnswer;
        jq["remembered"] = q->remembered;
        jq["answered"] = q->answered;
        ordered_json answers = ordered_json::array();
        for (const CBasic& a : q->answers)
            answers.push_back({{"text", text(a.text)}, {"isTrue", a.isTrue}, {"marked", a.marked}});
        jq["answers"] = std::move(answers);
        jq["picture"] = PictureToJson(q->picture);
        questions.push_back(std::move(jq));
    }
    j["questions"] = std::move(questions);
    return j;
}

void JsonToDocument(const json& j, CKvalitorDoc& doc, const CCodec& codec,
                    const std::filesystem::path& baseDir) {
    Fields f(j, "exam", codec);
    f.Only({"layout",
            "examId",
            "examName",
            "maxQuestions",
            "firstName",
            "lastName",
            "group",
            "phone",
            "autoSaveMinutes",
            "successPercent",
            "highPercent",
            "middlePercent",
            "lowPercent",
            "highSignature",
            "middleSignature",
            "lowSignature",
            "failureSignature",
            "levelsEvaluation",
            "organization",
            "email",
            "ownerPhone",
            "address",
            "examiner",
            "printReportAfterTesting",
            "onlyForward",
            "testingWithoutPassword",
            "timeOutMinutes",
            "styleName",
            "currentQuestion",
            "examPassword",
            "answeredCount",
            "elapsedMinutes",
            "questions"});
    f.Text("examId", doc.examId);
    f.Text("examName", doc.examName);
    f.Int("maxQuestions", doc.maxQuestions);
    f.Text("firstName", doc.firstName);
    f.Text("lastName", doc.lastName);
    f.Text("group", doc.group);
    f.Text("phone", doc.phone);
    f.Int("autoSaveMinutes", doc.autoSaveMinutes);
    f.Int("successPercent", doc.successPercent);
    f.Int("highPercent", doc.highPercent);
    f.Int("middlePercent", doc.middlePercent);
    f.Int("lowPercent", doc.lowPercent);
    f.Text("highSignature", doc.highSignature);
    f.Text("middleSignature", doc.middleSignature);
    f.Text("lowSignature", doc.lowSignature);
    f.Text("failureSignature", doc.failureSignature);
    f.Int("levelsEvaluation", doc.levelsEvaluation);
    f.Text("organization", doc.organization);
    f.Text("email", doc.email);
    f.Text("ownerPhone", doc.ownerPhone);
    f.Text("address", doc.address);
    f.Text("examiner", doc.examiner);
    f.Int("printReportAfterTesting", doc.printReportAfterTesting);
    f.Int("onlyForward", doc.onlyForward);
    f.Int("testingWithoutPassword", doc.testingWithoutPassword);
    f.Int("timeOutMinutes", doc.timeOutMinutes);
    f.Text("styleName", doc.styleName);
    f.Int("currentQuestion", doc.currentQuestion);
    if (const json* password = f.Find("examPassword"))
        doc.examPassword =
            password->is_null() ? std::string() : Scramble(f.Bytes("examPassword", *password));
    f.Int("answeredCount", doc.answeredCount);
    f.Int("elapsedMinutes", doc.elapsedMinutes);

    // The layout decides where the pass mark goes.
    if (const json* layout = f.Find("layout")) {
        const std::string name = layout->is_string() ? layout->get<std::string>() : std::string();
        if (name == "1.0.0.5") {
            doc.successPercent = CKvalitorDoc::NewLayoutMark;
        } else if (name == "1.0.0.4") {
            if (!f.Find("successPercent") || doc.successPercent == CKvalitorDoc::NewLayoutMark)
                throw ExamJsonError("exam.layout: \"1.0.0.4\" takes its pass mark from "
                                    "\"successPercent\", which must not be 101");
        } else {
            throw ExamJsonError("exam.layout: \"1.0.0.5\" or \"1.0.0.4\" is expected");
        }
    }

    if (const json* questions = f.Find("questions")) {
        if (!questions->is_array())
            throw ExamJsonError("exam.questions: a list is expected");
        doc.questions.clear();
        for (std::size_t i = 0; i < questions->size(); ++i)
            JsonToQuestion((*questions)[i], *doc.AddQuestion(),
                           "exam.questions[" + std::to_string(i) + "]", codec, baseDir);
    }
}

bool ExamJsonArgs::Has(const std::string& name) const {
    return std::find(switches.begin(), switches.end(), name) != switches.end();
}

ExamJsonArgs ParseExamJsonArgs(const std::vector<std::string>& args,
                               const std::vector<std::string>& knownSwitches) {
    ExamJsonArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--codepage") {
            if (i + 1 >= args.size())
                throw ExamJsonError("--codepage needs a code page name");
            parsed.codePage = args[++i];
            if (!CCodec::IsKnown(parsed.codePage))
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
