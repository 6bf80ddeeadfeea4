// The pure exam file reader against a table of byte fixtures: each gives exactly the data it
// spells (every field compared) or exactly one typed error.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <sstream>
#include <variant>

#include "TestDibs.h"
#include "core/format/Scramble.h"
#include "core/model/Dib.h"
#include "core/model/ExamFile.h"
#include "core/text/TextCodec.h"
#include "fakes/TrickleSource.h"

using namespace kvalitor;

namespace {

using testdibs::Bytes;

// Items 1 to 10: id, name, max questions, the candidate, the count, auto-save, item 10.
// `name` is the name's whole field, length prefix included.
Bytes Head(int n, int item10, const std::string& name = "\x08Kvalitor") {
    Bytes b;
    // The default name field's prefix 8 is the length of "Kvalitor". Item 10 is the pass mark in
    // the old layout and the layout mark 101 in the new one.
    b.Text("ID-1").Raw(name).Int(12).Text("Ann").Text("Lee").Text("G1").Text("555");
    return b.Int(n).Int(20).Int(item10);
}

// Items 11 to 27 with values other than the defaults; `empty` leaves every text empty.
Bytes& Block(Bytes& b, bool empty = false) {
    // Every block text goes through t, so empty=true blanks only the texts. The block's ints are
    // written the same either way.
    auto t = [&](const char* v) -> Bytes& { return b.Scrambled(empty ? "" : v); };
    // The ints are the high, middle and low percents 90, 80 and 40, then the four signatures, then
    // levelsEvaluation 0.
    b.Int(90).Int(80).Int(40);
    t("A");
    t("B");
    t("C");
    t("D");
    b.Int(0);
    t("Org");
    t("mail");
    t("tel");
    t("street");
    t("Smith");
    // printReportAfterTesting 0, onlyForward 1, testingWithoutPassword 1.
    b.Int(0).Int(1).Int(1);
    for (int i = 0; i < 5; ++i)
        b.Int(77); // reserved, ignored
    return b;
}

// Items 28 to 33.
Bytes& Tail(Bytes& b) {
    // Items 28 to 33 are the time-out, the style name, the current question, the password, the
    // answered count and the elapsed minutes, matching Expected's 45, "Blue", 1, the same
    // password, 3 and 7.
    return b.Int(45).Text("Blue").Int(1).Text("\x9C\x9D").Int(3).Int(7);
}

// A question record up to its picture: two answers, the second true and marked.
Bytes& QuestionHead(Bytes& b, int number = 9, const std::string& text = "Q?") {
    // The fields are number, level, access, text, singleAnswer, remembered, answered and an answer
    // count of 2. Each answer is its text, isTrue and marked. The caller appends the picture tag
    // and any picture.
    b.Int(number).Int(11).Scrambled("Team").Scrambled(text).Int(0).Int(1).Int(1).Int(2);
    b.Scrambled("").Int(0).Int(0);
    return b.Scrambled("yes").Int(1).Int(1);
}

// Every field of the data, spelled out, so that two results compare field by field.
std::string Spell(const ExamFileData& d) {
    std::ostringstream o;
    // The three flags are printed without separators between them. A picture is compared only by
    // width, height, bit count and DIB length, not by its pixel bytes.
    o << d.examId << '|' << d.examName << '|' << d.maxQuestions << '|' << d.firstName << '|'
      << d.lastName << '|' << d.group << '|' << d.phone << '|' << d.autoSaveMinutes << '|'
      << d.successPercent << '|' << d.highPercent << '|' << d.middlePercent << '|' << d.lowPercent
      << '|' << d.highSignature << '|' << d.middleSignature << '|' << d.lowSignature << '|'
      << d.failureSignature << '|' << d.levelsEvaluation << '|' << d.organization << '|' << d.email
      << '|' << d.ownerPhone << '|' << d.address << '|' << d.examiner << '|'
      << d.printReportAfterTesting << d.onlyForward << d.testingWithoutPassword << '|'
      << d.timeOutMinutes << '|' << d.styleName << '|' << d.currentQuestion << '|' << d.examPassword
      << '|' << d.answeredCount << '|' << d.elapsedMinutes << "|dropped";
    for (std::size_t i : d.droppedPictures)
        o << ' ' << i;
    for (const auto& q : d.questions) {
        o << "\n  Q " << q->number << ' ' << q->level << ' ' << q->access << ' ' << q->text << ' '
          << q->singleAnswer << q->remembered << q->answered;
        for (const Answer& a : q->answers)
            o << " [" << a.text << ' ' << a.isTrue << a.marked << ']';
        o << " picture ";
        if (q->picture.HasDib())
            o << q->picture.width << 'x' << q->picture.height << 'x'
              << dib::BitCount(q->picture.Dib()) << ' ' << q->picture.Dib().size();
        else
            o << "none";
    }
    return o.str();
}

// The data of Head + Block + Tail, with `n` questions as QuestionHead spells them.
ExamFileData Expected(int n = 0) {
    // Fields not set here, such as examName and successPercent, are compared against
    // ExamFileData's own defaults, so a new-layout file must leave them untouched.
    ExamFileData d;
    d.examId = "ID-1";
    d.maxQuestions = 12;
    d.firstName = "Ann";
    d.lastName = "Lee";
    d.group = "G1";
    d.phone = "555";
    d.autoSaveMinutes = 20;
    d.highPercent = 90;
    d.middlePercent = 80;
    d.lowPercent = 40;
    d.highSignature = "A";
    d.middleSignature = "B";
    d.lowSignature = "C";
    d.failureSignature = "D";
    d.levelsEvaluation = 0;
    d.organization = "Org";
    d.email = "mail";
    d.ownerPhone = "tel";
    d.address = "street";
    d.examiner = "Smith";
    d.printReportAfterTesting = 0;
    d.onlyForward = 1;
    d.testingWithoutPassword = 1;
    d.timeOutMinutes = 45;
    d.styleName = "Blue";
    d.currentQuestion = 1;
    d.examPassword = "\x9C\x9D";
    d.answeredCount = 3;
    d.elapsedMinutes = 7;
    for (int i = 0; i < n; ++i) {
        Question& q = d.questions.emplace_back();
        q.number = 9;
        q.level = 11;
        q.access = "Team";
        q.text = "Q?";
        q.singleAnswer = 0;
        q.remembered = 1;
        q.answered = 1;
        q.answers.resize(2);
        q.answers[0].text = "";
        q.answers[1].text = "yes";
        q.answers[1].isTrue = 1;
        q.answers[1].marked = 1;
    }
    return d;
}

// The old layout: items 11 to 27 absent, their fields at the defaults.
ExamFileData ExpectedOld(int passMark) {
    // Only the block's fields fall back to the defaults. The Head and Tail values are still
    // expected, and item 10 becomes the success percent.
    ExamFileData d = Expected();
    const ExamFileData defaults;
    d.successPercent = passMark;
    d.highPercent = defaults.highPercent;
    d.middlePercent = defaults.middlePercent;
    d.lowPercent = defaults.lowPercent;
    d.highSignature = defaults.highSignature;
    d.middleSignature = defaults.middleSignature;
    d.lowSignature = defaults.lowSignature;
    d.failureSignature = defaults.failureSignature;
    d.levelsEvaluation = defaults.levelsEvaluation;
    d.organization = defaults.organization;
    d.email = defaults.email;
    d.ownerPhone = defaults.ownerPhone;
    d.address = defaults.address;
    d.examiner = defaults.examiner;
    d.printReportAfterTesting = defaults.printReportAfterTesting;
    d.onlyForward = defaults.onlyForward;
    d.testingWithoutPassword = defaults.testingWithoutPassword;
    return d;
}

std::string NewFile(int n, const std::function<void(Bytes&)>& questions = {}) {
    // Item 10 is 101, the new layout's mark. The callback appends the question records after the
    // tail.
    Bytes b = Head(n, 101);
    Block(b);
    Tail(b);
    if (questions)
        questions(b);
    return b.s;
}

struct Case {
    const char* name;
    std::string bytes;
    std::variant<ExamFileData, ExamFileError> expected;
};

// Each case is held through a shared_ptr. PrintTo below prints only its name.
std::vector<std::shared_ptr<Case>> Cases() {
    std::vector<std::shared_ptr<Case>> cases;
    auto add = [&](const char* name, std::string bytes,
                   std::variant<ExamFileData, ExamFileError> expected) {
        cases.push_back(std::make_shared<Case>(Case{name, std::move(bytes), std::move(expected)}));
    };
    // The 2 x 2 24-bit DIB has rows of 6 bytes padded to 8, hence 16 pixel bytes. The second DIB,
    // built with a negative dimension, is the picture the reader cannot use.
    const std::string dib2x2 = testdibs::InfoDib({2, 2, 24, 0, 0, 0}, "", std::string(16, '\x11'));
    const std::string negative = testdibs::InfoDib({1, -1, 24, 0, 0, 0}, "", std::string(4, 0));

    add("new layout, no questions", NewFile(0), Expected());
    add("new layout, a question without a picture",
        NewFile(1, [](Bytes& b) { QuestionHead(b).Int(0); }), Expected(1));
    {
        ExamFileData d = ExpectedOld(70);
        Bytes b = Head(0, 70);
        Tail(b);
        add("old layout: item 10 is the pass mark and nothing follows it", b.s, std::move(d));
    }
    {
        // Only the mark 101 itself tells the newer layout: a larger pass mark is still the older
        // one's.
        ExamFileData d = ExpectedOld(150);
        Bytes b = Head(0, 150);
        Tail(b);
        add("old layout: a pass mark above the layout mark", b.s, std::move(d));
    }
    {
        // Blank block texts fall back to the defaults, while the block's ints (90, 80, 40 and the
        // flags) still apply.
        ExamFileData d = Expected();
        const ExamFileData defaults;
        d.highSignature = defaults.highSignature;
        d.middleSignature = defaults.middleSignature;
        d.lowSignature = defaults.lowSignature;
        d.failureSignature = defaults.failureSignature;
        d.organization = defaults.organization;
        d.email = defaults.email;
        d.ownerPhone = defaults.ownerPhone;
        d.address = defaults.address;
        d.examiner = defaults.examiner;
        Bytes b = Head(0, 101);
        Block(b, true);
        Tail(b);
        add("empty block texts keep their defaults", b.s, std::move(d));
    }
    {
        ExamFileData d = Expected(1);
        d.questions[0]->text = Answer::DefaultText;
        add("an empty question text reads as the default text",
            NewFile(1, [](Bytes& b) { QuestionHead(b, 9, "").Int(0); }), std::move(d));
    }
    {
        ExamFileData d = Expected();
        d.examName = "\xC4\xE0"; // "Да" in Windows-1251
        Bytes b = Head(0, 101, std::string("\xFF\xFE\xFF\x02\x14\x04\x30\x04", 8));
        Block(b);
        Tail(b);
        add("a 16-bit text is converted to the code page", b.s, std::move(d));
    }
    {
        // A negative count is not an error. It reads as zero questions, and the rest of the file
        // reads as usual.
        Bytes b = Head(-3, 101);
        Block(b);
        Tail(b);
        add("a negative question count reads no questions", b.s, Expected());
    }
    add("picture tag 0 is no picture", NewFile(1, [](Bytes& b) { QuestionHead(b).Int(0); }),
        Expected(1));
    add("an unknown picture tag is no picture",
        NewFile(1, [](Bytes& b) { QuestionHead(b).Int(7); }), Expected(1));
    {
        ExamFileData d = Expected(1);
        // The block read is the file image's total size, zero-filled past the DIB.
        d.questions[0]->picture.TakeDib(dib2x2 + std::string(14, '\0'));
        d.questions[0]->picture.InitDibData();
        add("picture tag 2 is a bitmap file image",
            NewFile(1,
                    [&](Bytes& b) { QuestionHead(b).Int(2).Raw(testdibs::BmpFile(dib2x2, 54)); }),
            std::move(d));
    }
    {
        // An 8 x 2 monochrome device bitmap becomes a 1-bit DIB: header, two colours, two rows.
        ExamFileData d = Expected(1);
        // The values match the six fields written into the file record below, followed by the 8
        // pixel bytes, 4 per row.
        auto made = Picture::DibFromBitmap(
            {8, 2, 4, 1, 1, 0, std::string("\xF0\x00\x00\x00\x0F\x00\x00\x00", 8)});
        d.questions[0]->picture.TakeDib(made);
        d.questions[0]->picture.InitDibData();
        add("picture tag 1 is a device bitmap of older files",
            NewFile(1,
                    [](Bytes& b) {
                        QuestionHead(b).Int(1).Int(8).Int(2).Int(4).Word(1).Word(1).Int(0);
                        b.Raw(std::string("\xF0\x00\x00\x00\x0F\x00\x00\x00", 8));
                    }),
            std::move(d));
    }
    {
        ExamFileData d = Expected(2);
        // The failed picture belongs to question index 0. It is listed in droppedPictures, and the
        // second question still reads in full.
        d.droppedPictures = {0};
        add("an unusable picture is dropped, noted, and the read goes on",
            NewFile(2,
                    [&](Bytes& b) {
                        QuestionHead(b).Int(2).Raw(testdibs::BmpFile(negative, 54));
                        QuestionHead(b).Int(0);
                    }),
            std::move(d));
    }

    // Running out of bytes anywhere gives ShortData, whether in the head, the block or the last
    // int.
    add("no bytes", "", ExamFileError::ShortData);
    add("ends inside the head", NewFile(0).substr(0, 20), ExamFileError::ShortData);
    add("ends inside the block", NewFile(0).substr(0, 60), ExamFileError::ShortData);
    add("ends before the last int", NewFile(0).substr(0, NewFile(0).size() - 1),
        ExamFileError::ShortData);
    // The head promises two questions, but only one record follows.
    add("a question missing", NewFile(2, [](Bytes& b) { QuestionHead(b).Int(0); }),
        ExamFileError::ShortData);
    {
        // A count of 1000 with no bytes after the tail gives BadCount, not ShortData: the count is
        // judged against what is left before any question is read.
        Bytes b = Head(1000, 101);
        Block(b);
        Tail(b);
        add("a question count the bytes cannot hold", b.s, ExamFileError::BadCount);
    }
    add("an answer count the bytes cannot hold",
        NewFile(1,
                [](Bytes& b) {
                    // A hand-written question record whose answer count is 1,000,000, far more
                    // than the remaining bytes can hold.
                    b.Int(0).Int(5).Scrambled("P").Scrambled("Q").Int(1).Int(0).Int(0);
                    b.Int(1'000'000).Int(0);
                }),
        ExamFileError::BadCount);
    add("picture tag 2 without \"BM\"",
        NewFile(1,
                [](Bytes& b) {
                    QuestionHead(b).Int(2).Raw(std::string("XX") + std::string(12, '\0'));
                }),
        ExamFileError::BadPicture);
    add("picture tag 2 whose size is below its header",
        NewFile(1,
                [](Bytes& b) {
                    // The file image's size field says 5, smaller than its own header.
                    QuestionHead(b).Int(2).Raw(std::string("BM\x05\0\0\0", 6) +
                                               std::string(8, '\0'));
                }),
        ExamFileError::BadPicture);
    add("picture tag 2 larger than the bytes",
        NewFile(1,
                [&](Bytes& b) {
                    // A file image cut to 40 bytes is short data, not a bad picture.
                    QuestionHead(b).Int(2).Raw(testdibs::BmpFile(dib2x2, 54).substr(0, 40));
                }),
        ExamFileError::ShortData);
    add("picture tag 1 with pixel rows the bytes cannot hold",
        NewFile(1,
                [](Bytes& b) {
                    // 4000 rows of 500 bytes are claimed, but no pixel bytes follow, which gives
                    // ShortData rather than BadCount.
                    QuestionHead(b).Int(1).Int(4000).Int(4000).Int(500).Word(1).Word(1).Int(0);
                }),
        ExamFileError::ShortData);
    add("a 16-bit text longer than the bytes",
        Bytes().Text("x").Raw(std::string("\xFF\xFE\xFF\x40\x41\x00", 6)).s,
        ExamFileError::ShortData);
    return cases;
}

// Without this, gtest would print the shared_ptr rather than the case's name.
void PrintTo(const std::shared_ptr<Case>& c, std::ostream* os) {
    *os << c->name;
}

class ExamFileRead : public ::testing::TestWithParam<std::shared_ptr<Case>> {};

void ExpectResult(const Case& c, const ExamFile::ReadResult& got) {
    if (const auto* want = std::get_if<ExamFileError>(&c.expected)) {
        const auto* error = std::get_if<ExamFileError>(&got);
        // When an error was expected but data came back, the spelled data is printed to show what
        // was read instead.
        ASSERT_NE(error, nullptr) << Spell(std::get<ExamFileData>(got));
        EXPECT_EQ(*error, *want);
        return;
    }
    const auto* data = std::get_if<ExamFileData>(&got);
    ASSERT_NE(data, nullptr) << "error " << static_cast<int>(std::get<ExamFileError>(got));
    // Comparing the spelled strings checks every field at once and shows the first difference in
    // the failure output.
    EXPECT_EQ(Spell(*data), Spell(std::get<ExamFileData>(c.expected)));
}

TEST_P(ExamFileRead, GivesExactlyTheDataOrTheError) {
    const Case& c = *GetParam();
    // The CP1251 codec converts the 16-bit exam name case into single-byte text.
    const TextCodec codec("CP1251");
    ExpectResult(c, ExamFile::Read(c.bytes, &codec));
    // A file is read in pieces: however they fall, the result is the same.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}}) {
        SCOPED_TRACE(piece);
        fakes::TrickleSource source(c.bytes, piece);
        // One-byte and seven-byte pieces split ints and texts at every kind of boundary. The
        // expected total size is passed with the source.
        ExpectResult(c, ExamFile::Read(source, c.bytes.size(), &codec));
    }
}

TEST(ExamFileReadFromASource, AFailedReadIsNotAFormatError) {
    const std::string bytes = NewFile(1, [](Bytes& b) { QuestionHead(b).Int(0); });
    // The source stops delivering at half the bytes, and the reader must report ReadFailed, not
    // ShortData.
    fakes::TrickleSource source(bytes, 64, bytes.size() / 2);
    const ExamFile::ReadResult got = ExamFile::Read(source, bytes.size());
    ASSERT_TRUE(std::holds_alternative<ExamFileError>(got));
    EXPECT_EQ(std::get<ExamFileError>(got), ExamFileError::ReadFailed);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ExamFileRead, ::testing::ValuesIn(Cases()), [](const auto& row) {
    std::string n;
    for (char ch : std::string(row.param->name))
        n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

// Whatever the reader gives back, the writer turns into the same bytes (the layout it came in,
// numbers rewritten as indexes).
TEST(ExamFileWrite, WritesBackTheBytesItRead) {
    for (const std::string& bytes :
         {NewFile(0), NewFile(1, [](Bytes& b) { QuestionHead(b, 0).Int(0); })}) {
        ExamFile::ReadResult got = ExamFile::Read(bytes);
        ASSERT_TRUE(std::holds_alternative<ExamFileData>(got));
        std::string expected = bytes;
        // The reserved ints are written as 0.
        const std::size_t reservedAt = bytes.find(std::string(1, '\x4D') + '\0' + '\0' + '\0');
        ASSERT_NE(reservedAt, std::string::npos);
        expected.replace(reservedAt, 20, std::string(20, '\0'));
        EXPECT_EQ(ExamFile::Write(std::get<ExamFileData>(got)), expected);
        std::string pieces;
        // The sink gets the output in pieces and returns true to let writing go on. Joined, the
        // pieces must equal the one-shot result.
        EXPECT_TRUE(ExamFile::Write(std::get<ExamFileData>(got), [&](std::string_view piece) {
            pieces.append(piece);
            return true;
        }));
        EXPECT_EQ(pieces, expected);
    }
}

} // namespace
