/*
 * Moves questions between the format readers and writers and the exam document. AppendQuestions
 * turns each ForeignQuestion of a parsed set into a document question. Its texts go to the
 * document's code page through ToCodePageKeeping, its picture to a DIB through the caller's
 * converter, and notes gather what could not be carried over. ForeignQuestionsOf goes the other
 * way, turning texts into UTF-8 and pictures into PNG for the writers.
 */
#include "core/interchange/ExamTransfer.h"

#include <algorithm>

#include "core/interchange/InputText.h"
#include "core/model/DibEncoder.h"
#include "core/model/ExamDocument.h"

namespace kvalitor {

namespace {

// The number of bytes in the UTF-8 sequence this lead byte starts; any byte that fits none of the
// one-, two- or three-byte patterns counts as four.
std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    return 4;
}

} // namespace

std::string ToCodePageKeeping(const TextCodec& codec, std::string_view utf8,
                              std::vector<std::string>& unheld) {
    // The whole text is converted at once first; it is split character by character only when that
    // fails.
    if (auto whole = codec.FromUtf8(utf8))
        return *whole;
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        // Clamped to the bytes left, so a sequence cut off at the end is still one piece and the
        // loop never reads past the text.
        const std::size_t n =
            std::min(Utf8Length(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        const std::string_view one = utf8.substr(i, n);
        if (auto converted = codec.FromUtf8(one)) {
            out += *converted;
        } else if (std::find(unheld.begin(), unheld.end(), one) == unheld.end()) {
            // A piece that is not valid UTF-8 is recorded as a fixed replacement text, so the note
            // always carries valid UTF-8. The search keeps each character in the list only once.
            unheld.emplace_back(IsValidUtf8(one) ? std::string(one) : std::string("\xEF\xBF\xBD"));
        }
        i += n;
    }
    return out;
}

ImportReport AppendQuestions(ExamDocument& doc, const QuestionSet& set,
                             const PictureConverter& pictures) {
    ImportReport report;
    report.skipped = set.skipped;
    report.notes = set.notes;
    const TextCodec& codec = doc.Codec();
    for (const ForeignQuestion& foreign : set.questions) {
        const std::string line = std::to_string(foreign.line);
        // Shared by the question and all its answers, so a character missing from several of them
        // is noted once per question.
        std::vector<std::string> unheld;
        Question* q = doc.AddQuestion();
        q->text = ToCodePageKeeping(codec, foreign.text, unheld);
        // Clears whatever answers the new question starts with, so only the imported ones remain.
        q->answers.clear();
        for (const ForeignAnswer& a : foreign.answers) {
            Answer answer;
            answer.text = ToCodePageKeeping(codec, a.text, unheld);
            answer.isTrue = a.isTrue ? 1 : 0;
            q->answers.push_back(std::move(answer));
        }
        q->singleAnswer = foreign.single ? 1 : 0;
        // Brought in as it is, but Save refuses it until it has one: say so now, where the line
        // and the question's place find it.
        if (std::none_of(foreign.answers.begin(), foreign.answers.end(),
                         [](const ForeignAnswer& a) { return a.isTrue; }))
            report.notes.push_back(
                {MessageId::ImportNoRightAnswer, {line, std::to_string(doc.GetQuestionCount())}});
        for (const std::string& c : unheld)
            report.notes.push_back({MessageId::ImportUnrepresentable, {line, codec.CodePage(), c}});
        if (foreign.picture) {
            std::optional<std::string> dib;
            if (pictures.decode)
                if (auto image = pictures.decode(foreign.picture->bytes, foreign.picture->type))
                    dib = EncodeDib(*image);
            if (dib) {
                q->picture.TakeDib(std::move(dib));
                if (!q->picture.InitDibData())
                    dib.reset();
            }
            // The note depends on whether the picture holds a DIB after the attempt. It covers a
            // missing decoder, a failed decode and data that InitDibData rejects alike.
            if (!q->picture.HasDib())
                report.notes.push_back(
                    {MessageId::ImportPictureNotConverted, {line, "." + foreign.picture->type}});
        }
        // Every question of the set is counted, even one with notes; only the readers skip
        // questions.
        ++report.imported;
    }
    if (report.imported > 0)
        doc.SetModifiedFlag(true);
    return report;
}

std::vector<ForeignQuestion> ForeignQuestionsOf(const ExamDocument& doc,
                                                const PictureConverter& pictures,
                                                std::vector<InterchangeNote>& notes) {
    std::vector<ForeignQuestion> out;
    const TextCodec& codec = doc.Codec();
    for (int i = 0; i < doc.GetQuestionCount(); ++i) {
        const Question& q = *doc.GetQuestion(i);
        ForeignQuestion f;
        f.text = codec.ToUtf8(q.text);
        for (const Answer& a : q.answers)
            f.answers.push_back({codec.ToUtf8(a.text), a.IsTrue()});
        f.single = q.IsSingleAnswer();
        // A picture that cannot be encoded leaves f.picture empty and records a note numbered from
        // 1.
        if (q.picture.HasDib()) {
            std::optional<std::string> png;
            if (pictures.encodePng)
                if (auto image = q.GetPictureBitmap())
                    png = pictures.encodePng(*image);
            if (png)
                f.picture = ForeignPicture{std::move(*png), "png"};
            else
                notes.push_back({MessageId::ExportPictureNotConverted, {std::to_string(i + 1)}});
        }
        out.push_back(std::move(f));
    }
    return out;
}

} // namespace kvalitor
