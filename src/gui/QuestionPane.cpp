/*
 * Builds and lays out the question pane from the bound session's question editor and from the
 * document's mode and result state. Refresh ends an open text edit, destroys the answer rows and
 * hides every fixed control. Rebuild then picks the result, editing or exam build; each build
 * places controls from the top down by advancing `cursor`, and sizes the canvas through
 * SetScrollRange. User actions such as adding or deleting answers, switching several-true, and
 * clicking marks, texts or the picture go to the editor first; the pane then updates the affected
 * rows and lays the pane out again. Texts cross between the document's code page and QString
 * through ExamText and ExamBytes. Text edits share one lazily made EditTextDialog, and an edit's
 * result is dropped if the editor has loaded since the edit began.
 */
#include "gui/QuestionPane.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "core/commands/LiveScreen.h"
#include "core/exam/AttemptJournal.h"
#include "core/exam/QuestionEditor.h"
#include "core/model/ExamDocument.h"
#include "core/model/Question.h"
#include "core/report/ScoreReport.h"
#include "core/session/Session.h"
#include "core/shell/Shell.h"
#include "gui/AnswerRow.h"
#include "gui/EditTextDialog.h"
#include "gui/Images.h"
#include "gui/ResourceIds.h"
#include "gui/TextStatic.h"
#include "platform/TextConversion.h"

namespace kvalitor {

using namespace panelayout;

namespace {

// Copies core's pane rectangle into a QRect field by field.
QRect ToRect(const PaneRect& r) {
    return {r.x, r.y, r.width, r.height};
}

} // namespace

QuestionPane::QuestionPane(QWidget* parent) : QScrollArea(parent) {
    res::SetId(this, res::QuestionPaneWindow);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Question pane"));
    // The canvas is sized by SetScrollRange, not by the scroll area, because the controls sit at
    // absolute positions on it.
    setWidgetResizable(false);
    canvas = new QWidget;
    // Watching the canvas lets eventFilter see ChildAdded and hook every control created later,
    // the rows included.
    canvas->installEventFilter(this);
    canvas->resize(Margin, Margin);
    setWidget(canvas);
    // The background is the viewport's: plain, or the style's tiled picture behind everything.
    canvas->setAutoFillBackground(false);
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);

    // Each fixed control is created once, hidden and given its resource id. Each build shows the
    // controls its view needs.
    resultMessage = res::Hidden(new TextStatic(tr("Message about result and ..."), canvas),
                                res::CtlResultMessage);
    resultMessage->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    severalTrue = res::Hidden(new QCheckBox(canvas), res::CtlSeveralTrue);
    // The box has no caption of its own (it sits beside the question): it is named for the
    // pointer and for screen readers.
    severalTrue->setToolTip(tr("Several answers may be true"));
    severalTrue->setAccessibleName(tr("Several answers may be true"));
    questionText = res::Hidden(new TextStatic(tr("Question"), canvas), res::CtlQuestionText);
    questionText->setFocusPolicy(Qt::TabFocus);
    editPicture = res::Hidden(new QPushButton(canvas), res::CtlEditPicture);
    editPicture->setAccessibleName(tr("Picture"));
    editPicture->setToolTip(tr("Picture"));
    // The editing Picture button starts with the no-picture bitmap until a question with a picture
    // is built.
    ShowPictureBitmap(false);
    addAnswer = res::Hidden(new QPushButton(tr("Add"), canvas), res::CtlAddAnswer);
    showPicture = res::Hidden(new QPushButton(tr("Picture"), canvas), res::CtlShowPicture);
    showPicture->setCheckable(true);
    picture = res::Hidden(new QLabel(canvas), res::CtlPicture);
    // The picture takes no clicks; it stays enabled, since a disabled label greys its pixmap.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    reportText = res::Hidden(new TextStatic(tr("NRaport"), canvas), res::CtlReportText);

    // The question text is edited under QuestionEditor::QuestionText. Answer texts take the same
    // path with their row index.
    connect(questionText, &TextStatic::clicked, this,
            [this] { EditText(questionText, QuestionEditor::QuestionText); });
    connect(addAnswer, &QPushButton::clicked, this, &QuestionPane::AddAnswer);
    connect(severalTrue, &QCheckBox::clicked, this, &QuestionPane::SwitchSeveralTrue);
    connect(editPicture, &QPushButton::clicked, this, &QuestionPane::EditPicture);
    // In the exam view, checking "Picture" lays the pane out again with the picture in place of
    // the answer texts and marks.
    connect(showPicture, &QPushButton::clicked, this, &QuestionPane::Relayout);

    layoutWidth = InitialLayoutWidth(ScreenWidth());
}

QuestionPane::~QuestionPane() {
    // Clearing the ended handler keeps the dialog from calling TextEdited on this pane while the
    // pane is being torn down.
    rows.clear();
    if (textEditor)
        textEditor->SetEndedHandler({});
}

void QuestionPane::Bind(Session* owner) {
    session = owner;
    // Binding a null session clears `doc` as well, so Refresh and Commit do nothing afterwards.
    doc = owner ? &owner->Doc() : nullptr;
    // An existing dialog gets the new code page. A dialog made later gets it in EditText.
    if (textEditor && doc)
        textEditor->SetCodec(doc->Codec());
}

QuestionEditor& QuestionPane::Editor() const {
    return ScreenOf(*session).Editor();
}

bool QuestionPane::IsDirty() const {
    return session && Editor().IsDirty();
}

bool QuestionPane::MultipleAnswers() const {
    return session && Editor().SeveralTrue();
}

AnswerRow* QuestionPane::Row(int k) const {
    // An index out of range gives null instead of indexing, e.g. Row(-1) or Row(RowCount()).
    return k >= 0 && k < RowCount() ? rows[static_cast<std::size_t>(k)].get() : nullptr;
}

int QuestionPane::ScreenWidth() const {
    const QScreen* s = screen();
    // Falls back to 1024 while the pane is on no screen.
    return s ? s->geometry().width() : 1024;
}

QString QuestionPane::ExamText(const std::string& bytes) const {
    // Without a document, the bytes are taken as UTF-8.
    return doc ? ToQString(doc->Codec(), bytes) : QString::fromStdString(bytes);
}

std::string QuestionPane::ExamBytes(const QString& text) const {
    // The text editor refuses what the code page cannot hold; should anything else slip in, it
    // is not stored (an empty text leaves the question's text) rather than stored mangled.
    return doc ? FromQString(doc->Codec(), text).value_or(std::string()) : text.toStdString();
}

// --- The document's update. ---

void QuestionPane::Refresh() {
    // No document bound: nothing is built.
    if (!doc)
        return;
    // A text still open is dropped (the editor has loaded since it began): the question it
    // was for may be gone by now.
    EndOpenEdit();
    ++rebuilds;
    rows.clear();
    // Every fixed control is hidden, so each build shows only the ones its view needs.
    for (QWidget* w : {static_cast<QWidget*>(resultMessage), static_cast<QWidget*>(reportText)})
        w->hide();
    for (QWidget* w : {static_cast<QWidget*>(questionText), static_cast<QWidget*>(severalTrue),
                       static_cast<QWidget*>(editPicture), static_cast<QWidget*>(addAnswer),
                       static_cast<QWidget*>(showPicture), static_cast<QWidget*>(picture)})
        w->hide();
    // Rebuild comes before OrderTabs because the tab chain includes the new rows.
    Rebuild();
    OrderTabs();
    viewport()->update();
}

void QuestionPane::Rebuild() {
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    // A page is the view's size (the scroll area keeps that); a line a tenth of it.
    horizontalScrollBar()->setSingleStep(std::max(1, viewport()->width() / 10));
    verticalScrollBar()->setSingleStep(std::max(1, viewport()->height() / 10));
    SetScrollRange({Margin, Margin});
    view = PaneViewFor(doc->mode, doc->resultState);
    // The background is set before the build, since the view chosen on the line above decides
    // nothing about it but the style may have changed.
    ApplyBackground();
    const Question* question = Editor().Shown();
    // The result view is built even without a question. The other views need a shown question;
    // without one the pane stays empty.
    if (view == PaneView::Result)
        RebuildResult();
    else if (question && view == PaneView::Editing)
        RebuildEditing();
    else if (question)
        RebuildExam();
}

void QuestionPane::RebuildResult() {
    Style& style = session->GetStyle();
    const int W = layoutWidth;
    messageFont.CopyFrom(style.messageFont);
    resultMessage->setText(ExamText(doc->resultText));
    messageFont.ApplyTo(resultMessage);
    resultMessage->SetTextColour(ToQColor(messageFont.GetColour()));
    // `view` is Result here, so MeasureTextHeight also gives each line-fed line room of its own.
    const int h = MeasureTextHeight(W, resultMessage->font(), resultMessage->text());
    const int top = ResultMessageTop(contentsRect().height(), h, doc->resultState);
    resultMessage->setGeometry(Margin, top, W, h);
    // The cursor's x is the full width W and its y is the message's bottom. The report, when there
    // is one, starts there.
    cursor = {W, top + h};
    // The score report appears only once the attempt has ended, directly under the message.
    if (doc->resultState == ResultState::Ended) {
        questionFont.CopyFrom(style.questionFont);
        reportText->setText(ExamText(BuildReportText(*session)));
        questionFont.ApplyTo(reportText);
        reportText->SetTextColour(ToQColor(questionFont.GetColour()));
        const int reportHeight = MeasureTextHeight(W, reportText->font(), reportText->text());
        reportText->setGeometry(Margin, cursor.y, W, reportHeight);
        cursor.y += reportHeight;
    }
    SetScrollRange(cursor);
    resultMessage->show();
    reportText->setVisible(doc->resultState == ResultState::Ended);
}

void QuestionPane::RebuildEditing() {
    Style& style = session->GetStyle();
    // The Picture button's icon shows whether the question has a picture.
    ShowPictureBitmap(Editor().HasPicture());
    questionFont.CopyFrom(style.questionFont);
    answerFont.CopyFrom(style.answerFont);
    questionText->setText(ExamText(std::string(Editor().Text())));
    questionFont.ApplyTo(questionText);
    questionText->SetTextColour(ToQColor(questionFont.GetColour()));
    // "Add" sits left of "Picture" under the question text.
    cursor = LayoutLine(Margin, Margin, severalTrue, questionText, editPicture, addAnswer);
    severalTrue->setChecked(Editor().SeveralTrue());
    for (QWidget* w : {static_cast<QWidget*>(questionText), static_cast<QWidget*>(severalTrue),
                       static_cast<QWidget*>(editPicture), static_cast<QWidget*>(addAnswer)})
        w->show();
    showPicture->hide();
    picture->hide();
    // Each answer gets a row that is created, filled and placed in order. The canvas grows to the
    // new cursor before the row is shown, so a shown row never lies outside it.
    for (int k = 0; k < Editor().RowCount(); ++k) {
        AnswerRow& row = CreateRow(false);
        FillRow(row, k);
        PlaceRow(row, k);
        SetScrollRange(cursor);
        row.Show(true, false);
    }
    SetScrollRange(cursor);
}

void QuestionPane::RebuildExam() {
    Style& style = session->GetStyle();
    // In the review the question is drawn in the mistakes font.
    questionFont.CopyFrom(view == PaneView::Review ? style.mistakesFont : style.questionFont);
    answerFont.CopyFrom(style.answerFont);
    questionText->setText(ExamText(std::string(Editor().Text())));
    questionFont.ApplyTo(questionText);
    questionText->SetTextColour(ToQColor(questionFont.GetColour()));
    cursor = LayoutLine(Margin, Margin, severalTrue, questionText, showPicture, nullptr);
    severalTrue->setChecked(Editor().SeveralTrue()); // holds the question's setting, hidden
    // The picture toggle starts unchecked on each build, so the answers show first.
    showPicture->setChecked(false);
    showPicture->setVisible(Editor().HasPicture());
    picture->hide();
    questionText->show();
    for (int k = 0; k < Editor().RowCount(); ++k) {
        // Any result state other than None builds disabled rows, so the marks cannot be changed
        // then.
        AnswerRow& row = CreateRow(doc->resultState != ResultState::None);
        FillRow(row, k);
        PlaceRow(row, k);
        row.Show(true, true);
    }
    SetScrollRange(cursor);
}

AnswerRow& QuestionPane::CreateRow(bool disabled) {
    // The new row's index is the current count. Its ids are each base plus k, so row k's text,
    // mark and Delete button get the k-th id of their kind.
    const int k = RowCount();
    auto row = std::make_unique<AnswerRow>();
    row->Create(canvas, res::RowTextBase + k, res::RowMarkBase + k, res::RowDeleteBase + k,
                disabled);
    AnswerRow& created = *row;
    TextStatic* text = created.Text();
    // Each callback captures the row's index as it was when the row was created.
    row->onTextClicked = [this, text, k] { TextClicked(text, k); };
    row->onMarkClicked = [this, k] { MarkClicked(k); };
    row->onDeleteClicked = [this, k] { DeleteAnswer(k); };
    rows.push_back(std::move(row));
    return created;
}

void QuestionPane::FillRow(AnswerRow& row, int k) {
    row.ApplyAnswerFont(answerFont.GetLogFont());
    row.Text()->SetTextColour(ToQColor(answerFont.GetColour()));
    row.SetText(ExamText(Editor().RowText(k)));
    // The editor's true or false mark is shown as 1 or 0.
    row.SetMark(Editor().RowMark(k) ? 1 : 0);
    row.SetMultiple(Editor().SeveralTrue());
}

void QuestionPane::PlaceRow(AnswerRow& row, int k) {
    // Each row starts at the left margin. Its top comes from the previous line's bottom and the
    // row's index, through core's RowTop.
    cursor.x = Margin;
    cursor.y = RowTop(cursor.y, k);
    cursor = LayoutLine(cursor.x, cursor.y, row.Mark(), row.Text(), row.DeleteButton(), nullptr);
}

// --- Layout. ---

int QuestionPane::MeasureTextHeight(int width, const QFont& font, const QString& text) {
    // The lines are counted by laying the text out with the font at the width.
    int extraLines = 0;
    // In the result view, each piece that ends in a line feed adds at least one line on top of the
    // wrapped count of the whole text. For example, two line-fed lines that each fit add 2.
    if (view == PaneView::Result) {
        // The text goes to UTF-8 to be split, and each piece is turned back with fromUtf8.
        const std::string utf8 = text.toStdString();
        for (std::string_view piece : PiecesBeforeLineFeeds(utf8))
            extraLines += std::max(
                1, WrappedLineCount(
                       QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size())), font,
                       width));
    }
    const int lines = extraLines + WrappedLineCount(text, font, width);
    // The height follows from the line count, the font's line height and its external leading.
    return TextBoxHeight(lines, LineHeight(font), ExternalLeading(font));
}

PanePoint QuestionPane::LayoutLine(int x, int y, QWidget* lead, TextStatic* text, QWidget* right,
                                   QWidget* left) {
    // The text is measured at TextWidth(layoutWidth), narrower than the full layout width, which
    // leaves room for the lead and side controls.
    const int height = MeasureTextHeight(TextWidth(layoutWidth), text->font(), text->text());
    const kvalitor::LineLayout line = kvalitor::LayoutLine(x, y, layoutWidth, height);
    lead->setGeometry(ToRect(line.lead));
    text->setGeometry(ToRect(line.text));
    // `left` is null for exam lines and answer rows, whose line has no left button.
    if (left)
        left->setGeometry(ToRect(line.left));
    right->setGeometry(ToRect(line.right));
    return line.end;
}

void QuestionPane::Relayout() {
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    SetScrollRange({Margin, Margin});
    const bool exam = IsExamView(view);
    // The question line is redone with the view's buttons: the picture toggle in the exam view, or
    // "Picture" and "Add" while editing.
    cursor = LayoutLine(Margin, Margin, severalTrue, questionText, exam ? showPicture : editPicture,
                        exam ? nullptr : addAnswer);
    // A checked picture takes the answers' place. The cursor keeps the wider x and takes the
    // picture's bottom.
    if (exam && showPicture->isChecked()) {
        const PanePoint end = ShowPicture(cursor);
        cursor = {std::max(cursor.x, end.x), end.y};
    } else {
        // Otherwise the picture is hidden and every row is placed and shown again, keeping its
        // contents.
        picture->hide();
        for (int k = 0; k < RowCount(); ++k) {
            AnswerRow& row = *rows[static_cast<std::size_t>(k)];
            PlaceRow(row, k);
            row.Show(true, true);
        }
    }
    // A right margin is added before the canvas is sized.
    cursor.x += Margin;
    SetScrollRange(cursor);
    viewport()->update();
}

PanePoint QuestionPane::ShowPicture(PanePoint at) {
    // The wait cursor covers the decoding. Without a session there is no shell to show it.
    Shell* shell = session ? &session->GetShell() : nullptr;
    if (shell)
        shell->BeginWaitCursor();
    // The answer texts and marks give way to the picture.
    for (auto& row : rows) {
        row->Text()->hide();
        row->Mark()->hide();
    }
    PanePoint end = at;
    const Question* question = Editor().Shown();
    const std::optional<DecodedImage> bitmap =
        question ? question->GetPictureBitmap() : std::nullopt;
    // Without a bitmap, or without a shown question, the end stays at `at`.
    if (bitmap) {
        picture->setPixmap(images::FromDecoded(*bitmap));
        const PaneRect place = PicturePlace(layoutWidth, at.y, bitmap->width, bitmap->height);
        picture->setGeometry(ToRect(place));
        picture->show();
        end = {place.x + place.width, place.y + place.height};
    }
    // Paired with BeginWaitCursor above.
    if (shell)
        shell->EndWaitCursor();
    return end;
}

void QuestionPane::SetScrollRange(PanePoint range) {
    // The range is remembered so that resizeEvent can fit the canvas to it again.
    scrollRange = range;
    // The canvas fills the view too, so that nothing laid out beside the range is cut off; a
    // scroll bar that the range needs narrows the view, and the canvas takes that into account
    // so that one bar does not bring the other.
    const QSize available = maximumViewportSize();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Worked example: view 400×300, bar 16, range 410×290. At first no vertical bar is needed (290
    // ≤ 300). The horizontal bar is needed (410 > 400), which leaves 284 rows, so on the recheck
    // the vertical bar is needed too. The canvas becomes max(410, 384)×max(290, 284) = 410×290.
    bool vertical = range.y > available.height();
    const bool horizontal = range.x > available.width() - (vertical ? bar : 0);
    vertical = range.y > available.height() - (horizontal ? bar : 0);
    canvas->resize(std::max(range.x, available.width() - (vertical ? bar : 0)),
                   std::max(range.y, available.height() - (horizontal ? bar : 0)));
}

void QuestionPane::resizeEvent(QResizeEvent* e) {
    // The base runs first so that contentsRect and the viewport size are current.
    QScrollArea::resizeEvent(e);
    layoutWidth = LayoutWidthFor(contentsRect().width(), ScreenWidth());
    // The canvas is fitted to the new view even when nothing is bound.
    SetScrollRange(scrollRange);
    if (!doc || !isVisible())
        return;
    // The result message's top depends on the pane's height, so the result view is built again.
    // The other views only lay out again, which keeps the rows and their state.
    if (view == PaneView::Result)
        Rebuild();
    else
        Relayout();
}

// --- Style. ---

void QuestionPane::ApplyBackground() {
    Style& style = session->GetStyle();
    QPalette p = viewport()->palette();
    // A plain pane paints the viewport with the pane's own window brush.
    if (style.QuestionPanePlain()) {
        backgroundBrush = QBrush();
        p.setBrush(QPalette::Window, palette().brush(QPalette::Window));
    } else {
        // The tiled brush is made again only when none was made yet or the style's background
        // revision moved on.
        if (!backgroundMade || backgroundRevision != style.BackgroundRevision()) {
            backgroundBrush = images::PaneBackground(style);
            backgroundRevision = style.BackgroundRevision();
            backgroundMade = true;
        }
        p.setBrush(QPalette::Window, backgroundBrush);
    }
    viewport()->setPalette(p);
}

void QuestionPane::ShowPictureBitmap(bool hasPicture) {
    const int id = hasPicture ? res::BmpHasPicture : res::BmpNoPicture;
    editPicture->setIcon(QIcon(images::LoadBitmap(id)));
    editPicture->setIconSize(images::BitmapSize(id));
    // The chosen bitmap id is kept on the button as a property, so it can be read back from it.
    editPicture->setProperty("bitmap", id);
}

// --- What the user does. ---

void QuestionPane::AddAnswer() {
    const int k = Editor().AddAnswer();
    // A negative index means the editor added no answer, so nothing changes.
    if (k < 0)
        return;
    AnswerRow& row = CreateRow(false);
    FillRow(row, k);
    // Relayout below places every row again, so this first placement only grows the canvas for the
    // new row.
    PlaceRow(row, RowCount() - 1);
    SetScrollRange(cursor);
    row.Show(true, false); // the Delete button shows: answers are added in the editing view
    OrderTabs();
    Relayout();
}

void QuestionPane::DeleteAnswer(int k) {
    // The editor's plan names the row to destroy and a row to fill again with an answer that
    // moved. A negative `destroyed` means nothing was deleted.
    const RowDeletion plan = Editor().DeleteAnswer(k);
    if (plan.destroyed < 0)
        return;
    // The rows keep their ids: the row that takes the last answer shows it, the last row goes.
    if (plan.refilled >= 0) {
        AnswerRow& kept = *rows[static_cast<std::size_t>(plan.refilled)];
        kept.SetText(ExamText(Editor().RowText(plan.refilled)));
        kept.SetMark(Editor().RowMark(plan.refilled) ? 1 : 0);
    }
    // Erasing the unique_ptr destroys that AnswerRow.
    rows.erase(rows.begin() + plan.destroyed);
    OrderTabs();
    Relayout();
}

void QuestionPane::SwitchSeveralTrue() {
    // The box is set back to what the editor holds, so a switch the editor refuses does not stick.
    Editor().SetSeveralTrue(severalTrue->isChecked());
    const bool several = Editor().SeveralTrue();
    severalTrue->setChecked(several);
    for (int k = 0; k < RowCount(); ++k) {
        AnswerRow& row = *rows[static_cast<std::size_t>(k)];
        row.SetMultiple(several);
        // Every mark is shown as the editor holds it after the switch.
        row.SetMark(Editor().RowMark(k) ? 1 : 0);
    }
    if (view == PaneView::Editing && !several)
        canvas->update(0, 0, severalTrue->geometry().right() + 1, canvas->height());
    OrderTabs();
}

void QuestionPane::OrderTabs() {
    // As the screen reads: the switch left of the question, the question, "Add" left of the
    // picture button under it, then row by row the answer's text (Space on it takes the
    // answer in an attempt), its mark and its Delete button. Tab passes hidden controls over.
    std::vector<QWidget*> chain{severalTrue, questionText, addAnswer, editPicture, showPicture};
    for (const auto& row : rows)
        chain.insert(chain.end(), {row->Text(), row->Mark(), row->DeleteButton()});
    QWidget* previous = nullptr;
    // Any null entry is skipped without breaking the chain.
    for (QWidget* w : chain) {
        if (!w)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void QuestionPane::MarkClicked(int k) {
    // The button has changed itself already; the marks show what the question holds now.
    if (!session)
        return;
    ClickAnswer(*session, Editor(), k);
    // Every row's mark is read again, not only row k's, since the click can change other answers.
    for (int j = 0; j < RowCount(); ++j)
        rows[static_cast<std::size_t>(j)]->SetMark(Editor().RowMark(j) ? 1 : 0);
}

void QuestionPane::TextClicked(TextStatic* target, int k) {
    // The editor decides per row whether a text click edits the text, marks the answer or does
    // nothing.
    switch (Editor().TextClickAction(k)) {
    case QuestionEditor::TextClick::Edit:
        EditText(target, k);
        break;
    case QuestionEditor::TextClick::Mark:
        // As a click on the button itself: the button changes and reports as it does then.
        if (AnswerRow* row = Row(k); row && row->Mark() && row->Mark()->isEnabled())
            row->Mark()->click();
        break;
    case QuestionEditor::TextClick::Nothing:
        break;
    }
}

void QuestionPane::EditText(TextStatic* target, int which) {
    // Nothing happens without a target, or when the editor does not edit texts now.
    if (!target || !Editor().EditsTexts())
        return;
    // The dialog is made on the first edit as a child of the pane and is held by a QPointer.
    if (!textEditor) {
        textEditor = new EditTextDialog(this);
        if (doc)
            textEditor->SetCodec(doc->Codec());
        textEditor->SetEndedHandler(
            [this](QLabel* edited, bool changed) { TextEdited(edited, changed); });
    }
    // Noting the editor's load lets TextEdited drop the result if another question was loaded
    // while the edit was open.
    editLoad = Editor().Loads();
    textEditor->BeginEdit(target, ExamText(Editor().TextToEdit(which)));
}

void QuestionPane::TextEdited(QLabel* target, bool changed) {
    auto* text = qobject_cast<TextStatic*>(target);
    if (text) {
        const int height = MeasureTextHeight(TextWidth(layoutWidth), text->font(), text->text());
        // A text that grew beyond its box lays the pane out again.
        if (text->height() < height)
            Relayout();
        text->show();
    }
    // Nothing is written when the text did not change, the target is not a TextStatic, or the
    // editor loaded since the edit began.
    if (!changed || !text || Editor().Loads() != editLoad)
        return;
    if (text == questionText) {
        Editor().SetText(QuestionEditor::QuestionText, ExamBytes(text->text()));
        return;
    }
    // The edited answer is found by matching its text widget among the rows, and the text is
    // written under that row's index.
    for (int k = 0; k < RowCount(); ++k)
        if (rows[static_cast<std::size_t>(k)]->Text() == text)
            Editor().SetText(k, ExamBytes(text->text()));
}

void QuestionPane::EndOpenEdit() {
    // The edit is ended only when one is open, that is, when the dialog has a target.
    if (textEditor && textEditor->Target())
        textEditor->EndEdit();
}

void QuestionPane::EditPicture() {
    Picture* edited = Editor().PictureToEdit();
    // Nothing happens without a picture to edit or without a picture editor set.
    if (!edited || !pictureEditor)
        return;
    // The editor is told, and the icon redrawn, only when the picture editor reports a change.
    if (pictureEditor(*edited)) {
        Editor().PictureChanged();
        ShowPictureBitmap(Editor().HasPicture());
    }
}

void QuestionPane::EndTextEdit() {
    EndOpenEdit();
}

bool QuestionPane::Commit() {
    if (!doc)
        return false;
    // An open edit shows the busy text in its static: the typed text goes in first.
    EndOpenEdit();
    return Editor().Commit();
}

bool QuestionPane::eventFilter(QObject* watched, QEvent* e) {
    if (watched == canvas && e->type() == QEvent::ChildAdded) {
        // Every control of the canvas, a row's too, is watched for the right button: a disabled
        // control gets the click but passes it on to nobody.
        if (QObject* child = static_cast<QChildEvent*>(e)->child(); child->isWidgetType())
            child->installEventFilter(this);
    } else if (e->type() == QEvent::ContextMenu && watched != canvas) {
        // The watched control's id is mapped to a help topic. 0 means none, and the event passes
        // on.
        if (const int topic = ContextHelpTopic(res::IdOf(watched)); topic != 0) {
            emit contextHelpRequested(topic, static_cast<QContextMenuEvent*>(e)->globalPos());
            // Consumed, so no context menu follows the help request.
            return true;
        }
    }
    return QScrollArea::eventFilter(watched, e);
}

} // namespace kvalitor
