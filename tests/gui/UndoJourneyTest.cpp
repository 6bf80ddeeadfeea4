// An examiner changes an exam and takes changes back in the running program: Edit → Undo and
// Redo over texts, answers, true marks, the several-answers switch and questions added and
// deleted; the edit-text dialog's own undo while it is open; the history ending at Save and New.
#include <QCheckBox>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "ModalDriver.h"
#include "ProgramHarness.h"
#include "Typing.h"
#include "core/commands/CommandTable.h"
#include "core/commands/NavigationController.h"
#include "gui/EditTextDialog.h"

using namespace kvalitor;
using namespace kvalitor::testing;

class UndoJourneyTest : public ProgramRunTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theMenuHasUndoAndRedo();
    void changesOfAQuestionAreUndoneAndRedone();
    void questionsAddedAndDeletedAreUndone();
    void theTextEditorUndoesItsOwnTyping();
    void saveAndNewEndTheHistory();

private:
    QAbstractButton* Mark(int k) const {
        return program->Left<QAbstractButton>(res::RowMarkBase + k);
    }
    // A new exam whose first question reads "Q" with the answers "a" and "b", "a" true.
    void TypeFirstQuestion();
    void PressInFrame(QKeyCombination keys);
};

void UndoJourneyTest::init() {
    QVERIFY(StartProgram());
}

void UndoJourneyTest::cleanup() {
    StopProgram();
}

void UndoJourneyTest::TypeFirstQuestion() {
    program->Run(cmd::FileNew);
    QCOMPARE(program->Doc().mode, DocumentMode::Modify);
    program->EditText(res::CtlQuestionText, QStringLiteral("Q"));
    auto* add = program->Left<QPushButton>(res::CtlAddAnswer);
    program->Click(add);
    program->Click(add);
    program->EditText(res::RowTextBase + 0, QStringLiteral("a"));
    program->EditText(res::RowTextBase + 1, QStringLiteral("b"));
    program->Click(Mark(0));
}

void UndoJourneyTest::PressInFrame(QKeyCombination keys) {
    MainFrame& frame = program->Frame();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    QTest::keyClick(&frame, keys.key(), keys.keyboardModifiers());
}

void UndoJourneyTest::theMenuHasUndoAndRedo() {
    QMenu* edit = nullptr;
    for (QAction* a : program->Frame().menuBar()->actions())
        if (a->text() == QStringLiteral("&Edit"))
            edit = a->menu();
    QVERIFY(edit);
    QCOMPARE(edit->actions(), (QList<QAction*>{program->Frame().Action(cmd::EditUndo),
                                               program->Frame().Action(cmd::EditRedo)}));
    // Nothing to take back yet.
    program->Run(cmd::FileNew);
    QVERIFY(!program->Enabled(cmd::EditUndo));
    QVERIFY(!program->Enabled(cmd::EditRedo));
}

void UndoJourneyTest::changesOfAQuestionAreUndoneAndRedone() {
    TypeFirstQuestion();
    program->Click(program->Left<QAbstractButton>(res::CtlSeveralTrue));
    QVERIFY(qobject_cast<QCheckBox*>(Mark(0)));
    QVERIFY(program->Enabled(cmd::EditUndo));
    QVERIFY(!program->Enabled(cmd::EditRedo));
    const Question& q = *program->Doc().GetQuestion(0);

    // Each step back shows the question as it was before that change.
    program->Run(cmd::EditUndo); // the switch
    QVERIFY(qobject_cast<QRadioButton*>(Mark(0)));
    QVERIFY(Mark(0)->isChecked());
    PressInFrame(Qt::CTRL | Qt::Key_Z); // the true mark
    QVERIFY(!Mark(0)->isChecked());
    QVERIFY(!q.IsAnswerTrue(0));
    program->Run(cmd::EditUndo); // answer "b" typed
    QCOMPARE(program->AnswerTexts(),
             (QStringList{QStringLiteral("a"), EditTextDialog::DefaultAnswerText()}));
    program->Run(cmd::EditUndo); // answer "a" typed
    program->Run(cmd::EditUndo); // the second answer added
    QCOMPARE(program->AnswerTexts(), QStringList{EditTextDialog::DefaultAnswerText()});
    program->Run(cmd::EditUndo); // the first answer added
    program->Run(cmd::EditUndo); // the question typed
    QVERIFY(program->AnswerTexts().isEmpty());
    QCOMPARE(program->QuestionText().toStdString(), std::string(Answer::DefaultText));
    QVERIFY(!program->Enabled(cmd::EditUndo));
    QVERIFY(program->Doc().IsModified());

    // And forward again, by the menu and by the keys.
    for (int i = 0; i < 4; ++i)
        program->Run(cmd::EditRedo);
    PressInFrame(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    PressInFrame(Qt::CTRL | Qt::Key_Y);
    QCOMPARE(program->QuestionText(), QStringLiteral("Q"));
    QCOMPARE(program->AnswerTexts(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QVERIFY(Mark(0)->isChecked() && !Mark(1)->isChecked());
    QVERIFY(q.IsAnswerTrue(0) && q.IsSingleAnswer());
    program->Run(cmd::EditRedo);
    QVERIFY(qobject_cast<QCheckBox*>(Mark(0)));
    QVERIFY(!program->Enabled(cmd::EditRedo));

    // A new change after an undo drops what could have been redone.
    program->Run(cmd::EditUndo);
    QVERIFY(program->Enabled(cmd::EditRedo));
    program->Click(Mark(1));
    QVERIFY(!program->Enabled(cmd::EditRedo));
}

void UndoJourneyTest::questionsAddedAndDeletedAreUndone() {
    TypeFirstQuestion();
    program->ClickRight(res::CtlNext);
    QCOMPARE(program->Doc().GetQuestionCount(), 2);
    program->EditText(res::CtlQuestionText, QStringLiteral("Second"));
    program->ClickRight(res::CtlPrevious);
    program->ClickRight(res::CtlDeleteQuestion);
    QCOMPARE(program->Doc().GetQuestionCount(), 1);
    QCOMPARE(program->QuestionText(), QStringLiteral("Second"));

    // The deleted question comes back in its place and is shown.
    program->Run(cmd::EditUndo);
    QCOMPARE(program->Doc().GetQuestionCount(), 2);
    QCOMPARE(program->Digits(), (std::array<int, 3>{BlankDigit, BlankDigit, 1}));
    QCOMPARE(program->QuestionText(), QStringLiteral("Q"));
    QCOMPARE(program->AnswerTexts(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // The second question's text, then the question itself.
    program->Run(cmd::EditUndo);
    QCOMPARE(program->Digits(), (std::array<int, 3>{BlankDigit, BlankDigit, 2}));
    QCOMPARE(program->QuestionText().toStdString(), std::string(Answer::DefaultText));
    program->Run(cmd::EditUndo);
    QCOMPARE(program->Doc().GetQuestionCount(), 1);
    QCOMPARE(program->Digits(), (std::array<int, 3>{BlankDigit, BlankDigit, 1}));
    QCOMPARE(program->QuestionText(), QStringLiteral("Q"));

    program->Run(cmd::EditRedo);
    program->Run(cmd::EditRedo);
    program->Run(cmd::EditRedo);
    QCOMPARE(program->Doc().GetQuestionCount(), 1);
    QCOMPARE(program->Doc().GetQuestion(0)->GetText(), std::string("Second"));
}

// While the edit-text dialog is open, Ctrl+Z and Ctrl+Shift+Z are its own: the text opened
// all selected and replaced by one key comes back, and the exam's history is left alone.
void UndoJourneyTest::theTextEditorUndoesItsOwnTyping() {
    TypeFirstQuestion();
    const QString long_text(2000, QLatin1Char('w'));
    program->EditText(res::CtlQuestionText, long_text);
    auto* target = program->Left<QLabel>(res::CtlQuestionText);
    QTest::mouseClick(target, Qt::LeftButton);
    EditTextDialog* editor = program->Frame().LeftPane()->TextEditor();
    QVERIFY(QTest::qWaitForWindowActive(editor));
    QPlainTextEdit* edit = editor->Editor();
    QCOMPARE(edit->textCursor().selectedText(), long_text);
    QTest::keyClick(edit, Qt::Key_K);
    QCOMPARE(edit->toPlainText(), QStringLiteral("k"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->toPlainText(), long_text);
    QVERIFY(editor->isVisible());
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(edit->toPlainText(), QStringLiteral("k"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    editor->EndEdit();
    // The exam's history was not touched: its last change is still the long text.
    QCOMPARE(program->Doc().GetQuestion(0)->GetText(), long_text.toStdString());
    program->Run(cmd::EditUndo);
    QCOMPARE(program->QuestionText(), QStringLiteral("Q"));
}

void UndoJourneyTest::saveAndNewEndTheHistory() {
    TypeFirstQuestion();
    program->ClickRight(res::CtlNext);
    program->EditText(res::CtlQuestionText, QStringLiteral("Second"));
    auto* add = program->Left<QPushButton>(res::CtlAddAnswer);
    program->Click(add);
    program->Click(add);
    program->EditText(res::RowTextBase + 0, QStringLiteral("c"));
    program->EditText(res::RowTextBase + 1, QStringLiteral("d"));
    program->Click(Mark(1));
    QVERIFY(program->Enabled(cmd::EditUndo));

    ChooseFileNextTime(QStringLiteral("undone"));
    program->Run(cmd::FileSave);
    QVERIFY(!program->Doc().IsModified());
    QVERIFY(!program->Enabled(cmd::EditUndo));

    program->Click(Mark(0));
    QVERIFY(program->Enabled(cmd::EditUndo));
    QString asked;
    AnswerNextMessage(asked, QMessageBox::No);
    program->Run(cmd::FileNew);
    QCOMPARE(asked, QStringLiteral("Save current exam?"));
    QVERIFY(!program->Enabled(cmd::EditUndo));
    QVERIFY(!program->Enabled(cmd::EditRedo));
}

QTEST_MAIN(UndoJourneyTest)
#include "UndoJourneyTest.moc"
