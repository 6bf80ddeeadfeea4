// Exam -> format -> exam: questions, answers, true flags and pictures come back within what
// each format can hold; texts meet the exam's code page on the way in.
#include <gtest/gtest.h>

#include <variant>

#include "Samples.h"
#include "core/interchange/Interchange.h"
#include "core/model/DibEncoder.h"
#include "core/model/ExamDocument.h"

namespace kvalitor {
namespace {

// A 3×2 image with four bytes per pixel, 24 in all, and every fourth byte is 255. Through
// RawPictures it encodes to 2 + 24 bytes, which is the exact length the decoder there accepts.
DecodedImage Pixels() {
    DecodedImage image;
    image.width = 3;
    image.height = 2;
    image.rgba = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                  255, 255, 255, 255, 0, 0,   0, 255, 128, 128, 128, 255};
    return image;
}

// Three questions in CP1251: one with a picture and a text over two lines, one with several
// true answers, one with characters that need escaping in every format.
void FillExam(ExamDocument& doc) {
    // The document keeps its texts in its own code page, so each UTF-8 literal passes through
    // FromUtf8 and the result is dereferenced. Every literal used here must therefore be one the
    // codec can represent.
    const TextCodec& codec = doc.Codec();
    const auto add = [&](const std::string& text, std::vector<ForeignAnswer> answers, bool single) {
        Question* q = doc.AddQuestion();
        q->text = *codec.FromUtf8(text);
        // Clearing first makes the question hold exactly the listed answers, whatever AddQuestion
        // gave it.
        q->answers.clear();
        for (const ForeignAnswer& a : answers) {
            Answer answer;
            answer.text = *codec.FromUtf8(a.text);
            // The true and single flags are stored as 1 or 0. SeenIn reads them back through
            // IsTrue and IsSingleAnswer.
            answer.isTrue = a.isTrue ? 1 : 0;
            q->answers.push_back(answer);
        }
        q->singleAnswer = single ? 1 : 0;
        return q;
    };
    Question* pictured =
        add("Столица Франции?\nВыберите одно.", {{"Париж", true}, {"Лион", false}}, true);
    // ASSERT_TRUE inside this void helper only returns from FillExam on failure. The calling test
    // carries on with the questions added so far.
    pictured->picture.TakeDib(EncodeDib(Pixels()));
    ASSERT_TRUE(pictured->picture.InitDibData());
    add("Which are prime?", {{"2", true}, {"3", true}, {"4", false}}, false);
    // These texts carry braces, tilde, hash, colon, backslash, angle brackets, ampersand and
    // quotes. Every writer must escape them and every reader must undo that for the comparison to
    // hold.
    add("Braces {a} = b ~ c # d : e \\ f <g> & \"h\"", {{"x {=} y", false}, {"z ~ # :", true}},
        true);
}

// A question cut down to what the round trip compares. The defaulted == checks all four fields,
// and the PrintTo overloads in Samples.h make mismatches readable.
struct Seen {
    std::string text;
    std::vector<ForeignAnswer> answers;
    bool single;
    bool picture;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Converts texts back to UTF-8 through each document's own codec, so documents with different code
// pages still compare equal on text.
std::vector<Seen> SeenIn(const ExamDocument& doc) {
    std::vector<Seen> out;
    for (int i = 0; i < doc.GetQuestionCount(); ++i) {
        const Question& q = *doc.GetQuestion(i);
        Seen s{doc.Codec().ToUtf8(q.text), {}, q.IsSingleAnswer(), q.picture.HasDib()};
        for (const Answer& a : q.answers)
            s.answers.push_back({doc.Codec().ToUtf8(a.text), a.IsTrue()});
        out.push_back(s);
    }
    return out;
}

TEST(InterchangeRoundTrip, EveryFormatGivesBackTheExamWithinItsLimits) {
    ExamDocument original;
    FillExam(original);
    // The same raw converter encodes pictures on export and decodes them on import, so a picture
    // survives wherever the format keeps it.
    const PictureConverter pictures = testing::RawPictures();
    std::vector<InterchangeNote> exportNotes;
    const std::vector<ForeignQuestion> foreign =
        ForeignQuestionsOf(original, pictures, exportNotes);
    // With the raw converter every picture converts, so building the foreign questions raises no
    // note.
    EXPECT_TRUE(exportNotes.empty());

    // Notes name questions by 1-based place. Aiken expects notes for question 1's dropped picture
    // and question 2's several true answers, Gift only for the picture, and MoodleXml none.
    const struct {
        InterchangeFormat format;
        bool keepsLineBreaks;
        bool keepsPictures;
        std::vector<InterchangeNote> writeNotes;
    } cases[] = {
        {InterchangeFormat::Aiken,
         false,
         false,
         {{MessageId::ExportPictureLeftOut, {"1"}}, {MessageId::ExportSeveralTrue, {"2"}}}},
        {InterchangeFormat::Gift, true, false, {{MessageId::ExportPictureLeftOut, {"1"}}}},
        {InterchangeFormat::MoodleXml, true, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(FormatExtension(c.format));
        const InterchangeText written = WriteQuestions(c.format, foreign);
        EXPECT_EQ(written.notes, c.writeNotes);
        const InterchangeReadResult read = ReadQuestions(c.format, written.text, TextCodec());
        // ReadQuestions returns a variant. get_if gives null unless it holds a QuestionSet, and
        // the ASSERT then ends the whole test.
        const auto* set = std::get_if<QuestionSet>(&read);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->skipped, 0);

        ExamDocument back;
        // The questions go into a fresh document, which must count all three as imported and
        // report itself modified.
        const ImportReport report = AppendQuestions(back, *set, pictures);
        EXPECT_EQ(report.imported, 3);
        EXPECT_TRUE(back.IsModified());

        std::vector<Seen> expected = SeenIn(original);
        // Without line breaks, the newline in question 1 is expected to come back as one space.
        // "Франции?\nВыберите" becomes "Франции? Выберите".
        if (!c.keepsLineBreaks)
            expected[0].text = "Столица Франции? Выберите одно.";
        if (!c.keepsPictures)
            expected[0].picture = false;
        EXPECT_EQ(SeenIn(back), expected);
        // HasDib alone does not show the bytes survived, so both pictures are decoded and compared
        // pixel by pixel.
        if (c.keepsPictures) {
            const auto a = original.GetQuestion(0)->GetPictureBitmap();
            const auto b = back.GetQuestion(0)->GetPictureBitmap();
            ASSERT_TRUE(a && b);
            EXPECT_EQ(a->rgba, b->rgba);
        }
    }
}

TEST(InterchangeImport, KeepsWhatTheCodePageHoldsAndNotesTheRestPerQuestion) {
    QuestionSet set;
    // The leading 7 and 12 are the numbers the notes below use to name each question.
    set.questions.push_back({7, "", "Жёлтый α or β?", {{"α", true}, {"ok", false}}, true, {}});
    set.questions.push_back(
        {12, "", "Picture", {{"a", true}, {"b", false}}, true, ForeignPicture{"junk", "gif"}});
    set.skipped = 1;
    set.notes.push_back({MessageId::ImportTypeSkipped, {"3", "essay"}});

    ExamDocument doc; // CP1251 by default
    // The document uses CP1251, which cannot hold α or β.
    const ImportReport report = AppendQuestions(doc, set, testing::RawPictures());
    EXPECT_EQ(report.imported, 2);
    EXPECT_EQ(report.skipped, 1);
    // The set's own notes come first, then each question's in order. α is noted once although it
    // appears in both the text and the first answer. The gif picture is refused because
    // RawPictures decodes only the "png" type.
    EXPECT_EQ(report.notes, (std::vector<InterchangeNote>{
                                {MessageId::ImportTypeSkipped, {"3", "essay"}},
                                {MessageId::ImportUnrepresentable, {"7", "CP1251", "α"}},
                                {MessageId::ImportUnrepresentable, {"7", "CP1251", "β"}},
                                {MessageId::ImportPictureNotConverted, {"12", ".gif"}},
                            }));
    // Characters that don't fit are dropped, not replaced: "α or β" leaves two spaces before "or"
    // and none before "?".
    EXPECT_EQ(doc.Codec().ToUtf8(doc.GetQuestion(0)->text), "Жёлтый  or ?");
    EXPECT_EQ(doc.Codec().ToUtf8(doc.GetQuestion(0)->answers[0].text), "");
    EXPECT_FALSE(doc.GetQuestion(1)->picture.HasDib());
}

// A question with no right answer comes in (Save asks for one later) and is named now by its
// line and its place in the exam, whatever format brought it.
TEST(InterchangeImport, AQuestionWithoutARightAnswerIsNamed) {
    // Each expected note names a question by the line it starts on, then its place in the exam.
    const struct {
        InterchangeFormat format;
        const char* text;
        std::vector<InterchangeNote> notes;
    } cases[] = {
        {InterchangeFormat::Gift,
         "::A:: Fruit? {=Apple ~Carrot}\n\n::B:: Vegetable?\n{~Carrot ~Potato}\n",
         {{MessageId::ImportNoRightAnswer, {"3", "2"}}}},
        {InterchangeFormat::Gift,
         "A? {~%0%x ~%-50%y}\n\nB? {~%-100%x ~y}\n",
         {{MessageId::ImportNoRightAnswer, {"1", "1"}},
          {MessageId::ImportNoRightAnswer, {"3", "2"}}}},
        {InterchangeFormat::Gift, "A? {~x =y}\n\nB? {FALSE}\n", {}},
        {InterchangeFormat::MoodleXml,
         "<quiz>\n<question type=\"multichoice\"><single>false</single>\n"
         "<questiontext><text>Q</text></questiontext>\n"
         "<answer fraction=\"0\"><text>a</text></answer>\n"
         "<answer fraction=\"-50\"><text>b</text></answer>\n</question>\n</quiz>\n",
         {{MessageId::ImportNoRightAnswer, {"2", "1"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const InterchangeReadResult read = ReadQuestions(c.format, c.text, TextCodec());
        const auto* set = std::get_if<QuestionSet>(&read);
        ASSERT_NE(set, nullptr);
        ExamDocument doc;
        const ImportReport report = AppendQuestions(doc, *set, testing::RawPictures());
        // Questions without a right answer are still imported, so the report's count matches the
        // document's.
        EXPECT_EQ(report.imported, doc.GetQuestionCount());
        EXPECT_EQ(report.skipped, 0);
        EXPECT_EQ(report.notes, c.notes);
    }
}

// encodePng returns an empty optional for every image. Export needs no decode, so only encodePng
// is set.
TEST(InterchangeExport, APictureTheConverterRefusesIsLeftOutAndNoted) {
    ExamDocument doc;
    FillExam(doc);
    PictureConverter refusing;
    refusing.encodePng = [](const DecodedImage&) { return std::optional<std::string>(); };
    std::vector<InterchangeNote> notes;
    const std::vector<ForeignQuestion> foreign = ForeignQuestionsOf(doc, refusing, notes);
    // Question 1 is still exported, without its picture, and the note names it by its 1-based
    // place.
    EXPECT_FALSE(foreign[0].picture);
    EXPECT_EQ(notes, (std::vector<InterchangeNote>{{MessageId::ExportPictureNotConverted, {"1"}}}));
}

} // namespace
} // namespace kvalitor
