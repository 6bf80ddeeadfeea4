/*
 * Drives QuestionEditor, which loads the current question of an exam document for one pane view,
 * mirrors its texts and marks as rows, and writes row edits back to the question. Every test
 * builds an EditScene, which writes one question straight into a fresh document, clears the
 * modified flag and loads the editor, then compares the editor's rows with what the Answer records
 * store. The expectations fix which view may change what: the editing view changes texts, truth,
 * the several-answers switch and the picture; the exam view changes only the candidate's marks;
 * review and result change nothing. Changes stay in the editor as a dirty flag until Commit marks
 * the document modified.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/exam/QuestionEditor.h"
#include "core/model/ExamDocument.h"
#include "core/settings/SettingsBackend.h"
#include "core/settings/SettingsCache.h"
#include "fakes/FakeClock.h"
#include "fakes/TestSession.h"

using namespace kvalitor;

namespace {

using Texts = std::vector<std::string>;
using Marks = std::vector<bool>;

// A cleared document holding one question with these answers, shown by an editor in `view`.
struct EditScene {
    fakes::TestSession program;
    Session* session = program.session.get();
    ExamDocument* doc = &program.Doc();
    QuestionEditor editor;

    // Fields are written directly instead of through the Question setters; truth and marks shorter
    // than the answers leave the remaining answers false. The modified flag is cleared last so a
    // test can tell whether Commit set it, and Load must return the question just added at index
    // 0.
    EditScene(const Texts& answers, const Marks& truth, PaneView view, bool single = true,
              const Marks& marks = {}) {
        Question& q = *doc->AddQuestion();
        q.SetText("Q");
        for (std::size_t k = 0; k < answers.size(); ++k) {
            q.AddAnswer();
            q.answers[k].text = answers[k];
            q.answers[k].isTrue = k < truth.size() && truth[k] ? 1 : 0;
            q.answers[k].marked = k < marks.size() && marks[k] ? 1 : 0;
        }
        q.SetSingleAnswer(single ? 1 : 0);
        doc->currentQuestion = 0;
        doc->SetModifiedFlag(false);
        EXPECT_EQ(editor.Load(*doc, view), &q);
    }
    // Re-read through the document each time, so Stored* helpers see what the question holds, not
    // the editor's rows.
    Question& q() { return *doc->GetQuestion(0); }
    Texts StoredTexts() {
        Texts texts;
        for (const Answer& a : q().answers)
            texts.emplace_back(a.text);
        return texts;
    }
    Marks StoredTruth() {
        Marks truth;
        for (const Answer& a : q().answers)
            truth.push_back(a.isTrue != 0);
        return truth;
    }
    Marks StoredMarks() {
        Marks marks;
        for (const Answer& a : q().answers)
            marks.push_back(a.marked != 0);
        return marks;
    }
    // Row* helpers read the editor and Stored* helpers read the question; comparing the two shows
    // whether an edit reached both.
    Texts RowTexts() const {
        Texts texts;
        for (int k = 0; k < editor.RowCount(); ++k)
            texts.push_back(editor.RowText(k));
        return texts;
    }
    Marks RowMarks() const {
        Marks marks;
        for (int k = 0; k < editor.RowCount(); ++k)
            marks.push_back(editor.RowMark(k));
        return marks;
    }
};

} // namespace

// Editing shows the truth as the row marks ({true, false}); the exam and review views show the
// candidate's marks ({false, true}); loading alone leaves the editor clean.
TEST(QuestionEditor, ShowsTruthWhileEditingAndTheCandidatesMarksInTheExamViews) {
    struct Case {
        PaneView view;
        Marks rowMarks;
    };
    for (const Case& c :
         {Case{PaneView::Editing, {true, false}}, Case{PaneView::Exam, {false, true}},
          Case{PaneView::Review, {false, true}}}) {
        EditScene s({"a", "b"}, {true, false}, c.view, false, {false, true});
        EXPECT_EQ(s.editor.Text(), "Q");
        EXPECT_TRUE(s.editor.SeveralTrue());
        EXPECT_EQ(s.RowTexts(), (Texts{"a", "b"}));
        EXPECT_EQ(s.RowMarks(), c.rowMarks);
        EXPECT_FALSE(s.editor.HasPicture());
        EXPECT_FALSE(s.editor.IsDirty());
    }
    // The result view and an index out of range show nothing.
    EditScene s({"a"}, {true}, PaneView::Editing);
    // Loading for the result view gives null and empties the rows.
    EXPECT_EQ(s.editor.Load(*s.doc, PaneView::Result), nullptr);
    EXPECT_EQ(s.editor.RowCount(), 0);
    // Index 4 lies past the single question, so nothing loads; with nothing loaded AddAnswer
    // refuses with -1 and the count stays 1.
    s.doc->currentQuestion = 4;
    EXPECT_EQ(s.editor.Load(*s.doc, PaneView::Exam), nullptr);
    EXPECT_EQ(s.editor.AddAnswer(), -1);
    EXPECT_EQ(s.doc->GetQuestionCount(), 1);
}

// destroyed is the row that disappears, in every case here the old last row, and refilled is the
// row that now holds the moved answer, -1 when nothing moved. Traced on A,B,C,D deleting 1: D
// moves into slot 1 with its true mark and row 3 goes, giving A,D,C and {3, 1}. Deleting the last
// or only answer moves nothing; an index out of range gives {-1, -1} and leaves the editor clean.
TEST(QuestionEditor, DeletingMovesTheLastAnswerIntoTheGapAndKeepsTheOthersInPlace) {
    struct Case {
        const char* name;
        Texts answers;
        Marks truth;
        int k;
        RowDeletion plan;
        Texts left;
        Marks truthLeft;
    };
    const Case cases[] = {
        {"B of A,B,C,D",
         {"A", "B", "C", "D"},
         {false, false, false, true},
         1,
         {3, 1},
         {"A", "D", "C"},
         {false, true, false}},
        {"B of A..E",
         {"A", "B", "C", "D", "E"},
         {false, true, false, false, false},
         1,
         {4, 1},
         {"A", "E", "C", "D"},
         {false, false, false, false}},
        {"first of three",
         {"A", "B", "C"},
         {true, false, false},
         0,
         {2, 0},
         {"C", "B"},
         {false, false}},
        {"the last", {"A", "B", "C"}, {false, false, true}, 2, {2, -1}, {"A", "B"}, {false, false}},
        {"the only one", {"A"}, {true}, 0, {0, -1}, {}, {}},
        {"past the end", {"A", "B"}, {true, false}, 2, {-1, -1}, {"A", "B"}, {true, false}},
        {"before the start", {"A", "B"}, {true, false}, -1, {-1, -1}, {"A", "B"}, {true, false}},
        // An answer read with an empty text moves like any other: no text is doubled.
        {"empty text moves",
         {"", "B", "C"},
         {false, false, false},
         1,
         {2, 1},
         {"", "C"},
         {false, false}},
        {"into an empty text",
         {"A", "", "C"},
         {false, false, false},
         0,
         {2, 0},
         {"C", ""},
         {false, false}},
    };
    // After each deletion the rows must match the stored answers, and the editor is dirty exactly
    // when a row was destroyed.
    for (const Case& c : cases) {
        EditScene s(c.answers, c.truth, PaneView::Editing);
        const RowDeletion plan = s.editor.DeleteAnswer(c.k);
        EXPECT_EQ(plan.destroyed, c.plan.destroyed) << c.name;
        EXPECT_EQ(plan.refilled, c.plan.refilled) << c.name;
        EXPECT_EQ(s.StoredTexts(), c.left) << c.name;
        EXPECT_EQ(s.StoredTruth(), c.truthLeft) << c.name;
        EXPECT_EQ(s.RowTexts(), c.left) << c.name;
        EXPECT_EQ(s.editor.IsDirty(), plan.destroyed >= 0) << c.name;
    }
    // The candidate deletes nothing.
    EditScene s({"A", "B"}, {true, false}, PaneView::Exam);
    // The exam view refuses deletion outright: destroyed is -1 and the stored texts stay as they
    // were.
    EXPECT_EQ(s.editor.DeleteAnswer(0).destroyed, -1);
    EXPECT_EQ(s.StoredTexts(), (Texts{"A", "B"}));
}

// With one true answer a click chooses that answer and clears the others, and clicking the chosen
// one keeps it yet still counts as taken; with several allowed a click flips only that mark. The
// review view and index 3 of three answers take no click.
TEST(QuestionEditor, AMarkClickFlipsWithSeveralAndChoosesTheOnlyOneWithOne) {
    struct Case {
        const char* name;
        PaneView view;
        bool single;
        Marks before;
        int k;
        bool taken;
        Marks after;
    };
    const Case cases[] = {
        {"one true: another",
         PaneView::Editing,
         true,
         {true, false, false},
         2,
         true,
         {false, false, true}},
        {"one true: the chosen one stays",
         PaneView::Editing,
         true,
         {false, true, false},
         1,
         true,
         {false, true, false}},
        {"several: sets",
         PaneView::Editing,
         false,
         {true, false, false},
         2,
         true,
         {true, false, true}},
        {"several: clears",
         PaneView::Editing,
         false,
         {true, false, true},
         0,
         true,
         {false, false, true}},
        {"exam, one answer",
         PaneView::Exam,
         true,
         {true, false, false},
         1,
         true,
         {false, true, false}},
        {"exam, several",
         PaneView::Exam,
         false,
         {true, false, false},
         1,
         true,
         {true, true, false}},
        {"review takes no click",
         PaneView::Review,
         true,
         {true, false, false},
         1,
         false,
         {true, false, false}},
        {"out of range",
         PaneView::Editing,
         true,
         {true, false, false},
         3,
         false,
         {true, false, false}},
    };
    // In the editing view `before` is the stored truth; in the exam views the truth is fixed at
    // {true, true, false} and `before` becomes the candidate's marks, so each case checks the
    // field its view edits.
    for (const Case& c : cases) {
        const bool editing = c.view == PaneView::Editing;
        EditScene s({"a", "b", "c"}, editing ? c.before : Marks{true, true, false}, c.view,
                    c.single, editing ? Marks{} : c.before);
        EXPECT_EQ(s.editor.ToggleMark(c.k), c.taken) << c.name;
        EXPECT_EQ(s.RowMarks(), c.after) << c.name;
        EXPECT_EQ(s.editor.IsDirty(), c.taken) << c.name;
        if (editing) {
            EXPECT_EQ(s.StoredTruth(), c.after) << c.name;
            // A change of truth by the examiner does not make the question answered.
            EXPECT_FALSE(s.q().IsAnswered()) << c.name;
        } else {
            // The truth is the examiner's; a mark given makes the question answered.
            EXPECT_EQ(s.StoredTruth(), (Marks{true, true, false})) << c.name;
            EXPECT_EQ(s.StoredMarks(), c.after) << c.name;
            EXPECT_EQ(s.q().IsAnswered(), c.taken) << c.name;
        }
    }
}

// Switching sets the single-answer flag to the opposite and clears every true mark; it reports a
// change even when the question already had the setting asked for (several false on a single
// question) and when there are no answers at all.
TEST(QuestionEditor, TheSwitchClearsEveryMarkAndChangesTheQuestionEvenWithoutAnswers) {
    struct Case {
        Texts answers;
        bool several;
    };
    for (const Case& c : {Case{{"a", "b"}, true}, Case{{"a", "b"}, false}, Case{{}, true}}) {
        // The two truth entries only reach answers that exist, so the case without answers stores
        // none.
        EditScene s(c.answers, {true, true}, PaneView::Editing, !c.several);
        EXPECT_TRUE(s.editor.SetSeveralTrue(c.several));
        EXPECT_EQ(s.editor.SeveralTrue(), c.several);
        EXPECT_EQ(s.q().IsSingleAnswer(), !c.several);
        EXPECT_EQ(s.StoredTruth(), Marks(c.answers.size(), false));
        EXPECT_TRUE(s.editor.IsDirty());
    }
    // The exam view refuses the switch and keeps both the flag and the truth.
    EditScene s({"a"}, {true}, PaneView::Exam);
    EXPECT_FALSE(s.editor.SetSeveralTrue(true));
    EXPECT_TRUE(s.q().IsSingleAnswer());
    EXPECT_EQ(s.StoredTruth(), Marks{true});
}

TEST(QuestionEditor, TextsAreEditedFromEmptyWhileTheyReadTheDefault) {
    EditScene s({"a"}, {true}, PaneView::Editing);
    // A new answer is stored with Answer::DefaultText and no true mark, and its index, 1, is
    // returned.
    EXPECT_EQ(s.editor.AddAnswer(), 1);
    EXPECT_EQ(s.RowTexts(), (Texts{"a", Answer::DefaultText}));
    EXPECT_EQ(s.RowMarks(), (Marks{true, false}));
    EXPECT_TRUE(s.editor.IsDirty());
    // TextToEdit hands out an empty string for the default text so typing starts from nothing, and
    // the stored text otherwise.
    EXPECT_EQ(s.editor.TextToEdit(1), "");
    EXPECT_EQ(s.editor.TextToEdit(0), "a");
    EXPECT_EQ(s.editor.TextToEdit(QuestionEditor::QuestionText), "Q");
    EXPECT_EQ(QuestionEditor::TextToEditFrom(Answer::DefaultText), "");

    struct Case {
        int which;
        std::string text;
        bool changed;
    };
    // The cases run in order on one editor: the first sets the question text, the repeat and the
    // empty text change nothing, then answer 1 becomes "b", while an empty text, the unchanged "a"
    // and index 5 are refused.
    for (const Case& c : {Case{QuestionEditor::QuestionText, "What?", true},
                          Case{QuestionEditor::QuestionText, "What?", false},
                          Case{QuestionEditor::QuestionText, "", false}, Case{1, "b", true},
                          Case{1, "", false}, Case{0, "a", false}, Case{5, "x", false}}) {
        // Committing first clears the dirty flag, so each check sees only that case's change.
        s.editor.Commit();
        EXPECT_EQ(s.editor.SetText(c.which, c.text), c.changed) << c.which << c.text;
        EXPECT_EQ(s.editor.IsDirty(), c.changed) << c.which << c.text;
    }
    EXPECT_EQ(s.q().GetText(), "What?");
    EXPECT_EQ(s.StoredTexts(), (Texts{"a", "b"}));

    // The candidate edits no text.
    EditScene exam({"a"}, {true}, PaneView::Exam);
    // The exam view reports that it edits no texts and refuses SetText.
    EXPECT_FALSE(exam.editor.EditsTexts());
    EXPECT_FALSE(exam.editor.SetText(0, "x"));
    EXPECT_EQ(exam.StoredTexts(), Texts{"a"});
}

// Each scene loads for editing, then reloads for the case's view. A mark click dirties the editor;
// Commit then sets the document's modified flag and clears dirty. If the question was deleted from
// the session before committing, Commit fails and the editor stays dirty; the result view loads
// nothing, so there is nothing to commit. A second Commit fails in every case.
TEST(QuestionEditor, CommitMarksTheDocumentModifiedOnceItChanged) {
    struct Case {
        const char* name;
        PaneView view;
        bool click;
        int currentAtCommit;
        bool committed;
        bool dirtyAfter;
    };
    const Case cases[] = {
        {"editing, changed", PaneView::Editing, true, 0, true, false},
        {"exam, changed", PaneView::Exam, true, 0, true, false},
        {"unchanged", PaneView::Editing, false, 0, false, false},
        {"question gone", PaneView::Editing, true, -1, false, true},
        {"result view", PaneView::Result, false, 0, false, false},
    };
    for (const Case& c : cases) {
        EditScene s({"a", "b"}, {true, false}, PaneView::Editing);
        s.editor.Load(*s.doc, c.view);
        if (c.click)
            s.editor.ToggleMark(1);
        if (c.currentAtCommit < 0)
            s.session->DeleteContents();
        EXPECT_EQ(s.editor.Commit(), c.committed) << c.name;
        EXPECT_EQ(s.doc->IsModified(), c.committed) << c.name;
        EXPECT_EQ(s.editor.IsDirty(), c.dirtyAfter) << c.name;
        EXPECT_FALSE(s.editor.Commit()) << c.name;
    }
}

TEST(QuestionEditor, PictureIsEditedInTheEditingViewOnly) {
    EditScene s({"a"}, {true}, PaneView::Editing);
    // PictureToEdit points at the stored question's own picture, and PictureChanged marks the
    // editor dirty.
    ASSERT_EQ(s.editor.PictureToEdit(), &s.q().picture);
    s.editor.PictureChanged();
    EXPECT_TRUE(s.editor.IsDirty());
    // Unload drops the question and its dirty state, after which AddAnswer refuses; the exam view
    // offers no picture.
    s.editor.Unload();
    EXPECT_EQ(s.editor.PictureToEdit(), nullptr);
    EXPECT_FALSE(s.editor.IsDirty());
    EXPECT_EQ(s.editor.AddAnswer(), -1);
    s.editor.Load(*s.doc, PaneView::Exam);
    EXPECT_EQ(s.editor.PictureToEdit(), nullptr);
}
