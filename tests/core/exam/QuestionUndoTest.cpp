/*
 * Checks the undo history of question edits: each change the examiner makes through QuestionEditor
 * or NavigationController is reported once as a QuestionEdit, and UndoQuestionEdit and
 * RedoQuestionEdit replay it on the document. UndoScene builds three questions of three answers
 * each, starts modify mode and collects reported edits in a vector; Shape captures what the
 * examiner sees of a question, so whole exams can be compared before and after. A QuestionEdit
 * carries the question index and snapshots from before and after, a null before standing for an
 * appended question and a null after for a deleted one. Edits that no longer fit the document are
 * refused without marking it modified.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/commands/NavigationController.h"
#include "core/exam/AttemptState.h"
#include "core/exam/QuestionEdit.h"
#include "core/exam/QuestionEditor.h"
#include "core/model/ExamDocument.h"
#include "fakes/TestSession.h"

using namespace kvalitor;

namespace {

// What a question shows the examiner, for comparing before and after.
struct Shape {
    std::string text;
    bool single = true;
    std::vector<std::string> answers;
    std::vector<bool> truth;
    std::string picture;
    bool operator==(const Shape&) const = default;
};

// The picture is compared through its Dib data, so a changed picture alone makes two shapes
// differ.
Shape ShapeOf(const Question& q) {
    Shape s{std::string(q.GetText()), q.IsSingleAnswer(), {}, {}, std::string(q.picture.Dib())};
    for (const Answer& a : q.answers) {
        s.answers.emplace_back(a.text);
        s.truth.push_back(a.IsTrue());
    }
    return s;
}

// An exam of three questions in the editing view, its edits kept as they are reported.
struct UndoScene {
    fakes::TestSession program;
    ExamDocument& doc = program.Doc();
    QuestionEditor editor;
    std::vector<QuestionEdit> edits;

    // Question i reads Qi with answers Qi/0 to Qi/2, the first one true; modify mode is begun
    // before the sink is attached.
    UndoScene() {
        for (int i = 0; i < 3; ++i) {
            Question& q = *doc.AddQuestion();
            q.SetText("Q" + std::to_string(i));
            for (int k = 0; k < 3; ++k) {
                q.AddAnswer();
                q.SetAnswerText("Q" + std::to_string(i) + "/" + std::to_string(k), k);
            }
            q.SetAnswerTrue(1, 0);
        }
        state::BeginModify(doc);
        // The sink receives each edit the editor reports, in order.
        editor.SetEditSink([this](QuestionEdit e) { edits.push_back(std::move(e)); });
    }
    // Loading at one past the last index in the editing view appends a question, and that append
    // is reported as an edit.
    void Show(int index, PaneView view = PaneView::Editing) {
        doc.currentQuestion = index;
        editor.Load(doc, view);
    }
    std::vector<Shape> Shapes() const {
        std::vector<Shape> shapes;
        for (int i = 0; i < doc.GetQuestionCount(); ++i)
            shapes.push_back(ShapeOf(*doc.GetQuestion(i)));
        return shapes;
    }
};

} // namespace

// Every edit of the examiner is reported once; undoing it gives back the exam as it was and
// makes its question current, redoing it gives back the edited exam.
TEST(QuestionUndo, EveryEditOfTheEditingViewIsUndoneAndRedone) {
    struct Case {
        const char* name;
        std::function<void(QuestionEditor&)> edit;
    } cases[] = {
        {"question text",
         [](QuestionEditor& e) { e.SetText(QuestionEditor::QuestionText, "New"); }},
        {"answer text", [](QuestionEditor& e) { e.SetText(2, "typed"); }},
        {"answer added", [](QuestionEditor& e) { e.AddAnswer(); }},
        {"answer deleted from the middle", [](QuestionEditor& e) { e.DeleteAnswer(0); }},
        {"true mark moved", [](QuestionEditor& e) { e.ToggleMark(2); }},
        {"several-answers switch", [](QuestionEditor& e) { e.SetSeveralTrue(true); }},
        {"picture",
         [](QuestionEditor& e) {
             // TakeDib replaces the picture data through the pointer the editor handed out, so the
             // stored question changes directly.
             e.PictureToEdit()->TakeDib(std::string("pixels"));
             e.PictureChanged();
         }},
    };
    for (const Case& c : cases) {
        UndoScene s;
        s.Show(1);
        const auto before = s.Shapes();
        c.edit(s.editor);
        const auto after = s.Shapes();
        ASSERT_NE(before, after) << c.name;
        // Exactly one edit, for question 1, whatever kind of change was made.
        ASSERT_EQ(s.edits.size(), 1u) << c.name;
        const QuestionEdit& edit = s.edits.front();
        EXPECT_EQ(edit.index, 1) << c.name;

        // Moving to question 2 and clearing the modified flag before undoing lets the checks see
        // that undo makes question 1 current again and marks the document modified.
        s.doc.currentQuestion = 2;
        s.doc.SetModifiedFlag(false);
        ASSERT_TRUE(UndoQuestionEdit(s.doc, edit)) << c.name;
        EXPECT_EQ(s.Shapes(), before) << c.name;
        EXPECT_EQ(s.doc.currentQuestion, 1) << c.name;
        EXPECT_TRUE(s.doc.IsModified()) << c.name;
        ASSERT_TRUE(RedoQuestionEdit(s.doc, edit)) << c.name;
        EXPECT_EQ(s.Shapes(), after) << c.name;
    }
}

TEST(QuestionUndo, WhatChangesNothingOrIsTheCandidatesIsNoHistory) {
    UndoScene s;
    s.Show(0);
    EXPECT_FALSE(s.editor.SetText(0, "Q0/0")); // the same text
    EXPECT_FALSE(s.editor.SetText(0, ""));     // an empty text keeps the old one
    // The candidate's mark is taken but enters no history; the review view does not take it at
    // all.
    s.Show(0, PaneView::Exam);
    EXPECT_TRUE(s.editor.ToggleMark(1));
    s.Show(0, PaneView::Review);
    EXPECT_FALSE(s.editor.ToggleMark(1));
    EXPECT_TRUE(s.edits.empty());
}

// Going past the last question appends a new one: that is an edit too, and undoing it takes
// the examiner back to the question before. The first question of an empty exam is not.
TEST(QuestionUndo, AQuestionAppendedPastTheEndIsUndone) {
    UndoScene s;
    // Show(3) on three questions appends the fourth through Load; its edit has no before snapshot.
    // Undo removes it and makes question 2 current, and redo puts it back and shows it.
    s.Show(3);
    ASSERT_EQ(s.doc.GetQuestionCount(), 4);
    ASSERT_EQ(s.edits.size(), 1u);
    const QuestionEdit added = s.edits.front();
    EXPECT_EQ(added.index, 3);
    EXPECT_EQ(added.before, nullptr);

    ASSERT_TRUE(UndoQuestionEdit(s.doc, added));
    EXPECT_EQ(s.doc.GetQuestionCount(), 3);
    EXPECT_EQ(s.doc.currentQuestion, 2);
    ASSERT_TRUE(RedoQuestionEdit(s.doc, added));
    EXPECT_EQ(s.doc.GetQuestionCount(), 4);
    EXPECT_EQ(s.doc.currentQuestion, 3);

    // ">&>" past the last question appends one too.
    UndoScene next;
    // The navigation controller reports through its own `edited` callback, not through the
    // editor's sink.
    NavigationController navigation(*next.program.session);
    navigation.edited = [&next](QuestionEdit e) { next.edits.push_back(std::move(e)); };
    next.doc.currentQuestion = 2;
    navigation.Next();
    ASSERT_EQ(next.doc.GetQuestionCount(), 4);
    ASSERT_EQ(next.edits.size(), 1u);
    EXPECT_EQ(next.edits.front().index, 3);
    EXPECT_EQ(next.edits.front().before, nullptr);

    // An empty exam gets its first question on loading, but that append reports no edit.
    UndoScene empty;
    empty.doc.questions.clear();
    empty.Show(0);
    EXPECT_EQ(empty.doc.GetQuestionCount(), 1);
    EXPECT_TRUE(empty.edits.empty());
}

TEST(QuestionUndo, ADeletedQuestionComesBackInItsPlace) {
    struct Case {
        int deleted;
        int shownAfterUndo;
        int shownAfterRedo;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 1}};
    // The deleted question's edit has no after snapshot. Undo puts it back at its index and shows
    // it; redo removes it again and shows the question now at that index, or the new last one when
    // the last was deleted (2 gives 1).
    for (const Case& c : cases) {
        UndoScene s;
        NavigationController navigation(*s.program.session);
        navigation.edited = [&s](QuestionEdit e) { s.edits.push_back(std::move(e)); };
        const auto before = s.Shapes();
        s.doc.currentQuestion = c.deleted;
        navigation.Delete();
        const auto after = s.Shapes();
        ASSERT_EQ(after.size(), 2u) << c.deleted;
        ASSERT_EQ(s.edits.size(), 1u) << c.deleted;
        EXPECT_EQ(s.edits.front().after, nullptr) << c.deleted;

        ASSERT_TRUE(UndoQuestionEdit(s.doc, s.edits.front())) << c.deleted;
        EXPECT_EQ(s.Shapes(), before) << c.deleted;
        EXPECT_EQ(s.doc.currentQuestion, c.shownAfterUndo) << c.deleted;
        ASSERT_TRUE(RedoQuestionEdit(s.doc, s.edits.front())) << c.deleted;
        EXPECT_EQ(s.Shapes(), after) << c.deleted;
        EXPECT_EQ(s.doc.currentQuestion, c.shownAfterRedo) << c.deleted;
    }
}

// An edit that no longer fits the exam changes nothing.
TEST(QuestionUndo, AnEditOutsideTheExamIsRefused) {
    UndoScene s;
    const auto shapes = s.Shapes();
    const auto question = SnapshotQuestion(*s.doc.GetQuestion(0));
    const QuestionEdit cases[] = {
        {7, question, question},  // no such question
        {-1, question, question}, // no such question
        {9, nullptr, question},   // inserted beyond the end
        {5, question, nullptr},   // removed beyond the end
        {0, nullptr, nullptr},    // nothing at all
    };
    // Both directions must refuse and leave the modified flag clear.
    for (const QuestionEdit& edit : cases) {
        s.doc.SetModifiedFlag(false);
        EXPECT_FALSE(UndoQuestionEdit(s.doc, edit)) << edit.index;
        EXPECT_FALSE(RedoQuestionEdit(s.doc, edit)) << edit.index;
        EXPECT_FALSE(s.doc.IsModified());
    }
    // The last question left is never removed: the editing view always has one.
    s.doc.questions.resize(1);
    EXPECT_FALSE(RedoQuestionEdit(s.doc, {0, question, nullptr}));
    EXPECT_EQ(s.doc.GetQuestionCount(), 1);
    EXPECT_EQ(s.Shapes().size(), 1u);
    (void)shapes;
}

// In the editing view a click on the question text or an answer opens it for editing; in the exam
// view only an existing answer takes a mark, so the question text and index 3 of three answers do
// nothing; the review and result views ignore clicks.
TEST(QuestionUndo, AClickOnATextEditsItOrTakesTheAnswer) {
    using Click = QuestionEditor::TextClick;
    struct Case {
        PaneView view;
        int which;
        Click action;
    } cases[] = {
        {PaneView::Editing, QuestionEditor::QuestionText, Click::Edit},
        {PaneView::Editing, 1, Click::Edit},
        {PaneView::Exam, 1, Click::Mark},
        {PaneView::Exam, QuestionEditor::QuestionText, Click::Nothing},
        {PaneView::Exam, 3, Click::Nothing},
        {PaneView::Review, 1, Click::Nothing},
        {PaneView::Result, 1, Click::Nothing},
    };
    for (const Case& c : cases) {
        UndoScene s;
        s.Show(0, c.view);
        EXPECT_EQ(s.editor.TextClickAction(c.which), c.action)
            << static_cast<int>(c.view) << " / " << c.which;
    }
}
