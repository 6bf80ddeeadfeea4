/*
 * Exercises the question pane against an in-memory exam session. Each test builds a Scene, which
 * binds a pane to the session's document, then adds questions and puts the document into a mode
 * (editing, exam, ended, result). It then checks the widgets the pane shows, their geometry and
 * tab order, and what Commit writes back to the document. Widgets are found by resource id under
 * the pane's canvas, and rows use a base id plus the answer index. Text edits go through the
 * pane's EditTextDialog, opened by a click and closed by EndEdit or Commit. After each change to
 * the model, Scene::Refresh must run so the session's screen reloads the current question before
 * the pane draws it.
 */
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

#include "Typing.h"
#include <optional>
#include <string>
#include <vector>

#include "core/commands/LiveScreen.h"
#include "core/exam/PaneRules.h"
#include "core/exam/QuestionEdit.h"
#include "core/exam/QuestionEditor.h"
#include "core/model/ExamDocument.h"
#include "core/report/ScoreReport.h"
#include "core/settings/SettingsBackend.h"
#include "core/settings/SettingsCache.h"
#include "fakes/DocumentStates.h"
#include "fakes/FakeClock.h"
#include "fakes/TestSession.h"
#include "gui/AnswerRow.h"
#include "gui/EditTextDialog.h"
#include "gui/QuestionPane.h"
#include "gui/ResourceIds.h"
#include "gui/TextStatic.h"

// Both enums are registered as metatypes so that QTest::addColumn and QFETCH can carry them in the
// data-driven tests.
Q_DECLARE_METATYPE(kvalitor::DocumentMode)
Q_DECLARE_METATYPE(kvalitor::ResultState)

using namespace kvalitor;
using namespace kvalitor::testing;

namespace {

// Read once at startup. It is the text a new answer shows, and the text a question appended past
// the end shows.
const QString DefaultAnswer = EditTextDialog::DefaultAnswerText();

// A 2 x 1 picture, 24 bits a pixel.
std::string SmallDib() {
    // A 40-byte header plus 8 bytes of pixel data, all left zero; the picture test reads those
    // zero bytes back as black pixels.
    std::string dib(40 + 8, '\0');
    // Writes a 32-bit value lowest byte first at the given offset, so put32(0, 40) stores the
    // bytes 40, 0, 0, 0.
    auto put32 = [&dib](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            dib[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put32(0, 40);
    put32(4, 2);
    put32(8, 1);
    dib[12] = 1;
    dib[14] = 24;
    put32(20, 8);
    return dib;
}

// The document of one pane, in memory, with the pane showing it.
struct Scene {
    // Declared first because the reference members below are initialised from it in declaration
    // order.
    fakes::TestSession program;
    Session& session = *program.session;
    ExamDocument* const doc = &session.Doc();
    fakes::ScriptedShell& shell = program.shell;
    SettingsCache& options = program.Options();
    // The pane is created with new and owned by host through Qt parenting, so host deletes it.
    // Host is declared after program, so it is destroyed first and takes the pane down before the
    // session the pane is bound to.
    QWidget host;
    QuestionPane& pane = *new QuestionPane(&host);

    Scene() {
        options.AddEntry("Paths", "Temporary files", "");
        options.AddEntry("Paths", "Report", "NULL");
        // The host is larger than the pane so that the whole pane fits inside it; one test later
        // shrinks the host to the pane's own size.
        host.resize(1000, 800);
        pane.resize(900, 700);
        // Bound once; every later Show and Refresh draws from this session.
        pane.Bind(&session);
        host.show();
    }
    ~Scene() {
        // A test may end with the edit dialog still open, so it is hidden here. TextEditor is null
        // when no text was ever clicked, hence the check.
        if (pane.TextEditor())
            pane.TextEditor()->hide();
    }

    // A question with these answers (code-page bytes); `truth` and `marks` by position.
    Question& Add(const std::string& text, const std::vector<std::string>& answers,
                  const std::vector<int>& truth = {}, const std::vector<int>& marks = {}) {
        // The new question goes at the end of the document. Each answer is added before its text
        // is set, so index k always exists when SetAnswerText uses it.
        Question& q = *doc->AddQuestion();
        q.SetText(text);
        for (std::size_t k = 0; k < answers.size(); ++k) {
            q.AddAnswer();
            q.SetAnswerText(answers[k], static_cast<int>(k));
        }
        // Truth and marks apply by position and may be shorter than the answers; the answers past
        // their end are left as created. Neither may be longer, because answers[k] is indexed
        // directly.
        for (std::size_t k = 0; k < truth.size(); ++k)
            q.SetAnswerTrue(truth[k], static_cast<int>(k));
        // Writes the candidate's mark straight into the answer, bypassing any setter, to stage an
        // exam already in progress.
        for (std::size_t k = 0; k < marks.size(); ++k)
            q.answers[k].marked = marks[k];
        return q;
    }

    // The current index may be -1 for no question, or equal to the question count, in which case
    // the pane appends a new question.
    void Show(DocumentMode mode, ResultState resultState = ResultState::None, int current = 0) {
        fakes::PutInState(*doc, mode, false, resultState);
        doc->currentQuestion = current;
        Refresh();
    }

    // An update of the views: the session's editor loads the current question, the pane shows
    // it.
    void Refresh() {
        // The pane shows what the session's editor has loaded, so the editor must load the current
        // question before the pane refreshes.
        ScreenOf(session).ShowCurrentQuestion();
        pane.Refresh();
    }

    // Searches the pane's canvas by resource id and returns null when no such widget exists. For
    // example, RowTextBase + 2 is the third row's text.
    template <typename T = QWidget> T* Find(int id) const {
        return res::FindById<T>(pane.Canvas(), id);
    }
    TextStatic* RowText(int k) const { return Find<TextStatic>(res::RowTextBase + k); }
    QAbstractButton* Mark(int k) const { return Find<QAbstractButton>(res::RowMarkBase + k); }
    QPushButton* Delete(int k) const { return Find<QPushButton>(res::RowDeleteBase + k); }

    // Walks k upward until the first id with no widget, so it relies on rows being numbered 0, 1,
    // 2 with no gap.
    QStringList RowTexts() const {
        QStringList texts;
        for (int k = 0; RowText(k); ++k)
            texts << RowText(k)->text();
        return texts;
    }
    QList<bool> RowMarks() const {
        QList<bool> marks;
        for (int k = 0; Mark(k); ++k)
            marks << Mark(k)->isChecked();
        return marks;
    }
    // Reads the texts from the document rather than from the widgets; comparing the two shows what
    // Commit has written.
    QStringList ModelTexts(int question = 0) const {
        QStringList texts;
        const Question* q = doc->GetQuestion(question);
        for (int k = 0; k < q->GetAnswerCount(); ++k)
            texts << QString::fromStdString(*q->GetAnswerText(k));
        return texts;
    }

    // Edits a text of the pane through the edit-text dialog, as a person types.
    void EditText(QWidget* text, const QString& typed) {
        // The click opens the dialog aimed at this text. EndEdit puts the typed text into the pane
        // only, and Commit later writes it to the document. A failing QVERIFY or QCOMPARE here
        // returns from this helper only, not from the calling test.
        QTest::mouseClick(text, Qt::LeftButton);
        EditTextDialog* editor = pane.TextEditor();
        QVERIFY(editor);
        QCOMPARE(static_cast<QWidget*>(editor->Target()), text);
        Type(editor->Editor(), typed);
        editor->EndEdit();
    }

    // The height the pane gives this text at the width of the text column, which is derived from
    // the layout width; the tests use it as the expected box height.
    int TextHeight(QWidget* text) {
        auto* t = static_cast<TextStatic*>(text);
        return pane.MeasureTextHeight(TextWidth(pane.LayoutWidth()), t->font(), t->text());
    }
};

// Checks one line of the layout: lead, text at its measured height, buttons under its right end.
void VerifyLine(Scene& s, QWidget* lead, QWidget* text, QWidget* right, QWidget* left, int x,
                int y) {
    // LayoutLine computes the expected rectangles of one line from its origin, the layout width
    // and the text height. Lead is the mark or switch, right is Delete or a picture button, and
    // left is an optional second button that nullptr skips.
    const LineLayout line = LayoutLine(x, y, s.pane.LayoutWidth(), s.TextHeight(text));
    // QRect is built from width and height, so its bottom() is y + height - 1; that is why the
    // tests add 1 to a bottom to get the next free pixel row.
    auto rect = [](const PaneRect& r) { return QRect(r.x, r.y, r.width, r.height); };
    QCOMPARE(lead->geometry(), rect(line.lead));
    QCOMPARE(text->geometry(), rect(line.text));
    QCOMPARE(right->geometry(), rect(line.right));
    if (left)
        QCOMPARE(left->geometry(), rect(line.left));
}

} // namespace

// Each private slot is one test. A slot ending in _data feeds rows to the test of the same name
// through QFETCH.
class QuestionPaneTest : public QObject {
    Q_OBJECT

private slots:
    void editingViewShowsTheQuestionAndItsRows();
    void editingAppendsTheQuestionJustPastTheEnd();
    void textsAreTypedThroughTheEditTextDialog();
    void aTextThatGrowsLaysThePaneOutAgain();
    void commitEndsAnOpenEditFirst();
    void theEditorNeverCoversTheTextItEdits();
    void oneTrueAnswerIsChosenWithRadioButtons();
    void severalTrueAnswersSwitchTurnsRadiosIntoCheckBoxes();
    void switchWithoutAnswersIsStillWrittenBack();
    void tabGoesThroughEachRowInOrder_data();
    void tabGoesThroughEachRowInOrder();
    void addShowsTheDefaultAnswer();
    void deleteKeepsTheOtherRowsInPlace_data();
    void deleteKeepsTheOtherRowsInPlace();
    void examViewMarksAreTheCandidatesAnswers();
    void reviewShowsMarksDisabledInTheMistakesFont();
    void resultView_data();
    void resultView();
    void pictureToggleShowsThePictureInPlaceOfTheAnswers();
    void pictureButtonTellsWhetherTheQuestionHasAPicture();
    void narrowPaneLaysOutAtAThirdOfTheScreen();
    void textHeightsFollowTheWidthAndTheLines();
    void fontsColoursAndBackgroundComeFromTheStyle();
    void aClickOnAnAnswersTextTakesTheAnswer_data();
    void aClickOnAnAnswersTextTakesTheAnswer();
    void tabReadsTheEditingViewAsTheScreenDoes();
    void theTextWithTheFocusShowsIt();
    void theSeveralAnswersSwitchIsNamed();
    void editsAreReportedForUndo();
    void reEditingKeepsTheSelectionAndTheEditorUndoes();
};

void QuestionPaneTest::editingViewShowsTheQuestionAndItsRows() {
    Scene s;
    s.Add("Capital of France?", {"Paris", "Rome"}, {1, 0});
    s.Show(DocumentMode::Modify);

    // With one true answer stored, the editing view shows the switch unchecked and every mark as a
    // radio button.
    QCOMPARE(s.pane.View(), PaneView::Editing);
    auto* question = s.Find<TextStatic>(res::CtlQuestionText);
    QCOMPARE(question->text(), QStringLiteral("Capital of France?"));
    for (int id :
         {res::CtlQuestionText, res::CtlSeveralTrue, res::CtlEditPicture, res::CtlAddAnswer})
        QVERIFY2(s.Find(id)->isVisible(), qPrintable(QString::number(id)));
    for (int id : {res::CtlShowPicture, res::CtlPicture, res::CtlResultMessage, res::CtlReportText})
        QVERIFY2(!s.Find(id)->isVisible(), qPrintable(QString::number(id)));
    QVERIFY(!s.Find<QCheckBox>(res::CtlSeveralTrue)->isChecked());

    QCOMPARE(s.RowTexts(), (QStringList{QStringLiteral("Paris"), QStringLiteral("Rome")}));
    QCOMPARE(s.RowMarks(), (QList<bool>{true, false}));
    // The widget for a third row does not exist at all; it is not merely hidden.
    QVERIFY(!s.Find(res::RowTextBase + 2));
    for (int k = 0; k < 2; ++k) {
        QVERIFY(qobject_cast<QRadioButton*>(s.Mark(k)));
        QVERIFY(s.RowText(k)->isVisible() && s.Mark(k)->isVisible() && s.Delete(k)->isVisible());
        QCOMPARE(s.Delete(k)->text(), QStringLiteral("Delete"));
    }

    // "Add" left of "Picture" under the question; the first row 60 below that line, the next
    // 30 below the first.
    VerifyLine(s, s.Find(res::CtlSeveralTrue), question, s.Find(res::CtlEditPicture),
               s.Find(res::CtlAddAnswer), 30, 30);
    // The first pixel row below the header line. Rows start 60 below it, and each later row starts
    // 30 below the previous one's bottom.
    const int headerEnd = s.Find(res::CtlEditPicture)->geometry().bottom() + 1;
    VerifyLine(s, s.Mark(0), s.RowText(0), s.Delete(0), nullptr, 30, headerEnd + 60);
    const int firstEnd = s.Delete(0)->geometry().bottom() + 1;
    VerifyLine(s, s.Mark(1), s.RowText(1), s.Delete(1), nullptr, 30, firstEnd + 30);
    // The scroll range ends exactly at the bottom of the last row's Delete button.
    QCOMPARE(s.pane.ScrollRange().y, s.Delete(1)->geometry().bottom() + 1);
    // Showing a question leaves the pane with nothing to write.
    QVERIFY(!s.pane.IsDirty());
    // The arrows of the scroll bars move a tenth of the view.
    QCOMPARE(s.pane.verticalScrollBar()->singleStep(), s.pane.viewport()->height() / 10);
    QCOMPARE(s.pane.horizontalScrollBar()->singleStep(), s.pane.viewport()->width() / 10);
}

void QuestionPaneTest::editingAppendsTheQuestionJustPastTheEnd() {
    Scene s;
    s.Add("Q1", {"a", "b"});
    // Index 1 with a single question in the document makes the pane append a second question,
    // which shows the default text and has no rows.
    s.Show(DocumentMode::Modify, ResultState::None, 1);
    QCOMPARE(s.doc->GetQuestionCount(), 2);
    QCOMPARE(s.Find<TextStatic>(res::CtlQuestionText)->text(), DefaultAnswer);
    QVERIFY(!s.RowText(0));

    // Nothing is current: nothing is shown and nothing appended.
    s.Show(DocumentMode::Modify, ResultState::None, -1);
    QCOMPARE(s.doc->GetQuestionCount(), 2);
    QVERIFY(!s.Find(res::CtlQuestionText)->isVisible());
    // Commit returns false when it has nothing to write.
    QVERIFY(!s.pane.Commit());
}

void QuestionPaneTest::textsAreTypedThroughTheEditTextDialog() {
    Scene s;
    s.Add("Old question", {"B.S."});
    s.Show(DocumentMode::Modify);
    // The flag is cleared so that the later check proves it was Commit that set it.
    s.doc->SetModifiedFlag(false);
    auto* question = s.Find<TextStatic>(res::CtlQuestionText);

    // While the edit is open the text shows the busy text and blinks.
    QTest::mouseClick(question, Qt::LeftButton);
    EditTextDialog* editor = s.pane.TextEditor();
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(editor->Editor()->toPlainText(), QStringLiteral("Old question"));
    // While the dialog is open, the text widget shows the busy text in place of its own.
    QCOMPARE(question->text(), QStringLiteral("Text are editing."));
    QVERIFY(editor->IsBlinking());
    editor->Editor()->clear();
    // Cyrillic is held by the exam's code page (1251) and stored as its bytes.
    Type(editor->Editor(), QStringLiteral("Столица?"));
    editor->EndEdit();
    QCOMPARE(question->text(), QStringLiteral("Столица?"));
    QVERIFY(question->isVisible());
    // EndEdit makes the pane dirty but leaves the document untouched until Commit.
    QVERIFY(s.pane.IsDirty());

    // An answer still showing the default text starts from an empty edit.
    s.EditText(s.RowText(0), QStringLiteral("Bachelor"));
    // Once the edit has ended, the dialog no longer has a target.
    QCOMPARE(editor->Target(), nullptr);
    QCOMPARE(s.RowText(0)->text(), QStringLiteral("Bachelor"));

    // Commit writes the held edits into the question, clears the pane's dirty state and sets the
    // document's modified flag.
    QVERIFY(s.pane.Commit());
    QVERIFY(!s.pane.IsDirty());
    QVERIFY(s.doc->IsModified());
    const Question& q = *s.doc->GetQuestion(0);
    // Compared as raw bytes, because the stored form is the code-page encoding rather than UTF-8.
    QCOMPARE(q.GetText(), std::string("\xD1\xF2\xEE\xEB\xE8\xF6\xE0?"));
    QCOMPARE(*q.GetAnswerText(0), std::string("Bachelor"));
    // Nothing held any more: nothing written.
    QVERIFY(!s.pane.Commit());

    // In the exam view a click on a text edits nothing.
    editor->hide();
    s.Show(DocumentMode::Exam);
    QTest::mouseClick(s.Find(res::CtlQuestionText), Qt::LeftButton);
    QTest::mouseClick(s.RowText(0), Qt::LeftButton);
    QVERIFY(!editor->isVisible());
    QCOMPARE(editor->Target(), nullptr);
}

void QuestionPaneTest::aTextThatGrowsLaysThePaneOutAgain() {
    Scene s;
    s.Add("Short", {"a", "b"});
    s.Show(DocumentMode::Modify);
    auto* question = s.Find<TextStatic>(res::CtlQuestionText);
    // The single-line height and the first row's top are taken before the edit so that the shift
    // can be measured afterwards.
    const int oneLine = question->height();
    const int rowTop = s.RowText(0)->y();

    QString longText;
    // Sixty words are far wider than one line, which forces the text to wrap; trimmed drops the
    // final space.
    for (int i = 0; i < 60; ++i)
        longText += QStringLiteral("word ");
    s.EditText(question, longText.trimmed());
    QVERIFY(question->height() > oneLine);
    QCOMPARE(question->height(), s.TextHeight(question));
    // The rows move down by exactly the question's growth; a question that grows from 20 to 80
    // pixels moves the first row down by 60.
    QCOMPARE(s.RowText(0)->y() - rowTop, question->height() - oneLine);
    VerifyLine(s, s.Find(res::CtlSeveralTrue), question, s.Find(res::CtlEditPicture),
               s.Find(res::CtlAddAnswer), 30, 30);

    // A text that shrinks keeps its larger box until the next layout.
    const int tall = question->height();
    s.EditText(question, QStringLiteral("Short again"));
    QCOMPARE(question->height(), tall);
}

// The editor's whole window, title bar and frame included, opens below the text it edits, or
// above it when the text is near the bottom of the pane: inside the main window, never over
// the text.
void QuestionPaneTest::theEditorNeverCoversTheTextItEdits() {
    Scene s;
    // Thirty rows run past the pane's bottom, so some row is sure to lie near it.
    std::vector<std::string> answers(30, "answer");
    s.Add("Q", answers);
    s.Show(DocumentMode::Modify);
    // The pane fills its window: a text near the pane's bottom is near the window's.
    s.host.resize(s.pane.size());
    const auto globalRect = [](const QWidget* w) {
        return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    };
    const int paneBottom = s.pane.mapToGlobal(QPoint(0, s.pane.height())).y();
    int last = 0;
    // Finds the last row whose bottom is still above the pane's bottom, stopping at the first row
    // id that has no widget.
    while (s.RowText(last + 1) && globalRect(s.RowText(last + 1)).bottom() < paneBottom)
        ++last;
    // That row ends within 60 pixels of the bottom, leaving no room below it, so the editor has to
    // open above it.
    QVERIFY(globalRect(s.RowText(last)).bottom() > paneBottom - 60);

    const QRect window = globalRect(&s.host);
    // The order matters: the first case runs before the dialog's frame has ever been shown, and
    // the last repeats it once the frame is known.
    const struct {
        const char* name;
        QWidget* text;
        bool below;
    } cases[] = {
        // First of all, before the editor's frame has ever been seen.
        {"the last row in sight", s.RowText(last), false},
        {"the question", s.Find(res::CtlQuestionText), true},
        {"the last row again", s.RowText(last), false},
    };
    for (const auto& c : cases) {
        QTest::mouseClick(c.text, Qt::LeftButton);
        EditTextDialog* editor = s.pane.TextEditor();
        QVERIFY2(editor && editor->isVisible(), c.name);
        const QRect line = globalRect(c.text);
        const QRect frame = editor->frameGeometry();
        // The frame must not overlap the text, must sit on the required side of it, must stay
        // inside the host window and must share the text's left edge.
        QVERIFY2(!frame.intersects(line), c.name);
        QVERIFY2(c.below ? frame.top() > line.bottom() : frame.bottom() < line.top(), c.name);
        QVERIFY2(window.contains(frame), c.name);
        QCOMPARE(frame.left(), line.left());
        // Each edit is ended so that the next click opens a fresh one.
        editor->EndEdit();
    }
}

void QuestionPaneTest::commitEndsAnOpenEditFirst() {
    Scene s;
    s.Add("Q", {"a"});
    s.Show(DocumentMode::Modify);
    QTest::mouseClick(s.Find(res::CtlQuestionText), Qt::LeftButton);
    s.pane.TextEditor()->Editor()->clear();
    Type(s.pane.TextEditor()->Editor(), QStringLiteral("Typed"));
    // A save while the editor is still open writes what was typed, never the busy text.
    QVERIFY(s.pane.Commit());
    QCOMPARE(s.doc->GetQuestion(0)->GetText(), std::string("Typed"));
    QVERIFY(!s.pane.TextEditor()->isVisible());
    QVERIFY(!s.pane.TextEditor()->IsBlinking());
}

void QuestionPaneTest::oneTrueAnswerIsChosenWithRadioButtons() {
    Scene s;
    s.Add("Q", {"a", "b", "c"}, {1, 0, 0});
    s.Show(DocumentMode::Modify);
    // Choosing c unchecks a, because the radio buttons exclude one another, and the choice makes
    // the pane dirty.
    QTest::mouseClick(s.Mark(2), Qt::LeftButton);
    QCOMPARE(s.RowMarks(), (QList<bool>{false, false, true}));
    QVERIFY(s.pane.IsDirty());
    // Clicking the chosen one keeps it chosen.
    QTest::mouseClick(s.Mark(2), Qt::LeftButton);
    QCOMPARE(s.RowMarks(), (QList<bool>{false, false, true}));

    QVERIFY(s.pane.Commit());
    const Question& q = *s.doc->GetQuestion(0);
    QVERIFY(q.IsSingleAnswer());
    QVERIFY(!q.IsAnswerTrue(0) && !q.IsAnswerTrue(1) && q.IsAnswerTrue(2));
    // Editing sets which answers are true, not the candidate's marks, so the question still counts
    // as unanswered.
    QVERIFY(!q.IsAnswered());
}

void QuestionPaneTest::tabGoesThroughEachRowInOrder_data() {
    QTest::addColumn<DocumentMode>("mode");
    // Passed to SetSingleAnswer: 1 means one true answer (radio buttons) and 0 means several
    // (check boxes).
    QTest::addColumn<int>("singleAnswer");
    QTest::newRow("editing, one true answer") << DocumentMode::Modify << 1;
    QTest::newRow("editing, several true answers") << DocumentMode::Modify << 0;
    QTest::newRow("exam, one answer") << DocumentMode::Exam << 1;
    QTest::newRow("exam, several answers") << DocumentMode::Exam << 0;
}

void QuestionPaneTest::tabGoesThroughEachRowInOrder() {
    QFETCH(DocumentMode, mode);
    QFETCH(int, singleAnswer);
    Scene s;
    s.Add("Q", {"a", "b"}, {1, 0}).SetSingleAnswer(singleAnswer);
    s.Show(mode);
    // Tab and QApplication::focusWidget only behave once the host is the active window, hence the
    // wait.
    s.host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s.host));
    // Row by row: the text, its mark, then its Delete button where it shows.
    QList<QWidget*> expected;
    for (int k = 0; k < 2; ++k) {
        expected << s.RowText(k) << s.Mark(k);
        // Only the editing view has Delete buttons in the tab chain.
        if (mode == DocumentMode::Modify)
            expected << s.Delete(k);
    }
    // Focus starts on the first row's text, and each Tab must land on the next widget in the list.
    expected.first()->setFocus(Qt::TabFocusReason);
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected.at(i));
    }
}

void QuestionPaneTest::severalTrueAnswersSwitchTurnsRadiosIntoCheckBoxes() {
    Scene s;
    s.Add("Q", {"a", "b", "c"}, {1, 0, 0});
    s.Show(DocumentMode::Modify);
    auto* severalTrue = s.Find<QCheckBox>(res::CtlSeveralTrue);
    // Kept so the test can show that the check box takes exactly the radio button's place.
    const QRect markPlace = s.Mark(1)->geometry();

    QTest::mouseClick(severalTrue, Qt::LeftButton);
    // MultipleAnswers reports the state of the switch as the pane holds it.
    QVERIFY(s.pane.MultipleAnswers());
    for (int k = 0; k < 3; ++k) {
        QVERIFY(qobject_cast<QCheckBox*>(s.Mark(k)));
        QVERIFY(s.Mark(k)->isVisible());
    }
    QCOMPARE(s.Mark(1)->geometry(), markPlace);
    // Every mark is cleared by the switch.
    QCOMPARE(s.RowMarks(), (QList<bool>{false, false, false}));
    QVERIFY(s.pane.IsDirty());

    QTest::mouseClick(s.Mark(0), Qt::LeftButton);
    QTest::mouseClick(s.Mark(2), Qt::LeftButton);
    QCOMPARE(s.RowMarks(), (QList<bool>{true, false, true}));
    QVERIFY(s.pane.Commit());
    const Question& q = *s.doc->GetQuestion(0);
    QVERIFY(!q.IsSingleAnswer());
    QVERIFY(q.IsAnswerTrue(0) && !q.IsAnswerTrue(1) && q.IsAnswerTrue(2));

    // A stored question with several true answers comes back with check boxes, and switching
    // back gives radio buttons with no mark.
    s.Refresh();
    QVERIFY(severalTrue->isChecked());
    QCOMPARE(s.RowMarks(), (QList<bool>{true, false, true}));
    QVERIFY(qobject_cast<QCheckBox*>(s.Mark(0)));
    // Switching back to one true answer clears every mark again.
    QTest::mouseClick(severalTrue, Qt::LeftButton);
    QVERIFY(qobject_cast<QRadioButton*>(s.Mark(0)));
    QCOMPARE(s.RowMarks(), (QList<bool>{false, false, false}));
}

void QuestionPaneTest::switchWithoutAnswersIsStillWrittenBack() {
    Scene s;
    s.Add("Q", {});
    s.Show(DocumentMode::Modify);
    s.EditText(s.Find(res::CtlQuestionText), QStringLiteral("New text"));
    // The switch is clicked after a text edit, with no rows at all.
    QTest::mouseClick(s.Find(res::CtlSeveralTrue), Qt::LeftButton);
    // The switch must not drop the text typed before it.
    QVERIFY(s.pane.IsDirty());
    QVERIFY(s.pane.Commit());
    QCOMPARE(s.doc->GetQuestion(0)->GetText(), std::string("New text"));
    // The several-answers setting is stored even though the question has no answers.
    QVERIFY(!s.doc->GetQuestion(0)->IsSingleAnswer());
}

void QuestionPaneTest::addShowsTheDefaultAnswer() {
    Scene s;
    s.Add("Q", {});
    s.Show(DocumentMode::Modify);
    auto* add = s.Find<QPushButton>(res::CtlAddAnswer);
    QCOMPARE(add->text(), QStringLiteral("Add"));
    QTest::mouseClick(add, Qt::LeftButton);
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(s.RowTexts(), (QStringList{DefaultAnswer, DefaultAnswer}));
    QCOMPARE(s.RowMarks(), (QList<bool>{false, false}));
    // Add changes the document's question at once, unlike typed texts, which wait for Commit.
    QCOMPARE(s.doc->GetQuestion(0)->GetAnswerCount(), 2);
    QVERIFY(s.pane.IsDirty());
    QVERIFY(s.Delete(1)->isVisible());
    const int headerEnd = s.Find(res::CtlEditPicture)->geometry().bottom() + 1;
    QCOMPARE(s.RowText(0)->y(), headerEnd + 60);
    QCOMPARE(s.RowText(1)->y(), s.Delete(0)->geometry().bottom() + 1 + 30);
    // Relayout leaves a margin right of the widest line.
    QCOMPARE(s.pane.Cursor().x, s.Delete(1)->geometry().right() + 1 + 30);
}

void QuestionPaneTest::deleteKeepsTheOtherRowsInPlace_data() {
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QList<int>>("truth");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QList<bool>>("marks");
    // Splits a comma list, so "A,B,C" becomes the three strings A, B and C.
    const auto L = [](const char* s) { return QString::fromLatin1(s).split(QLatin1Char(',')); };
    // Deleting a row moves the last row into its place and leaves the rows before it where they
    // were. From A,B,C,D, deleting B gives A,D,C, and D's truth moves with it to position 1.
    QTest::newRow("B of A,B,C,D") << L("A,B,C,D") << QList<int>{0, 0, 0, 1} << 1 << L("A,D,C")
                                  << QList<bool>{false, true, false};
    QTest::newRow("first of three")
        << L("A,B,C") << QList<int>{1, 0, 0} << 0 << L("C,B") << QList<bool>{false, false};
    QTest::newRow("the last") << L("A,B,C") << QList<int>{0, 0, 1} << 2 << L("A,B")
                              << QList<bool>{false, false};
    QTest::newRow("the only one") << L("A") << QList<int>{1} << 0 << QStringList{} << QList<bool>{};
}

void QuestionPaneTest::deleteKeepsTheOtherRowsInPlace() {
    QFETCH(QStringList, answers);
    QFETCH(QList<int>, truth);
    QFETCH(int, deleted);
    QFETCH(QStringList, after);
    QFETCH(QList<bool>, marks);
    Scene s;
    std::vector<std::string> texts;
    for (const QString& a : answers)
        texts.push_back(a.toStdString());
    s.Add("Q", texts, std::vector<int>(truth.begin(), truth.end()));
    s.Add("Other", {"x", "y"});
    // The question is single-answer exactly when one entry in truth is 1.
    s.doc->GetQuestion(0)->SetSingleAnswer(truth.count(1) == 1 ? 1 : 0);
    s.Show(DocumentMode::Modify);

    QTest::mouseClick(s.Delete(deleted), Qt::LeftButton);
    // Rows removed with deleteLater are destroyed only when deferred deletes are processed;
    // flushing them keeps Find from seeing a dead row.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(s.RowTexts(), after);
    QCOMPARE(s.RowMarks(), marks);
    // The id that the moved row held before no longer has a widget.
    QVERIFY(!s.Find(res::RowTextBase + static_cast<int>(after.size())));
    QVERIFY(s.pane.IsDirty());
    // The rows left are laid out again in their places.
    if (!after.isEmpty()) {
        const int last = static_cast<int>(after.size()) - 1;
        QCOMPARE(s.pane.ScrollRange().y, s.Delete(last)->geometry().bottom() + 1);
    }

    // Moving to another question writes the rows back by position.
    QVERIFY(s.pane.Commit());
    QCOMPARE(s.ModelTexts(), after);
    const Question& q = *s.doc->GetQuestion(0);
    for (int k = 0; k < after.size(); ++k)
        QCOMPARE(q.IsAnswerTrue(k), marks[k]);
    // The other question keeps its own answers untouched.
    QCOMPARE(s.ModelTexts(1), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
}

void QuestionPaneTest::examViewMarksAreTheCandidatesAnswers() {
    Scene s;
    s.Add("Q", {"a", "b", "c"}, {0, 1, 0});
    s.Show(DocumentMode::Exam);
    QCOMPARE(s.pane.View(), PaneView::Exam);
    // With no picture on the question, the picture toggle is hidden along with the editing
    // controls.
    for (int id : {res::CtlSeveralTrue, res::CtlEditPicture, res::CtlAddAnswer, res::CtlShowPicture,
                   res::CtlPicture})
        QVERIFY2(!s.Find(id)->isVisible(), qPrintable(QString::number(id)));
    // The line is still laid out with the hidden switch and toggle in their places.
    VerifyLine(s, s.Find(res::CtlSeveralTrue), s.Find(res::CtlQuestionText),
               s.Find(res::CtlShowPicture), nullptr, 30, 30);
    for (int k = 0; k < 3; ++k) {
        QVERIFY(s.Mark(k)->isEnabled());
        QVERIFY(!s.Delete(k)->isVisible());
    }
    // The candidate sees no truth.
    QCOMPARE(s.RowMarks(), (QList<bool>{false, false, false}));

    QTest::mouseClick(s.Mark(1), Qt::LeftButton);
    QVERIFY(s.pane.IsDirty());
    // Cleared so the check below proves that Commit set the flag for the candidate's mark.
    s.doc->SetModifiedFlag(false);
    QVERIFY(s.pane.Commit());
    const Question& q = *s.doc->GetQuestion(0);
    QVERIFY(q.IsAnswered());
    QVERIFY(!q.IsAnswerMarked(0) && q.IsAnswerMarked(1) && !q.IsAnswerMarked(2));
    // Commit writes the candidate's marks and leaves which answers are true untouched.
    QVERIFY(q.IsAnswerTrue(1) && !q.IsAnswerTrue(0));
    QVERIFY(s.doc->IsModified());

    // The next question shows its own marks.
    s.Add("Q2", {"d", "e"}, {1, 0}, {0, 1});
    s.doc->GetQuestion(1)->SetSingleAnswer(1);
    s.Show(DocumentMode::Exam, ResultState::None, 1);
    QCOMPARE(s.RowMarks(), (QList<bool>{false, true}));
    QVERIFY(!s.pane.IsDirty());
}

void QuestionPaneTest::reviewShowsMarksDisabledInTheMistakesFont() {
    Scene s;
    // The candidate marked b while a is true, which makes this a mistaken answer once the exam has
    // ended.
    s.Add("Wrong one", {"a", "b"}, {1, 0}, {0, 1});
    s.Show(DocumentMode::Exam, ResultState::Ended);
    QCOMPARE(s.pane.View(), PaneView::Review);
    QCOMPARE(s.RowMarks(), (QList<bool>{false, true}));
    for (int k = 0; k < 2; ++k) {
        QVERIFY(!s.Mark(k)->isEnabled());
        // In the ended view the marks neither take clicks nor take focus.
        QCOMPARE(s.Mark(k)->focusPolicy(), Qt::NoFocus);
    }
    auto* question = s.Find<TextStatic>(res::CtlQuestionText);
    QCOMPARE(question->TextColour(), QColor(Qt::red));
    QCOMPARE(question->font().bold(), false);
    s.Show(DocumentMode::Exam, ResultState::None);
    // Once the result state is cleared, the question goes back to black bold text.
    QCOMPARE(question->TextColour(), QColor(Qt::black));
    QVERIFY(question->font().bold());
}

void QuestionPaneTest::resultView_data() {
    QTest::addColumn<ResultState>("resultState");
    // Divides the free height above the message. With a contents height of 700 and a message 100
    // high, the top is 200 after checking and 300 with no attempt.
    QTest::addColumn<int>("divisor");
    QTest::newRow("after checking") << ResultState::Ended << 3;
    QTest::newRow("no attempt") << ResultState::None << 2;
}

void QuestionPaneTest::resultView() {
    QFETCH(ResultState, resultState);
    QFETCH(int, divisor);
    Scene s;
    s.Add("Q", {"a", "b"});
    s.doc->SetLastName("Lee");
    s.doc->resultText = "You have 50%.\nWe are sorry.";
    s.Show(DocumentMode::Idle, resultState);
    QCOMPARE(s.pane.View(), PaneView::Result);
    auto* message = s.Find<TextStatic>(res::CtlResultMessage);
    auto* report = s.Find<TextStatic>(res::CtlReportText);
    QVERIFY(message->isVisible());
    QCOMPARE(message->text(), QStringLiteral("You have 50%.\nWe are sorry."));
    QVERIFY(!s.Find(res::CtlQuestionText)->isVisible());
    QVERIFY(!s.RowText(0));

    const int W = s.pane.LayoutWidth();
    const int h = s.pane.MeasureTextHeight(W, message->font(), message->text());
    // Each line ended by a line feed gets room of its own besides the lines of the whole text.
    const int line = LineHeight(message->font()) + ExternalLeading(message->font());
    // Two text lines plus one extra line for the single line feed make three lines, with the edges
    // added.
    QCOMPARE(h, 3 * line + 2 * ExternalLeading(message->font()));
    const int top = (s.pane.contentsRect().height() - h) / divisor;
    QCOMPARE(message->geometry(), QRect(30, top, W, h));
    QCOMPARE(report->isVisible(), resultState == ResultState::Ended);
    if (resultState == ResultState::Ended) {
        QCOMPARE(report->text(), QString::fromStdString(BuildReportText(s.session)));
        // The report starts right under the message, has the same width, and the scroll range ends
        // at its bottom.
        QCOMPARE(report->geometry().topLeft(), QPoint(30, top + h));
        QCOMPARE(report->width(), W);
        QCOMPARE(s.pane.ScrollRange().y, report->geometry().bottom() + 1);
    }
    // Nothing is written from the result view.
    QVERIFY(!s.pane.Commit());
}

void QuestionPaneTest::pictureToggleShowsThePictureInPlaceOfTheAnswers() {
    Scene s;
    Question& q = s.Add("Look", {"a", "b"}, {1, 0});
    // The DIB is taken first and then initialised through the shell; only after both does HasDib
    // hold.
    q.picture.TakeDib(SmallDib());
    q.picture.InitDibData(s.shell);
    QVERIFY(q.picture.HasDib());
    s.Add("No picture", {"a", "b"});
    s.Show(DocumentMode::Exam);
    auto* toggle = s.Find<QPushButton>(res::CtlShowPicture);
    auto* picture = s.Find<QLabel>(res::CtlPicture);
    QVERIFY(toggle->isVisible());
    QVERIFY(!toggle->isChecked());
    QCOMPARE(toggle->text(), QStringLiteral("Picture"));

    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(picture->isVisible());
    const int headerEnd = toggle->geometry().bottom() + 1;
    // The picture keeps its own 2 by 1 size at the place PicturePlace gives under the header line.
    const PaneRect place = PicturePlace(s.pane.LayoutWidth(), headerEnd, 2, 1);
    QCOMPARE(picture->geometry(), QRect(place.x, place.y, 2, 1));
    // The picture shows in its own colours (black pixels), not greyed out.
    QCOMPARE(picture->grab().toImage().pixelColor(0, 0), QColor(Qt::black));
    for (int k = 0; k < 2; ++k)
        QVERIFY(!s.RowText(k)->isVisible() && !s.Mark(k)->isVisible());
    QCOMPARE(s.shell.events.back(), std::string("wait-"));

    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(!picture->isVisible());
    for (int k = 0; k < 2; ++k)
        QVERIFY(s.RowText(k)->isVisible() && s.Mark(k)->isVisible());

    // Unchecked again on every question; absent for a question without a picture.
    QTest::mouseClick(toggle, Qt::LeftButton);
    s.Show(DocumentMode::Exam, ResultState::None, 1);
    QVERIFY(!toggle->isVisible());
    QVERIFY(!picture->isVisible());
    s.Show(DocumentMode::Exam, ResultState::None, 0);
    QVERIFY(toggle->isVisible() && !toggle->isChecked());
    QVERIFY(s.RowText(0)->isVisible());
}

void QuestionPaneTest::pictureButtonTellsWhetherTheQuestionHasAPicture() {
    Scene s;
    s.Add("Q", {"a", "b"});
    s.Show(DocumentMode::Modify);
    auto* button = s.Find<QPushButton>(res::CtlEditPicture);
    // The button's "bitmap" property holds the resource id of the image it shows.
    QCOMPARE(button->property("bitmap").toInt(), res::BmpNoPicture);
    // Without a Picture dialog the button does nothing.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!s.pane.IsDirty());

    int opened = 0;
    // The callback returns whether it changed the picture. This one fills the question's picture,
    // so the pane turns dirty and the button shows that the question now has one.
    s.pane.SetPictureEditor([&](Picture& picture) {
        ++opened;
        picture.TakeDib(SmallDib());
        picture.InitDibData(s.shell);
        return true;
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(opened, 1);
    QVERIFY(s.pane.IsDirty());
    QCOMPARE(button->property("bitmap").toInt(), res::BmpHasPicture);
    s.Refresh();
    QCOMPARE(button->property("bitmap").toInt(), res::BmpHasPicture);

    // A dialog that changed nothing leaves the pane clean.
    s.pane.SetPictureEditor([](Picture&) { return false; });
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!s.pane.IsDirty());
}

void QuestionPaneTest::narrowPaneLaysOutAtAThirdOfTheScreen() {
    Scene s;
    s.Add("Q", {"a"});
    s.Show(DocumentMode::Modify);
    const int screenWidth = s.pane.screen()->geometry().width();
    // Below a third of the screen the layout width stays at the floor; on a 1920-pixel screen it
    // is 580, even for a pane 540 wide.
    s.pane.resize(screenWidth / 3 - 100, 500);
    QCOMPARE(s.pane.LayoutWidth(), screenWidth / 3 - 60);
    s.pane.resize(screenWidth / 3 + 200, 500);
    // Above that floor, the layout width is the pane's contents width less 60.
    QCOMPARE(s.pane.LayoutWidth(), s.pane.contentsRect().width() - 60);
    // The layout follows the new width at once.
    QCOMPARE(s.RowText(0)->width(), s.pane.LayoutWidth() - 60);
    QCOMPARE(s.Find(res::CtlQuestionText)->width(), s.pane.LayoutWidth() - 60);
}

void QuestionPaneTest::textHeightsFollowTheWidthAndTheLines() {
    Scene s;
    s.Add("Q", {"a"});
    s.Show(DocumentMode::Modify);
    const QFont font = s.Find(res::CtlQuestionText)->font();
    const int line = LineHeight(font) + ExternalLeading(font);
    // Every height includes one external leading above and one below the text, and an empty text
    // still counts as one line.
    const int edges = 2 * ExternalLeading(font);
    const QString word = QStringLiteral("wwww ");
    const int wordWidth = QFontMetrics(font).horizontalAdvance(word);
    QCOMPARE(s.pane.MeasureTextHeight(400, font, QStringLiteral("one line")), line + edges);
    QCOMPARE(s.pane.MeasureTextHeight(400, font, QString()), line + edges);
    // Line feeds break lines; outside the result view they add nothing more.
    QCOMPARE(s.pane.MeasureTextHeight(400, font, QStringLiteral("a\nb\nc")), 3 * line + edges);
    // Ten words in a box four words wide take three lines; a word wider than the box is broken.
    QCOMPARE(s.pane.MeasureTextHeight(4 * wordWidth + 2, font, word.repeated(10).trimmed()),
             3 * line + edges);
    // A word wider than its box is broken, so the height follows the wrapped line count, which is
    // at least four.
    QCOMPARE(s.pane.MeasureTextHeight(wordWidth / 2, font, QStringLiteral("wwwwwwww")),
             (WrappedLineCount(QStringLiteral("wwwwwwww"), font, wordWidth / 2)) * line + edges);
    QVERIFY(WrappedLineCount(QStringLiteral("wwwwwwww"), font, wordWidth / 2) >= 4);
}

void QuestionPaneTest::fontsColoursAndBackgroundComeFromTheStyle() {
    Scene s;
    s.Add("Q", {"a"});
    Style& style = s.session.GetStyle();
    style.answerFont.SetColour(0x0000FF00);
    // A negative height gives the font's pixel size, so -20 becomes 20.
    style.answerFont.SetHeight(-20);
    style.leftPlain = 1;
    s.Show(DocumentMode::Modify);
    QCOMPARE(s.RowText(0)->TextColour(), QColor(0, 255, 0));
    QCOMPARE(s.RowText(0)->font().pixelSize(), 20);
    QVERIFY(s.RowText(0)->font().italic());
    QVERIFY(s.Find(res::CtlQuestionText)->font().bold());
    // A plain style leaves the pane with no background brush.
    QCOMPARE(s.pane.BackgroundBrush().style(), Qt::NoBrush);

    // Not plain: the built-in texture, tiled.
    style.leftPlain = 0;
    s.Refresh();
    QCOMPARE(s.pane.BackgroundBrush().style(), Qt::TexturePattern);
    const QPixmap texture = s.pane.BackgroundBrush().texture();
    // Dividing by the device pixel ratio compares sizes in logical pixels, so the check holds on
    // high-DPI screens.
    QCOMPARE(texture.size() / texture.devicePixelRatio(), QSize(127, 41));
    QCOMPARE(s.pane.viewport()->palette().brush(QPalette::Window).style(), Qt::TexturePattern);

    // A style picture of its own replaces the texture.
    style.backgroundPicture.TakeDib(SmallDib());
    style.backgroundPicture.InitDibData(s.shell);
    // The background is rebuilt from the new picture before Refresh hands it to the pane.
    style.RebuildBackground();
    s.Refresh();
    QCOMPARE(s.pane.BackgroundBrush().texture().size(), QSize(2, 1));
}

void QuestionPaneTest::aClickOnAnAnswersTextTakesTheAnswer_data() {
    QTest::addColumn<int>("singleAnswer");
    QTest::addColumn<ResultState>("resultState");
    QTest::addColumn<QList<bool>>("afterFirst");
    QTest::addColumn<QList<bool>>("afterSecond");
    // With one answer the click on c's text moves the mark from b to c; with several answers both
    // stay marked; after the exam has ended nothing changes.
    QTest::newRow("one answer") << 1 << ResultState::None << QList<bool>{false, true, false}
                                << QList<bool>{false, false, true};
    QTest::newRow("several answers") << 0 << ResultState::None << QList<bool>{false, true, false}
                                     << QList<bool>{false, true, true};
    QTest::newRow("review takes no clicks")
        << 1 << ResultState::Ended << QList<bool>{false, false, false}
        << QList<bool>{false, false, false};
}

void QuestionPaneTest::aClickOnAnAnswersTextTakesTheAnswer() {
    QFETCH(int, singleAnswer);
    QFETCH(ResultState, resultState);
    QFETCH(QList<bool>, afterFirst);
    QFETCH(QList<bool>, afterSecond);
    Scene s;
    s.Add("Q", {"a", "b", "c"}, {0, 1, 1}).SetSingleAnswer(singleAnswer);
    s.Show(DocumentMode::Exam, resultState);
    QTest::mouseClick(s.RowText(1), Qt::LeftButton);
    QCOMPARE(s.RowMarks(), afterFirst);
    // Space on the text, as Tab leaves the focus there, is the same click.
    s.host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s.host));
    // Focus is put on the text directly, as Tab would leave it there, and Space then acts as a
    // click.
    s.RowText(2)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(s.RowText(2), Qt::Key_Space);
    QCOMPARE(s.RowMarks(), afterSecond);
    const Question& q = *s.doc->GetQuestion(0);
    for (int k = 0; k < 3; ++k)
        QCOMPARE(q.IsAnswerMarked(k), resultState == ResultState::None && afterSecond.at(k));
    QCOMPARE(q.IsAnswered(), resultState == ResultState::None);
    // No text editor is opened outside the editing view.
    QVERIFY(!s.pane.TextEditor() || !s.pane.TextEditor()->isVisible());
}

void QuestionPaneTest::tabReadsTheEditingViewAsTheScreenDoes() {
    Scene s;
    s.Add("Q", {"a", "b"}, {1, 0});
    s.Show(DocumentMode::Modify);
    s.host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s.host));
    // The switch, the question, "Add" (left), the picture button (right), then the rows.
    const QList<QWidget*> expected{s.Find(res::CtlSeveralTrue), s.Find(res::CtlQuestionText),
                                   s.Find(res::CtlAddAnswer), s.Find(res::CtlEditPicture),
                                   s.RowText(0)};
    // Add lies left of the picture button, so the tab order follows the screen from left to right.
    QVERIFY(s.Find(res::CtlAddAnswer)->x() < s.Find(res::CtlEditPicture)->x());
    expected.first()->setFocus(Qt::TabFocusReason);
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected.at(i));
    }
    // An answer added later comes last, and the order holds after the switch.
    QTest::mouseClick(s.Find(res::CtlAddAnswer), Qt::LeftButton);
    QTest::mouseClick(s.Find(res::CtlSeveralTrue), Qt::LeftButton);
    // After Add and the switch, starting from row 1's Delete, Tab must pass through the new row's
    // text, its check box and its Delete in turn.
    s.Delete(1)->setFocus(Qt::TabFocusReason);
    for (QWidget* next : {static_cast<QWidget*>(s.RowText(2)), static_cast<QWidget*>(s.Mark(2)),
                          static_cast<QWidget*>(s.Delete(2))}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void QuestionPaneTest::theTextWithTheFocusShowsIt() {
    Scene s;
    s.Add("Q", {"a", "b"}, {1, 0});
    for (DocumentMode mode : {DocumentMode::Modify, DocumentMode::Exam}) {
        s.Show(mode);
        s.host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s.host));
        for (QWidget* text : {s.Find(res::CtlQuestionText), static_cast<QWidget*>(s.RowText(1))}) {
            // Focus is moved away first so that the first grab shows the text without focus.
            s.Find(res::CtlAddAnswer)->setFocus(Qt::OtherFocusReason);
            s.pane.setFocus(Qt::OtherFocusReason);
            const QImage plain = text->grab().toImage();
            text->setFocus(Qt::TabFocusReason);
            QVERIFY(text->hasFocus());
            const QImage focused = text->grab().toImage();
            QVERIFY2(plain != focused, qPrintable(text->objectName()));
        }
    }
}

void QuestionPaneTest::theSeveralAnswersSwitchIsNamed() {
    Scene s;
    s.Add("Q", {"a", "b"}, {1, 0});
    s.Show(DocumentMode::Modify);
    auto* severalTrue = s.Find<QCheckBox>(res::CtlSeveralTrue);
    QCOMPARE(severalTrue->toolTip(), QStringLiteral("Several answers may be true"));
    // Screen readers get the same name as the tooltip.
    QCOMPARE(severalTrue->accessibleName(), severalTrue->toolTip());
}

// What the examiner does on the pane reaches the undo history: one change for each, the
// candidate's marks never.
void QuestionPaneTest::editsAreReportedForUndo() {
    Scene s;
    s.Add("Q", {"a", "b"}, {1, 0});
    std::vector<QuestionEdit> edits;
    // The sink receives one QuestionEdit for each change the examiner makes; the five actions
    // below must give exactly five.
    ScreenOf(s.session).Editor().SetEditSink(
        [&edits](QuestionEdit e) { edits.push_back(std::move(e)); });
    s.Show(DocumentMode::Modify);
    s.EditText(s.Find(res::CtlQuestionText), QStringLiteral("Typed"));
    QTest::mouseClick(s.Find(res::CtlAddAnswer), Qt::LeftButton);
    QTest::mouseClick(s.Mark(1), Qt::LeftButton);
    QTest::mouseClick(s.Find(res::CtlSeveralTrue), Qt::LeftButton);
    QTest::mouseClick(s.Delete(0), Qt::LeftButton);
    QCOMPARE(edits.size(), std::size_t{5});
    // Undone in turn, the question is as it was.
    for (auto e = edits.rbegin(); e != edits.rend(); ++e)
        QVERIFY(UndoQuestionEdit(*s.doc, *e));
    const Question& q = *s.doc->GetQuestion(0);
    QCOMPARE(q.GetText(), std::string("Q"));
    QCOMPARE(s.ModelTexts(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QVERIFY(q.IsSingleAnswer() && q.IsAnswerTrue(0) && !q.IsAnswerTrue(1));

    s.Show(DocumentMode::Exam);
    QTest::mouseClick(s.Mark(1), Qt::LeftButton);
    QTest::mouseClick(s.RowText(0), Qt::LeftButton);
    // The candidate's clicks in the exam view add no edits.
    QCOMPARE(edits.size(), std::size_t{5});
}

// A text opened again is all selected, so that typing replaces it; the editor's own undo brings
// it back and its redo takes the typing again.
void QuestionPaneTest::reEditingKeepsTheSelectionAndTheEditorUndoes() {
    Scene s;
    const QString long_text(2000, QLatin1Char('x'));
    s.Add(long_text.toStdString(), {"a", "b"}, {1, 0});
    s.Show(DocumentMode::Modify);
    QTest::mouseClick(s.Find(res::CtlQuestionText), Qt::LeftButton);
    EditTextDialog* editor = s.pane.TextEditor();
    QVERIFY(editor);
    QPlainTextEdit* edit = editor->Editor();
    // Keys reach the editor only once its window is active.
    QVERIFY(QTest::qWaitForWindowActive(editor));
    // A reopened text opens fully selected, so the first key replaces all 2000 characters.
    QCOMPARE(edit->textCursor().selectedText(), long_text);
    QTest::keyClick(edit, Qt::Key_Y);
    QCOMPARE(edit->toPlainText(), QStringLiteral("y"));
    QTest::keySequence(edit, QKeySequence::Undo);
    QCOMPARE(edit->toPlainText(), long_text);
    QVERIFY(editor->isVisible());
    // Ctrl+Shift+Z redoes the typing and Ctrl+Z undoes it again, leaving the original text.
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(edit->toPlainText(), QStringLiteral("y"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->toPlainText(), long_text);
    editor->EndEdit();
    // The edit ends with the original text, so the document still holds it unchanged.
    QCOMPARE(s.doc->GetQuestion(0)->GetText(), long_text.toStdString());
}

// Creates the application and runs every slot. The moc include is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(QuestionPaneTest)
#include "QuestionPaneTest.moc"
