/*
 * Reads Moodle XML quiz files through expat callbacks into a QuestionSet and writes questions back
 * as Moodle XML. OnStart, OnChars and OnEndQuestion share one Reader holding the element path, the
 * question being collected and the character data since the last tag. When a <question> directly
 * under <quiz> closes, Finish turns the collected data into a ForeignQuestion or a note. A
 * DOCTYPE, a root other than <quiz> or nesting past the depth limit stops the parser through
 * Reader::Stop, which records the line and a flag that ReadMoodleXml checks before expat's own
 * status.
 */
#include "core/interchange/MoodleXml.h"

#include <expat.h>
#include <sodium.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

#include "core/interchange/HtmlText.h"

namespace kvalitor {

namespace {

// Checked before each element is pushed, so at most 64 open elements are accepted; this bounds the
// path vector.
constexpr int MaxDepth = 64;

struct FileData {
    // The name attribute as written, compared with the URL-decoded last segment of an <img> src.
    std::string name;
    // The element's base64 with any white space it contains; only the chosen file is decoded.
    std::string base64;
};

struct TextField {
    // The format attribute as written; empty when missing, which FieldText treats as HTML.
    std::string format;
    std::string text;
    std::vector<FileData> files;
};

struct AnswerData {
    double fraction = 0.0;
    TextField field;
};

struct QuestionData {
    int line = 0;
    std::string type;
    std::string name;
    TextField text;
    std::vector<AnswerData> answers;
    // Empty when the question has no <single> element; Finish then treats a multichoice question
    // as single.
    std::optional<bool> single;
    bool shuffle = false;
    bool otherFiles = false;
};

struct Reader {
    XML_Parser parser = nullptr;
    QuestionSet set;
    std::vector<std::string> path;
    // Present from the start of a <question> directly under <quiz> until Finish consumes it.
    std::optional<QuestionData> question;
    // Character data since the last start or end tag; it is cleared at each, so at a leaf's end it
    // holds just that leaf's text.
    std::string chars;
    bool sawQuiz = false;
    bool notQuiz = false;
    bool tooDeep = false;
    bool doctype = false;
    // Line of the first question that asks for shuffled answers, 0 when none; a single note names
    // it.
    int shuffleLine = 0;
    // Line where Stop was called, reported with the error.
    int stopLine = 0;

    int Line() const { return static_cast<int>(XML_GetCurrentLineNumber(parser)); }

    // The element names below <question>, innermost last; empty outside a question.
    std::vector<std::string_view> Inside() const {
        // Skips every element up to and including the first "question", so the path quiz,
        // question, answer, text gives answer, text.
        std::vector<std::string_view> inner;
        bool in = false;
        for (const std::string& p : path) {
            if (in)
                inner.push_back(p);
            else if (p == "question" && question)
                in = true;
        }
        return inner;
    }

    void Stop() {
        stopLine = Line();
        // Not resumable: XML_Parse then returns an error status, which is why ReadMoodleXml checks
        // the flags before that status.
        XML_StopParser(parser, XML_FALSE);
    }
};

const char* Attribute(const XML_Char** atts, std::string_view name) {
    // expat passes attributes as a null-terminated array of name and value pairs.
    for (int i = 0; atts[i] && atts[i + 1]; i += 2)
        if (name == atts[i])
            return atts[i + 1];
    return nullptr;
}

double ParseFraction(const char* text) {
    if (!text)
        return 0.0;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    // A missing or non-numeric fraction counts as 0, which makes the answer untrue in Finish.
    return end == text ? 0.0 : v;
}

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** atts) {
    auto& r = *static_cast<Reader*>(data);
    if (static_cast<int>(r.path.size()) >= MaxDepth) {
        r.tooDeep = true;
        r.Stop();
        return;
    }
    const std::string_view element = name;
    // Only the root element meets an empty path; anything but <quiz> there stops reading.
    if (r.path.empty()) {
        if (element != "quiz") {
            r.notQuiz = true;
            r.Stop();
            return;
        }
        r.sawQuiz = true;
    }
    r.chars.clear();
    // path.size() == 1 means the parent is the root <quiz>, so a <question> nested deeper starts
    // no new question.
    if (element == "question" && r.path.size() == 1) {
        QuestionData q;
        q.line = r.Line();
        const char* type = Attribute(atts, "type");
        q.type = type ? type : "";
        r.question = std::move(q);
    } else if (r.question) {
        const std::vector<std::string_view> in = r.Inside();
        QuestionData& q = *r.question;
        // An empty Inside() means a direct child of <question>, so an <answer> nested deeper adds
        // no answer.
        if (element == "questiontext" && in.empty()) {
            const char* format = Attribute(atts, "format");
            q.text.format = format ? format : "";
        } else if (element == "answer" && in.empty()) {
            AnswerData a;
            a.fraction = ParseFraction(Attribute(atts, "fraction"));
            const char* format = Attribute(atts, "format");
            a.field.format = format ? format : "";
            q.answers.push_back(std::move(a));
        } else if (element == "file") {
            const char* fileName = Attribute(atts, "name");
            // Only files directly inside <questiontext> can become the picture.
            if (in.size() == 1 && in[0] == "questiontext")
                q.text.files.push_back({fileName ? fileName : "", {}});
            else
                q.otherFiles = true;
        }
    }
    r.path.emplace_back(element);
}

void XMLCALL OnEnd(void* data, const XML_Char* name) {
    auto& r = *static_cast<Reader*>(data);
    const std::string_view element = name;
    // Popped first, so Inside() below describes the closing element's parents: at the </text>
    // inside <name>, it holds just "name".
    if (!r.path.empty())
        r.path.pop_back();
    if (!r.question) {
        r.chars.clear();
        return;
    }
    const std::vector<std::string_view> in = r.Inside();
    QuestionData& q = *r.question;
    // The question's own end is left to OnEndQuestion and Finish.
    if (element == "question" && in.empty() && r.path.size() == 1) {
        r.chars.clear();
        return;
    }
    if (element == "text" && in.size() == 1 && in[0] == "name")
        q.name = r.chars;
    else if (element == "text" && in.size() == 1 && in[0] == "questiontext")
        q.text.text = r.chars;
    else if (element == "text" && in.size() == 1 && in[0] == "answer" && !q.answers.empty())
        q.answers.back().field.text = r.chars;
    else if (element == "file" && in.size() == 1 && in[0] == "questiontext" &&
             !q.text.files.empty())
        q.text.files.back().base64 = r.chars;
    else if (element == "single" && in.empty())
        q.single = r.chars.find("true") != std::string::npos || r.chars == "1";
    else if (element == "shuffleanswers" && in.empty()) {
        // For shuffleanswers, "true" or any '1' in the text turns shuffling on, so "10" does too;
        // <single> instead needs "true" or exactly "1".
        const std::string v = r.chars;
        q.shuffle = v.find("true") != std::string::npos || v.find('1') != std::string::npos;
    }
    r.chars.clear();
}

void XMLCALL OnChars(void* data, const XML_Char* s, int len) {
    auto& r = *static_cast<Reader*>(data);
    // Text outside questions is never kept.
    if (r.question)
        r.chars.append(s, static_cast<std::size_t>(len));
}

void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    auto& r = *static_cast<Reader*>(data);
    // Any DOCTYPE ends reading, so no entity definitions are ever read.
    r.doctype = true;
    r.Stop();
}

std::string FieldText(const TextField& field) {
    // HTML, a missing format and moodle_auto_format go through HtmlToText; any other format keeps
    // its text and only loses carriage returns.
    if (field.format == "html" || field.format.empty() || field.format == "moodle_auto_format")
        return HtmlToText(field.text);
    // Plain and markdown texts are shown as written.
    std::string out;
    for (const char c : field.text)
        if (c != '\r')
            out += c;
    return out;
}

std::string UrlDecoded(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Needs two characters after the '%', and strtol must consume both as hex: "%20" becomes a
        // space, "%zz" stays as written.
        if (s[i] == '%' && i + 2 < s.size()) {
            const std::string hex(s.substr(i + 1, 2));
            char* end = nullptr;
            const long v = std::strtol(hex.c_str(), &end, 16);
            if (end == hex.c_str() + 2) {
                out += static_cast<char>(v);
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

std::string Extension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    std::string ext(dot == std::string_view::npos ? "" : name.substr(dot + 1));
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    // Lower-cased, with "jpeg" shortened, so "Photo.JPEG" gives "jpg".
    return ext == "jpeg" ? "jpg" : ext;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    // text.size() / 4 * 3 + 3 bounds the decoded size even when part of the text is white space.
    std::string out(text.size() / 4 * 3 + 3, '\0');
    std::size_t length = 0;
    // Space, tab, CR and LF are skipped, since embedded base64 is often wrapped; any other stray
    // character fails decoding.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(),
                          text.size(), " \t\r\n", &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    out.resize(length);
    return out;
}

void Finish(Reader& r) {
    // Moved out and reset first, so every return path leaves the Reader ready for the next
    // question.
    QuestionData q = std::move(*r.question);
    r.question.reset();
    const std::string line = std::to_string(q.line);
    // Category entries are dropped silently: no note and no count as skipped.
    if (q.type == "category")
        return;
    if (q.type != "multichoice" && q.type != "truefalse") {
        r.set.notes.push_back({MessageId::ImportTypeSkipped, {line, q.type}});
        ++r.set.skipped;
        return;
    }
    if (q.answers.empty()) {
        r.set.notes.push_back({MessageId::ImportNoAnswers, {line}});
        ++r.set.skipped;
        return;
    }
    ForeignQuestion out;
    out.line = q.line;
    out.title = HtmlToText(q.name);
    out.text = FieldText(q.text);
    // A truefalse question is always single; a multichoice question is single unless <single> says
    // otherwise.
    const bool single = q.type == "truefalse" || q.single.value_or(true);
    // best starts at 0, so only positive fractions can make an answer true.
    double best = 0.0;
    for (const AnswerData& a : q.answers)
        best = std::max(best, a.fraction);
    for (const AnswerData& a : q.answers) {
        // Single: every answer tied at the highest positive fraction is true; several: every
        // positive one. Fractions 100, 50 and 0 give true, false, false for single and true, true,
        // false for several.
        const bool isTrue = single ? best > 0.0 && a.fraction == best : a.fraction > 0.0;
        std::string text = FieldText(a.field);
        // The truefalse texts "true" and "false" are capitalised; any other text is kept as it is.
        if (q.type == "truefalse" && (text == "true" || text == "false"))
            text = text == "true" ? "True" : "False";
        out.answers.push_back({std::move(text), isTrue});
    }
    out.single = single;
    if (!q.text.files.empty()) {
        // The file the first <img> names, or the first file.
        const FileData* chosen = &q.text.files.front();
        const std::vector<std::string> sources = ImageSources(q.text.text);
        for (const std::string& src : sources) {
            // npos + 1 wraps to 0, so a src without a slash is taken whole;
            // "@@PLUGINFILE@@/my%20pic.png" gives "my pic.png".
            const std::string name = UrlDecoded(src.substr(src.rfind('/') + 1));
            const auto it = std::find_if(q.text.files.begin(), q.text.files.end(),
                                         [&](const FileData& f) { return f.name == name; });
            if (it != q.text.files.end()) {
                chosen = &*it;
                break;
            }
        }
        // A file whose base64 does not decode leaves the question without a picture, with a note.
        if (auto bytes = DecodeBase64(chosen->base64))
            out.picture = ForeignPicture{std::move(*bytes), Extension(chosen->name)};
        else
            r.set.notes.push_back({MessageId::ImportPictureNotConverted, {line, chosen->name}});
        // Extra files are noted once per question, whether they are more question text files or
        // files elsewhere.
        if (q.text.files.size() > 1 || q.otherFiles)
            r.set.notes.push_back({MessageId::ImportExtraPictures, {line}});
    } else if (q.otherFiles) {
        r.set.notes.push_back({MessageId::ImportExtraPictures, {line}});
    }
    // Shuffling is not taken over; only the line of the first question asking for it is kept.
    if (q.shuffle && r.shuffleLine == 0)
        r.shuffleLine = q.line;
    r.set.questions.push_back(std::move(out));
}

void XMLCALL OnEndQuestion(void* data, const XML_Char* name) {
    auto& r = *static_cast<Reader*>(data);
    // Decided before OnEnd pops the path: a size of 2 is quiz and question, so only a top-level
    // question closes here.
    const bool closesQuestion =
        r.question && std::string_view(name) == "question" && r.path.size() == 2;
    OnEnd(data, name);
    if (closesQuestion)
        Finish(r);
}

struct ParserFree {
    void operator()(XML_Parser p) const { XML_ParserFree(p); }
};

} // namespace

InterchangeReadResult ReadMoodleXml(std::string_view bytes) {
    if (bytes.size() > MaxInterchangeBytes)
        return InterchangeError{
            0, MessageId::ImportTooLarge, {std::to_string(MaxInterchangeBytes >> 20)}};
    // The unique_ptr frees the parser on every return.
    std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
    if (!parser)
        return InterchangeError{0, MessageId::ImportXmlError, {"0", "out of memory"}};
    Reader r;
    r.parser = parser.get();
    XML_SetUserData(r.parser, &r);
    XML_SetElementHandler(r.parser, OnStart, OnEndQuestion);
    XML_SetCharacterDataHandler(r.parser, OnChars);
    XML_SetStartDoctypeDeclHandler(r.parser, OnDoctype);
    // No external entity or parameter entity is ever loaded.
    XML_SetParamEntityParsing(r.parser, XML_PARAM_ENTITY_PARSING_NEVER);
    // Fed in slices: expat takes an int length.
    constexpr std::size_t slice = std::size_t{1} << 20;
    std::size_t at = 0;
    XML_Status status = XML_STATUS_OK;
    // The loop body runs once even for empty input, so expat still gets the final call and reports
    // the missing root element.
    do {
        const std::size_t n = std::min(slice, bytes.size() - at);
        const bool last = at + n == bytes.size();
        // Only the slice that reaches the end is passed as final; a stop from a handler makes
        // XML_Parse return an error, which ends the loop.
        status = XML_Parse(r.parser, bytes.data() + at, static_cast<int>(n), last ? 1 : 0);
        at += n;
        if (last)
            break;
    } while (status == XML_STATUS_OK);
    // These flags come before expat's status, because stopping turns that status into an error
    // whose text would hide the reason.
    if (r.notQuiz)
        return InterchangeError{r.stopLine, MessageId::ImportNotQuiz, {std::to_string(r.stopLine)}};
    if (r.doctype)
        return InterchangeError{r.stopLine,
                                MessageId::ImportXmlError,
                                {std::to_string(r.stopLine), "document type declarations are not "
                                                             "accepted"}};
    if (r.tooDeep)
        return InterchangeError{
            r.stopLine, MessageId::ImportXmlError, {std::to_string(r.stopLine), "nested too deep"}};
    if (status != XML_STATUS_OK) {
        const int line = static_cast<int>(XML_GetCurrentLineNumber(r.parser));
        return InterchangeError{
            line,
            MessageId::ImportXmlError,
            {std::to_string(line), XML_ErrorString(XML_GetErrorCode(r.parser))}};
    }
    if (!r.sawQuiz)
        return InterchangeError{1, MessageId::ImportNotQuiz, {"1"}};
    // One note for the whole file, at the first shuffled question's line.
    if (r.shuffleLine > 0)
        r.set.notes.push_back({MessageId::ImportShuffleIgnored, {std::to_string(r.shuffleLine)}});
    return std::move(r.set);
}

namespace {

std::string Base64(std::string_view bytes) {
    // ENCODED_LEN counts the terminating NUL, which the resize below removes.
    std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1); // the terminating NUL
    return out;
}

} // namespace

InterchangeText WriteMoodleXml(const std::vector<ForeignQuestion>& questions) {
    InterchangeText out;
    out.text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const ForeignQuestion& q = questions[i];
        const std::string number = std::to_string(i + 1);
        const std::string title = q.title.empty() ? "Question " + number : q.title;
        // The text is turned into HTML, then that HTML is escaped again for the <text> element, so
        // the file holds it as character data.
        std::string html = "<p>" + TextToHtml(q.text) + "</p>";
        std::string file;
        if (q.picture && q.picture->type == "png") {
            const std::string name = "picture" + number + ".png";
            html += "<p><img src=\"@@PLUGINFILE@@/" + name + "\" alt=\"\"></p>";
            file = "      <file name=\"" + name + "\" path=\"/\" encoding=\"base64\">" +
                   Base64(q.picture->bytes) + "</file>\n";
        } else if (q.picture) {
            out.notes.push_back({MessageId::ExportPictureNotConverted, {number}});
        }
        int trueCount = 0;
        for (const ForeignAnswer& a : q.answers)
            trueCount += a.isTrue ? 1 : 0;
        // A question marked single that has more than one true answer is still written as several.
        const bool several = !q.single || trueCount > 1;
        out.text += "  <question type=\"multichoice\">\n";
        out.text += "    <name><text>" + XmlEscape(title) + "</text></name>\n";
        out.text += "    <questiontext format=\"html\">\n      <text>" + XmlEscape(html) +
                    "</text>\n" + file + "    </questiontext>\n";
        out.text += "    <defaultgrade>1</defaultgrade>\n";
        out.text += several ? "    <single>false</single>\n" : "    <single>true</single>\n";
        out.text += "    <shuffleanswers>false</shuffleanswers>\n";
        out.text += "    <answernumbering>abc</answernumbering>\n";
        for (const ForeignAnswer& a : q.answers) {
            // Single: a true answer gets 100 and a wrong one 0; several: true answers share 100
            // equally and wrong ones get -100, so two true answers of three give 50, 50 and -100.
            const std::string fraction =
                !a.isTrue ? (several ? "-100" : "0") : (several ? EqualShare(trueCount) : "100");
            out.text += "    <answer fraction=\"" + fraction + "\" format=\"html\">\n      <text>" +
                        XmlEscape(TextToHtml(a.text)) + "</text>\n    </answer>\n";
        }
        out.text += "  </question>\n";
    }
    out.text += "</quiz>\n";
    return out;
}

} // namespace kvalitor
