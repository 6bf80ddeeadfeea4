// The three readers on sample files written from the formats' public descriptions, and on
// damaged or hostile input.
#include <gtest/gtest.h>

#include <variant>

#include "Samples.h"
#include "core/interchange/AikenFormat.h"
#include "core/interchange/GiftFormat.h"
#include "core/interchange/InputText.h"
#include "core/interchange/Interchange.h"
#include "core/interchange/MoodleXml.h"

namespace kvalitor {
namespace {

using testing::Sample;

// One question as ExpectQuestions compares it: its text, its answers in order with whether each is
// right, and single for a question with only one right answer.
struct Expected {
    std::string text;
    std::vector<ForeignAnswer> answers;
    bool single;
};

void ExpectQuestions(const QuestionSet& set, const std::vector<Expected>& expected) {
    // The count is asserted first, so the loop below never indexes past either vector.
    ASSERT_EQ(set.questions.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Questions are numbered from 1 in the trace, so a failure names the question as a reader
        // would count it.
        SCOPED_TRACE("question " + std::to_string(i + 1));
        EXPECT_EQ(set.questions[i].text, expected[i].text);
        EXPECT_EQ(set.questions[i].answers, expected[i].answers);
        EXPECT_EQ(set.questions[i].single, expected[i].single);
    }
}

// Turns a read result into its question set: an error result is reported as a test failure with
// its line and worded message, and an empty set is returned so the caller can go on comparing.
const QuestionSet& SetOf(const InterchangeReadResult& result) {
    if (const auto* error = std::get_if<InterchangeError>(&result))
        ADD_FAILURE() << "unreadable at line " << error->line << ": "
                      << WordMessage(error->id, error->args);
    // The static empty set outlives the call; a returned set otherwise refers into result, so the
    // caller must keep result alive while using it.
    static const QuestionSet none;
    const auto* set = std::get_if<QuestionSet>(&result);
    return set ? *set : none;
}

TEST(AikenReader, ReadsBothOptionStylesBlankLinesAndSkipsDamagedBlocks) {
    // The expected notes give each damaged block's line as text: 22 has no ANSWER line, and 31
    // names the unknown letter D.
    const std::string text = InputAsUtf8(Sample("sample-aiken.txt"), TextCodec());
    const QuestionSet set = ReadAiken(text);
    ExpectQuestions(
        set,
        {
            {"What is the capital of France?",
             {{"Paris", true}, {"Lyon", false}, {"Marseille", false}},
             true},
            {"Which planet is the largest?",
             {{"Mars", false}, {"Jupiter", true}, {"Venus", false}},
             true},
            {"A question that runs\nover two lines", {{"first", false}, {"second", true}}, true},
            {"Which numbers are even?", {{"2", true}, {"3", false}, {"4", true}}, false},
        });
    // skipped counts the two damaged blocks, one per note.
    EXPECT_EQ(set.skipped, 2);
    EXPECT_EQ(set.notes, (std::vector<InterchangeNote>{
                             {MessageId::ImportNoAnswerLine, {"22"}},
                             {MessageId::ImportUnknownAnswer, {"31", "D"}},
                         }));
}

TEST(AikenReader, CarriageReturnsAndByteOrderMarkAndCodePageFallback) {
    // "Вопрос" in CP1251, which is not UTF-8: the file is read in the exam's code page.
    const std::string cp1251 = "\xC2\xEE\xEF\xF0\xEE\xF1?\r\nA) \xE4\xE0\r\nB) \xED\xE5\xF2\r\n"
                               "ANSWER: A\r\n";
    const QuestionSet fromCodePage = ReadAiken(InputAsUtf8(cp1251, TextCodec("CP1251")));
    ExpectQuestions(fromCodePage, {{"Вопрос?", {{"да", true}, {"нет", false}}, true}});
    // Bare carriage returns end the lines, the byte order mark must not reach the text "Q", and
    // the lower-case b in the ANSWER line still picks the second option.
    const QuestionSet withMark =
        ReadAiken(InputAsUtf8("\xEF\xBB\xBFQ\rA. x\rB. y\rANSWER: b\r", TextCodec()));
    ExpectQuestions(withMark, {{"Q", {{"x", false}, {"y", true}}, true}});
}

TEST(GiftReader, ReadsChoicesEscapesWeightsAndSkipsOtherTypesWithTheirLines) {
    // Kept in a named variable because SetOf returns a reference into it.
    const InterchangeReadResult result = ReadGift(InputAsUtf8(Sample("sample.gift"), TextCodec()));
    const QuestionSet& set = SetOf(result);
    ExpectQuestions(
        set,
        {
            {"How much is 2 + 2?", {{"four", true}, {"three", false}, {"five", false}}, true},
            {"Which sign is written { }, = or ~ in GIFT: a brace?",
             {{"the brace {", true}, {"the colon :", false}, {"the hash #", false}},
             true},
            {"Line one\nline two\nand a third source line",
             {{"wrong", false}, {"right", true}},
             true},
            {"Which are prime?", {{"2", true}, {"3", true}, {"4", false}}, false},
            {"Paris is in France.", {{"True", true}, {"False", false}}, true},
            {"The _____ light means go.", {{"red", false}, {"green", true}, {"blue", false}}, true},
        });
    EXPECT_EQ(set.questions[0].title, "Sum");
    // Four questions of other types are skipped, each noted with its line and type name, in file
    // order.
    EXPECT_EQ(set.skipped, 4);
    EXPECT_EQ(set.notes, (std::vector<InterchangeNote>{
                             {MessageId::ImportTypeSkipped, {"23", "essay"}},
                             {MessageId::ImportTypeSkipped, {"25", "short answer"}},
                             {MessageId::ImportTypeSkipped, {"27", "matching"}},
                             {MessageId::ImportTypeSkipped, {"29", "numerical"}},
                         }));
}

// Any positive weight on a "~" answer makes a several-answers question, however many answers
// carry one; without one, a question with one "=" answer is a one-answer question.
TEST(GiftReader, APositiveWeightMakesASeveralAnswersQuestion) {
    // The third case makes two answers right with 50% each; in the fourth an "=" answer is right
    // while zero and negative weights on "~" answers stay wrong, so the question stays single.
    const struct {
        const char* text;
        Expected expected;
    } cases[] = {
        {"Q {~%100%right ~wrong ~also wrong}\n",
         {"Q", {{"right", true}, {"wrong", false}, {"also wrong", false}}, false}},
        {"Q {~%-100%wrong ~%100%right}\n", {"Q", {{"wrong", false}, {"right", true}}, false}},
        {"Q {~%50%a ~%50%b ~c}\n", {"Q", {{"a", true}, {"b", true}, {"c", false}}, false}},
        {"Q {=right ~%0%wrong ~%-50%also wrong}\n",
         {"Q", {{"right", true}, {"wrong", false}, {"also wrong", false}}, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The temporary read result lives until the end of the full expression, so the set SetOf
        // returns is still valid while ExpectQuestions runs.
        ExpectQuestions(SetOf(ReadGift(c.text)), {c.expected});
    }
}

// A block never closed costs only its own question: it ends at the first blank line after its
// "{", is skipped with its line and the brace's, and the questions after it come in.
TEST(GiftReader, AnAnswerBlockNeverClosedSkipsOnlyItsQuestion) {
    // A note for an unclosed block gives the question's first line, then the line of its "{"; the
    // case with the brace on a later line shows them differ, 1 and 2.
    const auto unclosed = [](const char* line, const char* brace) {
        return InterchangeNote{MessageId::ImportUnclosedBrace, {line, brace}};
    };
    // The blank-line case shows that a blank line inside a block closed later ends nothing, and
    // the escaped-brace case shows that "\{" stays in the text without opening a block.
    const struct {
        const char* name;
        const char* text;
        std::vector<std::string> texts;
        std::vector<InterchangeNote> notes;
    } cases[] = {
        {"at the end",
         "::A:: fine {=a ~b}\n\n::B:: open {=a\n~b\n",
         {"fine"},
         {unclosed("3", "3")}},
        {"opened twice on its line", "Q {=a ~b {=c}\n", {}, {unclosed("1", "1")}},
        {"before others",
         "::A:: one {=a\n~b\n\n::B:: two {=c ~d}\n\n::C:: three {=e ~f}\n",
         {"two", "three"},
         {unclosed("1", "1")}},
        {"brace on a later line",
         "::A:: one\n{=a\n~b\n\n::B:: two {=c ~d}\n",
         {"two"},
         {unclosed("1", "2")}},
        {"a description after it",
         "::A:: one {=a\n~b\n\n::B:: just words\n\n::C:: three {=e ~f}\n",
         {"three"},
         {unclosed("1", "1"), {MessageId::ImportTypeSkipped, {"4", "description"}}}},
        {"no brace after it",
         "::A:: one {=a\n\n::B:: words only\n",
         {},
         {unclosed("1", "1"), {MessageId::ImportTypeSkipped, {"3", "description"}}}},
        {"no brace after it before the next block",
         "::A:: one {=a\n\n::B:: words only\n\n::C:: two {=c ~d}\n",
         {"two"},
         {unclosed("1", "1"), {MessageId::ImportTypeSkipped, {"3", "description"}}}},
        {"no blank line before the next",
         "::A:: one {=a\n::B:: two {=c ~d}\n\nQ {=e ~f}\n",
         {"Q"},
         {unclosed("1", "1")}},
        {"a blank line inside a closed block", "Q {\n=a\n\n~b\n}\n\nR {=c ~d}\n", {"Q", "R"}, {}},
        {"an escaped brace", "Q \\{ {=a ~b}\n", {"Q {"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const InterchangeReadResult result = ReadGift(c.text);
        const QuestionSet& set = SetOf(result);
        std::vector<std::string> texts;
        for (const ForeignQuestion& q : set.questions)
            texts.push_back(q.text);
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(set.notes, c.notes);
        // Each case has exactly one note per skipped question, so skipped must equal the note
        // count.
        EXPECT_EQ(set.skipped, static_cast<int>(c.notes.size()));
    }
}

TEST(MoodleXmlReader, ReadsHtmlEntitiesCdataPicturesAndSkipsOtherTypes) {
    const InterchangeReadResult result = ReadMoodleXml(Sample("sample.xml"));
    const QuestionSet& set = SetOf(result);
    ExpectQuestions(
        set, {
                 {"Which city is the capital of France?\nPick one\u00A0& only one.",
                  {{"Paris", true}, {"Lyon", false}, {"Nice & sunny", false}},
                  true},
                 {"Which colours does the picture show?\nTick all.",
                  {{"Red", true}, {"Blue", true}, {"Purple", false}},
                  false},
                 {"The Seine flows through Paris.", {{"True", true}, {"False", false}}, true},
             });
    EXPECT_EQ(set.questions[0].title, "Capitals");
    // The question is numbered by the XML line it starts on, 9, the same line the shuffle note
    // names.
    EXPECT_EQ(set.questions[0].line, 9);
    EXPECT_FALSE(set.questions[0].picture);
    ASSERT_TRUE(set.questions[1].picture);
    EXPECT_EQ(set.questions[1].picture->type, "png");
    EXPECT_EQ(set.questions[1].picture->bytes, Sample("three-by-two.png"));
    EXPECT_EQ(set.skipped, 2);
    EXPECT_EQ(set.notes, (std::vector<InterchangeNote>{
                             {MessageId::ImportTypeSkipped, {"52", "essay"}},
                             {MessageId::ImportTypeSkipped, {"66", "numerical"}},
                             {MessageId::ImportShuffleIgnored, {"9"}},
                         }));
}

TEST(MoodleXmlReader, RefusesDamagedAndHostileDocumentsWithTheLine) {
    std::string deep = "<quiz>";
    for (int i = 0; i < 100; ++i)
        deep += "<a>";
    const struct {
        std::string xml;
        MessageId id;
        int line;
    } cases[] = {
        {"<quiz>\n<question type=\"multichoice\">\n<name></question>\n</quiz>",
         MessageId::ImportXmlError, 3},
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [<!ENTITY a \"aaaaaaaa\"><!ENTITY b "
         "\"&a;&a;&a;&a;&a;\">]>\n<quiz>&b;</quiz>",
         MessageId::ImportXmlError, 2},
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE quiz SYSTEM \"file:///etc/passwd\">\n<quiz/>",
         MessageId::ImportXmlError, 2},
        {"<html>\n<body/></html>", MessageId::ImportNotQuiz, 1},
        {"", MessageId::ImportXmlError, 1},
        {deep, MessageId::ImportXmlError, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml.substr(0, 60));
        const InterchangeReadResult result = ReadMoodleXml(c.xml);
        const auto* error = std::get_if<InterchangeError>(&result);
        // Asserted rather than expected, since the checks below read through error.
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->id, c.id);
        EXPECT_EQ(error->line, c.line);
    }
}

TEST(MoodleXmlReader, SingleAnswerQuestionsTakeTheBestFractionAndBrokenPicturesAreNoted) {
    const std::string xml = R"(<quiz><question type="multichoice">
<questiontext format="plain_text"><text>Q &lt;1&gt;</text>
<file name="a.png" encoding="base64">!!not base64!!</file></questiontext>
<answer fraction="50"><text>half</text></answer>
<answer fraction="90"><text>most</text></answer>
<answer fraction="0"><text>none</text></answer>
</question></quiz>)";
    const InterchangeReadResult result = ReadMoodleXml(xml);
    const QuestionSet& set = SetOf(result);
    // In a single-answer question only the answer with the highest fraction, 90, is right; 50 is
    // positive but not the best, so half stays wrong.
    ExpectQuestions(set, {{"Q <1>", {{"half", false}, {"most", true}, {"none", false}}, true}});
    // The picture that is not base64 is noted with the question's line and the file name, and the
    // question is still read.
    EXPECT_EQ(set.notes, (std::vector<InterchangeNote>{
                             {MessageId::ImportPictureNotConverted, {"1", "a.png"}},
                         }));
}

// The extension decides first, even with bytes that fit no format and with the case of XML
// ignored; a .txt is judged by content, and with no extension a byte order mark and spaces before
// the XML declaration still give MoodleXml.
TEST(Interchange, GuessesTheFormatFromExtensionThenContent) {
    const struct {
        const char* path;
        const char* bytes;
        std::optional<InterchangeFormat> format;
    } cases[] = {
        {"bank.gift", "anything", InterchangeFormat::Gift},
        {"bank.XML", "", InterchangeFormat::MoodleXml},
        {"bank.txt", "Q\nA. a\nB. b\nANSWER: A\n", InterchangeFormat::Aiken},
        {"bank.txt", "::T:: Q {=a ~b}", InterchangeFormat::Gift},
        {"export", "\xEF\xBB\xBF  <?xml version=\"1.0\"?><quiz/>", InterchangeFormat::MoodleXml},
        {"notes.txt", "just some words", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Content that fits no format gives nullopt, not a default format.
        EXPECT_EQ(GuessFormat(c.path, c.bytes), c.format);
    }
    EXPECT_EQ(FormatFromName("moodle"), InterchangeFormat::MoodleXml);
    // Unknown format names give nullopt.
    EXPECT_EQ(FormatFromName("word"), std::nullopt);
}

TEST(Interchange, RefusesFilesAboveTheSizeLimitBeforeReading) {
    // One byte over the limit and all newlines, so the refusal cannot rest on the content; every
    // format must answer ImportTooLarge.
    const std::string huge(MaxInterchangeBytes + 1, '\n');
    for (const InterchangeFormat f :
         {InterchangeFormat::Aiken, InterchangeFormat::Gift, InterchangeFormat::MoodleXml}) {
        const InterchangeReadResult result = ReadQuestions(f, huge, TextCodec());
        const auto* error = std::get_if<InterchangeError>(&result);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->id, MessageId::ImportTooLarge);
    }
}

} // namespace
} // namespace kvalitor
