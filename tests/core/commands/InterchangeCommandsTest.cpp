// File → Import… and File → Export: where the questions go, what the user is told.
#include <gtest/gtest.h>

#include "core/commands/InterchangeCommands.h"
#include "core/exam/AttemptState.h"
#include "fakes/Files.h"
#include "fakes/TestSession.h"

namespace kvalitor {
namespace {

const char* const Gift = "::A:: One? {=yes ~no}\n\n::B:: Two? {=yes ~no}\n\n::C:: Say {}\n";

// Builds a scripted file-dialog answer of the full path and its file name; every choice in this
// file uses 1 as the third field.
FileChoice Choice(const std::string& path) {
    return {path, std::filesystem::path(path).filename().string(), 1};
}

TEST(ImportCommand, AppendsToTheExamBeingEditedAndShowsTheSummary) {
    fakes::TestSession t;
    // The one question already there means imported questions land at indices 1 and 2, and the
    // current question moves to 1, the first one imported.
    t.Doc().AddQuestion();
    state::BeginModify(t.Doc());
    const std::string path = t.dir / "bank.gift";
    fakes::WriteBytes(path, Gift);
    t.shell.fileChoices.push_back(Choice(path));

    ImportQuestions(*t.session, {});

    ASSERT_EQ(t.Doc().GetQuestionCount(), 3);
    EXPECT_EQ(t.Doc().GetQuestion(1)->text, "One?");
    EXPECT_EQ(t.Doc().currentQuestion, 1);
    EXPECT_TRUE(t.Doc().IsModified());
    ASSERT_EQ(t.shell.summaries.size(), 1u);
    EXPECT_EQ(t.shell.summaries[0].imported, 2);
    EXPECT_EQ(t.shell.summaries[0].skipped, 1);
    // The skipped essay is reported as a note giving its line and type, not as a message box.
    EXPECT_EQ(t.shell.summaries[0].notes,
              (std::vector<MessageNote>{{MessageId::ImportTypeSkipped, {"5", "essay"}}}));
}

TEST(ImportCommand, OutsideEditingMakesANewExamOpenForEditing) {
    fakes::TestSession t;
    const std::string path = t.dir / "bank.gift";
    fakes::WriteBytes(path, Gift);
    t.shell.fileChoices.push_back(Choice(path));

    ImportQuestions(*t.session, {});

    // With no BeginModify first, the import itself puts the document into Modify, holding only the
    // two imported questions.
    EXPECT_EQ(t.Doc().mode, DocumentMode::Modify);
    EXPECT_EQ(t.Doc().GetQuestionCount(), 2);
    EXPECT_EQ(t.shell.summaries.size(), 1u);
}

// A block never closed skips its question only; a question without a right answer comes in and
// is named by its line and its place in the exam being edited.
TEST(ImportCommand, TheSummaryNamesWhatWasSkippedAndWhatLacksARightAnswer) {
    fakes::TestSession t;
    t.Doc().AddQuestion();
    state::BeginModify(t.Doc());
    const std::string path = t.dir / "bank.gift";
    fakes::WriteBytes(path, "::A:: One? {=yes\n\n::B:: Two? {=yes ~no}\n\n"
                            "::C:: Vegetable? {~Carrot ~Potato}\n");
    t.shell.fileChoices.push_back(Choice(path));

    ImportQuestions(*t.session, {});

    ASSERT_EQ(t.Doc().GetQuestionCount(), 3);
    EXPECT_EQ(t.Doc().GetQuestion(1)->text, "Two?");
    EXPECT_EQ(t.Doc().GetQuestion(2)->text, "Vegetable?");
    ASSERT_EQ(t.shell.summaries.size(), 1u);
    EXPECT_EQ(t.shell.summaries[0].imported, 2);
    EXPECT_EQ(t.shell.summaries[0].skipped, 1);
    EXPECT_EQ(t.shell.summaries[0].notes,
              (std::vector<MessageNote>{{MessageId::ImportUnclosedBrace, {"1", "1"}},
                                        {MessageId::ImportNoRightAnswer, {"5", "3"}}}));
    // Both problems go to the summary's notes; no message box is shown.
    EXPECT_TRUE(t.shell.messages.empty());
}

TEST(ImportCommand, AnUnreadableFileChangesNothingAndSaysWhereItStopped) {
    fakes::TestSession t;
    t.Doc().AddQuestion();
    state::BeginModify(t.Doc());
    const std::string words = t.dir / "words.txt";
    fakes::WriteBytes(words, "nothing to see");
    // A file in no known format and a missing file each end in one message and no summary, and the
    // exam keeps its one question.
    const struct {
        std::string path;
        MessageId id;
        MessageArgs args;
    } cases[] = {
        {words, MessageId::UnexpectedFormat, {}},
        {t.dir / "missing.gift", MessageId::FileNotFoundNamed, {t.dir / "missing.gift"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        t.shell.messages.clear();
        t.shell.fileChoices.push_back(Choice(c.path));
        ImportQuestions(*t.session, {});
        ASSERT_EQ(t.shell.messages.size(), 1u);
        EXPECT_EQ(t.shell.messages[0].id, c.id);
        EXPECT_EQ(t.shell.messages[0].args, c.args);
    }
    EXPECT_EQ(t.Doc().GetQuestionCount(), 1);
    EXPECT_TRUE(t.shell.summaries.empty());
}

TEST(ExportCommand, WritesTheChosenFormatAndNotesWhatItLeftOut) {
    fakes::TestSession t;
    const std::string path = t.dir / "bank.gift";
    fakes::WriteBytes(path, Gift);
    t.shell.fileChoices.push_back(Choice(path));
    // The three-question bank is imported into a fresh session first, so the exam to export holds
    // A and B.
    ImportQuestions(*t.session, {});

    const std::string out = t.dir / "out.txt";
    t.shell.fileChoices.push_back(Choice(out));
    // Aiken output gives each question with lettered answers and an ANSWER line; the dialog is
    // asked to save with "txt" as its default extension.
    EXPECT_TRUE(ExportQuestions(*t.session, InterchangeFormat::Aiken, {}));
    EXPECT_EQ(t.shell.fileRequests.back().defaultExt, "txt");
    EXPECT_TRUE(t.shell.fileRequests.back().saving);
    EXPECT_EQ(fakes::ReadBytes(out),
              "One?\nA. yes\nB. no\nANSWER: A\n\nTwo?\nA. yes\nB. no\nANSWER: A\n\n");

    // A nullopt choice is a cancelled dialog: Export returns false and writes nothing.
    t.shell.fileChoices.push_back(std::nullopt);
    EXPECT_FALSE(ExportQuestions(*t.session, InterchangeFormat::Gift, {}));
}

} // namespace
} // namespace kvalitor
