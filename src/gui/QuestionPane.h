// The question pane: the left side of the main window (res::QuestionPaneWindow). It shows the
// document's current question in one of three views chosen by the document's state: the editing
// view (mode 0), where the examiner types the question and its answers and marks the true ones; the
// exam view (mode 1), where the candidate marks answers, which becomes the review of the
// mistakes once the attempt has been checked; and the result view (mode -1) with the result
// message and, after an attempt, the score report. The answer rows are built at run time, one
// AnswerRow per answer. The pane shows the session's question editor (core/exam/QuestionEditor.h,
// owned by the session's live screen, core/commands/LiveScreen.h) and forwards every click to
// it; the rules of the view, the question shown and the layout arithmetic are core's too
// (core/exam/PaneRules.h).
#pragma once

#include <QBrush>
#include <QPointer>
#include <QScrollArea>
#include <functional>
#include <memory>
#include <vector>

#include "core/exam/PaneRules.h"
#include "core/style/FontRecord.h"
#include "gui/EditTextDialog.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace kvalitor {

class AnswerRow;
class Question;
class ExamDocument;
class Session;
class TextStatic;
class Picture;
class QuestionEditor;

class QuestionPane : public QScrollArea {
    Q_OBJECT
public:
    explicit QuestionPane(QWidget* parent = nullptr);
    ~QuestionPane() override;

    // The document the pane shows (texts in its code page, fonts and background from its
    // style). Until a document is bound, Refresh and Commit do nothing.
    void Bind(Session* session);
    ExamDocument* Document() const { return doc; }

    // The document's update: drops an open text edit, destroys the rows and builds the pane
    // again from the question the session's editor shows, the document's mode and
    // resultState.
    void Refresh();
    // How many times the pane was built again by Refresh.
    int Rebuilds() const { return rebuilds; }
    // True when the shown question changed since it was shown and the document has not been
    // told yet.
    bool IsDirty() const;
    // Ends an open text edit, so that its text reaches the question.
    void EndTextEdit();
    // Tells the document that the shown question changed (marks it modified); true when it
    // had. An open text edit ends first, so that its text reaches the question.
    bool Commit();

    // The Picture dialog: edits the question's picture in place and says whether it changed
    // it. Without one the Picture button does nothing.
    using PictureEditor = std::function<bool(Picture&)>;
    void SetPictureEditor(PictureEditor editor) { pictureEditor = std::move(editor); }

    // The widget the controls live on (absolute geometry inside the scroll area).
    QWidget* Canvas() const { return canvas; }
    PaneView View() const { return view; }
    // W: the width the layout works to.
    int LayoutWidth() const { return layoutWidth; }
    bool MultipleAnswers() const;
    int RowCount() const { return static_cast<int>(rows.size()); }
    AnswerRow* Row(int k) const;
    // The edit-text dialog, made on the first text edit.
    EditTextDialog* TextEditor() const { return textEditor; }
    // The layout position reached by the last layout.
    PanePoint Cursor() const { return cursor; }
    // How far the pane scrolls: the canvas is this large, or as large as the view.
    PanePoint ScrollRange() const { return scrollRange; }
    // The brush the pane's background is painted with (none while the pane is plain).
    QBrush BackgroundBrush() const { return backgroundBrush; }

    // The height `text` takes at `width` pixels in `font`, its lines counted by laying it out
    // at that width; in the result view each line ended by a line feed gets room of its own as
    // well.
    int MeasureTextHeight(int width, const QFont& font, const QString& text);

signals:
    // The right button over a control with a help topic, at `globalPos`.
    void contextHelpRequested(int topic, const QPoint& globalPos);

protected:
    void resizeEvent(QResizeEvent* e) override;
    // The right button over a control of the canvas, disabled ones included.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The session's question editor; a pane is bound before it shows anything.
    QuestionEditor& Editor() const;
    void Rebuild();
    void RebuildResult();
    void RebuildEditing();
    void RebuildExam();
    void Relayout();
    PanePoint LayoutLine(int x, int y, QWidget* lead, TextStatic* text, QWidget* right,
                         QWidget* left);
    PanePoint ShowPicture(PanePoint at);
    AnswerRow& CreateRow(bool disabled);
    void FillRow(AnswerRow& row, int k);
    void PlaceRow(AnswerRow& row, int k);

    void AddAnswer();
    void DeleteAnswer(int k);
    void SwitchSeveralTrue();
    void MarkClicked(int k);
    void TextClicked(TextStatic* target, int k);
    void EditText(TextStatic* target, int which);
    void TextEdited(QLabel* target, bool changed);
    void EditPicture();
    void EndOpenEdit();
    void OrderTabs();

    void SetScrollRange(PanePoint range);
    void ApplyBackground();
    void ShowPictureBitmap(bool hasPicture);
    int ScreenWidth() const;
    QString ExamText(const std::string& bytes) const;
    std::string ExamBytes(const QString& text) const;

    Session* session = nullptr;
    ExamDocument* doc = nullptr;
    QWidget* canvas = nullptr;
    TextStatic* resultMessage = nullptr;
    QCheckBox* severalTrue = nullptr;
    TextStatic* questionText = nullptr;
    QPushButton* editPicture = nullptr;
    QPushButton* addAnswer = nullptr;
    QPushButton* showPicture = nullptr;
    QLabel* picture = nullptr;
    TextStatic* reportText = nullptr;

    std::vector<std::unique_ptr<AnswerRow>> rows;
    FontRecord messageFont;
    FontRecord questionFont;
    FontRecord answerFont;
    int layoutWidth = 0;
    PanePoint cursor{panelayout::Margin, panelayout::Margin};
    PanePoint scrollRange{panelayout::Margin, panelayout::Margin};
    PaneView view = PaneView::Result;
    QPointer<EditTextDialog> textEditor;
    PictureEditor pictureEditor;
    QBrush backgroundBrush;
    unsigned backgroundRevision = 0;
    bool backgroundMade = false;
    int rebuilds = 0;
    // The editor's load the open text edit began on (QuestionEditor::Loads).
    unsigned editLoad = 0;
};

} // namespace kvalitor
