/*
 * Lays out the style dialog over a StyleDialogModel and routes each control's actions into that
 * model. The two texts stay in their edits until OK, when accept encodes them through the code
 * page into the model's entries. The panel boxes write the model on every toggle, and the picture
 * button edits the model's picture in place. Label clicks and font buttons hand the model a
 * label's text and the sample widget; the sample text and colour the model settles on are then
 * copied back into the sample. GuiStyleDialogRunner builds one dialog per call and reports whether
 * it closed with OK.
 */
#include "gui/StyleDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/model/Picture.h"
#include "gui/CodePageInput.h"
#include "gui/DialogButtons.h"
#include "gui/FontDialog.h"
#include "gui/PictureDialog.h"
#include "gui/ResourceIds.h"
#include "gui/TextStatic.h"
#include "platform/TextConversion.h"

namespace kvalitor {

// Centred and word-wrapped, so a label text of any length stays inside the sunken frame.
StyleSample::StyleSample(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
}

void StyleSample::SetFont(const FontRecord& font) {
    setFont(ToQFont(font.GetFont()));
    update();
}

// The COLORREF goes through ToQColor, so its low byte is red. Only the text role changes; the
// background keeps its palette colour.
void StyleSample::SetTextColour(COLORREF colour) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, ToQColor(colour));
    setPalette(p);
}

StyleDialog::StyleDialog(StyleDialogModel& model, Shell& shell, const TextCodec& codec,
                         QWidget* parent)
    : QDialog(parent), model(model), shell(shell), codec(codec) {
    res::SetId(this, res::DlgStyle);
    setWindowTitle(tr("New style for exam."));

    // Each edit starts from the model's stored entry, decoded with the same codec that accept
    // later encodes with.
    congratulation = new QLineEdit(ToQString(codec, model.congratulationEntry), this);
    res::SetId(congratulation, res::CtlStyleCongratulation);
    congratulation->setAccessibleName(tr("Congratulate text"));
    failure = new QLineEdit(ToQString(codec, model.failureEntry), this);
    res::SetId(failure, res::CtlStyleFailure);
    failure->setAccessibleName(tr("Failure text"));
    for (QLineEdit* edit : {congratulation, failure}) {
        edit->setMinimumWidth(300);
        // Moving the cursor to 0 makes a long entry show its beginning rather than its end.
        edit->setCursorPosition(0);
        RefuseForeignCharacters(edit, codec);
    }

    congratulationLabel = Label(tr("Congratulate text"), res::CtlStyleCongratulationLabel);
    TextStatic* failureLabel = Label(tr("Failure text"), res::CtlStyleFailureLabel);
    questionLabel = Label(tr("Question >>"), res::CtlStyleQuestionLabel);
    answerLabel = Label(tr("Answer >>"), res::CtlStyleAnswerLabel);
    mistakesLabel = Label(tr("Mistakes >>"), res::CtlStyleMistakesLabel);
    // Both message labels stand for the one message font, so either click passes MessageSample.
    // LabelText then uses the congratulation label's text for both.
    connect(congratulationLabel, &TextStatic::clicked, this,
            [this] { ShowFontOf(StyleDialogModel::MessageSample); });
    connect(failureLabel, &TextStatic::clicked, this,
            [this] { ShowFontOf(StyleDialogModel::MessageSample); });
    connect(questionLabel, &TextStatic::clicked, this,
            [this] { ShowFontOf(StyleDialogModel::QuestionSample); });
    connect(answerLabel, &TextStatic::clicked, this,
            [this] { ShowFontOf(StyleDialogModel::AnswerSample); });
    connect(mistakesLabel, &TextStatic::clicked, this,
            [this] { ShowFontOf(StyleDialogModel::MistakesSample); });

    QPushButton* messageFont = FontButton(res::CtlStyleMessageFont);
    messageFont->setAccessibleName(tr("Font of the result message"));
    QPushButton* questionFont = FontButton(res::CtlStyleQuestionFont);
    questionFont->setAccessibleName(tr("Question font"));
    QPushButton* answerFont = FontButton(res::CtlStyleAnswerFont);
    answerFont->setAccessibleName(tr("Answer font"));
    QPushButton* mistakesFont = FontButton(res::CtlStyleMistakesFont);
    mistakesFont->setAccessibleName(tr("Mistakes font"));
    connect(messageFont, &QPushButton::clicked, this,
            [this] { EditFont(StyleDialogModel::MessageSample); });
    connect(questionFont, &QPushButton::clicked, this,
            [this] { EditFont(StyleDialogModel::QuestionSample); });
    connect(answerFont, &QPushButton::clicked, this,
            [this] { EditFont(StyleDialogModel::AnswerSample); });
    connect(mistakesFont, &QPushButton::clicked, this,
            [this] { EditFont(StyleDialogModel::MistakesSample); });

    // The sample shows "Sample" until the first label click or font change replaces its text with
    // the model's sample text.
    sample = new StyleSample(this);
    res::SetId(sample, res::CtlStyleSample);
    sample->setText(tr("Sample"));
    sample->setAccessibleName(tr("Sample"));
    sample->setMinimumHeight(70);

    leftPanel = new QCheckBox(tr("Left panel"), this);
    res::SetId(leftPanel, res::CtlStyleLeftPanel);
    rightPanel = new QCheckBox(tr("Right panel"), this);
    res::SetId(rightPanel, res::CtlStyleRightPanel);
    auto* load = new QPushButton(tr("&Load"), this);
    res::SetId(load, res::CtlStyleLoadPicture);
    load->setAccessibleName(tr("Load background picture"));
    load->setAutoDefault(false);
    // Unlike the two texts, the panel flags reach the model as soon as a box toggles, before OK or
    // Cancel.
    connect(leftPanel, &QCheckBox::toggled, this, [this](bool on) { this->model.leftPanel = on; });
    connect(rightPanel, &QCheckBox::toggled, this,
            [this](bool on) { this->model.rightPanel = on; });
    // The changes made there go straight into the style's picture.
    connect(load, &QPushButton::clicked, this,
            [this] { PictureDialog::EditPicture(this->model.pictureRef, this->shell, this); });

    auto* fonts = new QGroupBox(tr("Fonts"), this);
    auto* fontRow = new QHBoxLayout(fonts);
    for (QWidget* w : {static_cast<QWidget*>(questionLabel), static_cast<QWidget*>(questionFont),
                       static_cast<QWidget*>(answerLabel), static_cast<QWidget*>(answerFont),
                       static_cast<QWidget*>(mistakesLabel), static_cast<QWidget*>(mistakesFont)})
        fontRow->addWidget(w);
    auto* background = new QGroupBox(tr("BackGround"), this);
    auto* backgroundColumn = new QVBoxLayout(background);
    backgroundColumn->addWidget(leftPanel);
    backgroundColumn->addWidget(rightPanel);
    backgroundColumn->addWidget(load, 0, Qt::AlignLeft);
    backgroundColumn->addStretch(1);

    // The grid has five rows. The two texts, the message font button, the fonts group and the
    // sample take columns 0–1. The background group fills column 2 beside rows 0–3, and OK/Cancel
    // sits under it in row 4. Only the edit column stretches.
    auto* grid = new QGridLayout(this);
    grid->addWidget(congratulationLabel, 0, 0);
    grid->addWidget(congratulation, 0, 1);
    grid->addWidget(failureLabel, 1, 0);
    grid->addWidget(failure, 1, 1);
    grid->addWidget(messageFont, 2, 1, Qt::AlignRight);
    grid->addWidget(fonts, 3, 0, 1, 2);
    grid->addWidget(sample, 4, 0, 1, 2);
    grid->addWidget(background, 0, 2, 4, 1);
    grid->addWidget(MakeOkCancel(this, Qt::Horizontal, tr("OK"), tr("Cancel")), 4, 2,
                    Qt::AlignBottom);
    grid->setColumnStretch(1, 1);

    setTabOrder(congratulation, failure);

    // Opening: the sample in black, the boxes as the style shows its panes.
    model.sampleColour = 0;
    sample->SetTextColour(model.sampleColour);
    // The toggled connections already exist here. setChecked emits only when the state changes,
    // and it then writes the same value back into the model field.
    leftPanel->setChecked(model.leftPanel);
    rightPanel->setChecked(model.rightPanel);
}

// The working fonts still name the sample as their window; the model they belong to goes with
// the EditStyle call that made this dialog, before any of them could give it a font again.
StyleDialog::~StyleDialog() = default;

// Every label is a TextStatic, which paints its own layout wrapped at its width whatever
// setWordWrap says. The minimum width (the text's advance plus 4 pixels) keeps the one-line label
// from being squeezed into a wrap.
TextStatic* StyleDialog::Label(const QString& text, int id) {
    auto* label = new TextStatic(text, this);
    res::SetId(label, id);
    label->setWordWrap(false);
    label->setAccessibleName(text);
    // Reached with Tab and clicked with Space, like a button.
    label->setFocusPolicy(Qt::TabFocus);
    label->setCursor(Qt::PointingHandCursor);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text) + 4);
    return label;
}

// Auto-default is off so that focusing a font button does not make it the dialog's default. Return
// then goes to the default button instead of opening a font chooser.
QPushButton* StyleDialog::FontButton(int id) {
    auto* button = new QPushButton(tr("Font"), this);
    res::SetId(button, id);
    button->setAutoDefault(false);
    return button;
}

// MessageSample breaks out of the switch to the shared fallback below the switch.
QString StyleDialog::LabelText(StyleDialogModel::Sample which) const {
    switch (which) {
    case StyleDialogModel::MistakesSample:
        return mistakesLabel->text();
    case StyleDialogModel::QuestionSample:
        return questionLabel->text();
    case StyleDialogModel::AnswerSample:
        return answerLabel->text();
    case StyleDialogModel::MessageSample:
        break;
    }
    // Both text labels show the message font under the first one's text.
    return congratulationLabel->text();
}

// Hands the model the label's text and the sample, then shows whatever sample text and colour the
// model left.
void StyleDialog::ShowFontOf(StyleDialogModel::Sample which) {
    model.ShowFontOf(which, LabelText(which).toStdString(), sample);
    ShowSampleText();
}

// The chooser lives on the stack for this call only. ShowSampleText runs afterwards whatever the
// chooser returned, so the sample always reflects the model's state.
void StyleDialog::EditFont(StyleDialogModel::Sample which) {
    GuiFontChooser fonts(this);
    model.EditFont(which, fonts, LabelText(which).toStdString(), sample);
    ShowSampleText();
}

void StyleDialog::ShowSampleText() {
    // fromStdString reads the model's text as UTF-8.
    sample->setText(QString::fromStdString(model.sampleText));
    sample->SetTextColour(model.sampleColour);
}

// Only here do the edits reach the model, so a cancel leaves both entries as they were. value_or
// gives an empty entry if a conversion yields none.
void StyleDialog::accept() {
    update();
    // The edits refuse what the code page cannot hold, so the conversion cannot fail.
    model.congratulationEntry = FromQString(codec, congratulation->text()).value_or(std::string());
    model.failureEntry = FromQString(codec, failure->text()).value_or(std::string());
    QDialog::accept();
}

// The dialog is built on the stack, runs modally over parent and is destroyed on return. The
// result is true only for an OK close.
bool GuiStyleDialogRunner::RunStyleDialog(StyleDialogModel& dialog, StyleEditMode mode) {
    // The same dialog in both modes; only what follows its OK differs.
    (void)mode;
    StyleDialog window(dialog, shell, codec, parent);
    return window.exec() == QDialog::Accepted;
}

} // namespace kvalitor
