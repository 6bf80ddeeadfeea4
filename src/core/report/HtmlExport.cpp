/*
 * Builds a standalone HTML page from an exam. Each question becomes a section holding its heading,
 * its text converted from the exam's code page to UTF-8 and escaped, an optional embedded picture
 * and an optional answer list. BuildExportHtml chooses either all questions or only the current
 * one and steps the progress display once per section. It then wraps the body in the page head,
 * the inline style sheet and the exam's name, used both as title and as heading. Pictures go
 * through PictureDataUrl, which turns the held DIB into a bitmap file and Base64-encodes it with
 * libsodium.
 */
#include "core/report/HtmlExport.h"

#include <sodium.h>

#include "core/interchange/HtmlText.h"
#include "core/model/Dib.h"
#include "core/model/ExamDocument.h"
#include "core/shell/StatusProgress.h"

namespace kvalitor {

namespace {

// The check mark for true answers is drawn by CSS content, so marking an answer needs only the
// class; the print rules keep a question on one page and cap picture height.
const char* const PageStyle = R"(<style>
body { font-family: "Liberation Serif", "Times New Roman", serif; max-width: 50em; margin: 2em auto; padding: 0 1em; color: #000; }
h1 { font-size: 1.5em; }
section.question { margin-bottom: 1.5em; }
h2 { font-size: 1.1em; margin-bottom: 0.3em; }
p.text { margin: 0.3em 0; }
p.note { font-style: italic; margin: 0.2em 0; }
img { max-width: 100%; height: auto; display: block; margin: 0.5em 0; }
ol.answers { list-style-type: upper-alpha; margin: 0.3em 0; }
ol.answers li.true { font-weight: bold; }
ol.answers li.true::before { content: "\2713\00a0"; }
@media print {
  body { margin: 0; max-width: none; }
  section.question { break-inside: avoid; page-break-inside: avoid; }
  img { max-height: 12cm; }
}
</style>
)";

std::string Base64(std::string_view bytes) {
    // sodium_base64_ENCODED_LEN counts the terminating zero that sodium_bin2base64 writes: 3 bytes
    // give 4 characters plus the zero, a string of 5 before the pop.
    std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    out.pop_back(); // the terminating zero
    return out;
}

std::string QuestionSection(const ExamDocument& doc, const Question& q, int number,
                            const ExportChoice& choice) {
    const TextCodec& codec = doc.Codec();
    std::string s = "<section class=\"question\">\n<h2>" +
                    XmlEscape(WordLocal(MessageId::PaperQuestion, {std::to_string(number)})) +
                    "</h2>\n<p class=\"text\">" + TextToHtml(codec.ToUtf8(q.GetText())) + "</p>\n";
    // A picture that ToBitmapFile cannot convert yields an empty URL and is left out instead of
    // producing a broken image element.
    if (q.picture.HasDib()) {
        const std::string url = PictureDataUrl(std::string(q.picture.Dib()));
        if (!url.empty())
            s += "<img alt=\"\" src=\"" + url + "\">\n";
    }
    if (choice.includeAnswers) {
        // The note that several answers may be true appears only when the answers are listed at
        // all.
        if (!q.IsSingleAnswer())
            s +=
                "<p class=\"note\">" + XmlEscape(WordLocal(MessageId::PaperSeveralTrue)) + "</p>\n";
        s += "<ol class=\"answers\">\n";
        for (const Answer& a : q.answers) {
            s += choice.markTrueAnswers && a.IsTrue() ? "<li class=\"true\">" : "<li>";
            s += TextToHtml(codec.ToUtf8(a.GetText())) + "</li>\n";
        }
        s += "</ol>\n";
    }
    return s + "</section>\n";
}

} // namespace

std::string PictureDataUrl(const std::string& dibBytes) {
    const std::optional<std::string> file = dib::ToBitmapFile(dibBytes);
    if (!file)
        return {};
    return "data:image/bmp;base64," + Base64(*file);
}

std::string BuildExportHtml(const ExamDocument& doc, const ExportChoice& given, Shell* progress) {
    ExportChoice choice = given;
    // Marking true answers makes sense only when answers are shown, so the flag is cleared when
    // they are left out.
    choice.markTrueAnswers = choice.includeAnswers && choice.markTrueAnswers;
    std::string body;
    if (choice.allQuestions) {
        for (int i = 0; i < doc.GetQuestionCount(); ++i) {
            body += QuestionSection(doc, *doc.GetQuestion(i), i + 1, choice);
            if (progress)
                StepStatusProgress(*progress);
        }
    } else if (const Question* q = doc.GetQuestion(doc.currentQuestion)) {
        body = QuestionSection(doc, *q, doc.currentQuestion + 1, choice);
        if (progress)
            StepStatusProgress(*progress);
    }
    // An empty body means nothing was chosen, and no head or style is written around it.
    if (body.empty())
        return {};
    // The exam name is escaped once and used in both the title and the h1.
    const std::string name = XmlEscape(doc.Codec().ToUtf8(doc.ExamName()));
    return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + name +
           "</title>\n" + PageStyle + "</head>\n<body>\n<h1>" + name + "</h1>\n" + body +
           "</body>\n</html>\n";
}

} // namespace kvalitor
