// The style dialog (res::DlgStyle, "New style for exam."): the congratulation and failure texts,
// the four fonts with their "Font" buttons and the labels that show each in the sample, the
// two panel boxes and "&Load" for the background picture. It binds its controls to core's
// StyleDialogModel; what OK, No or a cancelled save mean is core's EditStyle.
#pragma once

#include <QDialog>
#include <QLabel>

#include "core/style/StyleDialogModel.h"
#include "core/text/TextCodec.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kvalitor {

class Shell;
class TextStatic;

// The sample (res::CtlStyleSample): centred both ways, in the font a record gives it and the sample
// colour.
class StyleSample : public QLabel, public FontWindow {
public:
    explicit StyleSample(QWidget* parent);
    void SetFont(const FontRecord& font) override;
    void SetTextColour(COLORREF colour);
};

class StyleDialog : public QDialog {
    Q_OBJECT
public:
    StyleDialog(StyleDialogModel& model, Shell& shell, const TextCodec& codec,
                QWidget* parent = nullptr);
    ~StyleDialog() override;

    StyleSample* Sample() const { return sample; }

public slots:
    // Copies the two edits into the entries and closes with OK.
    void accept() override;

private:
    TextStatic* Label(const QString& text, int id);
    QPushButton* FontButton(int id);
    // What a click on a label, or a font button after its dialog, shows in the sample.
    void ShowFontOf(StyleDialogModel::Sample which);
    void EditFont(StyleDialogModel::Sample which);
    // The label whose text the sample takes for that font.
    QString LabelText(StyleDialogModel::Sample which) const;
    void ShowSampleText();

    StyleDialogModel& model;
    Shell& shell;
    TextCodec codec;
    QLineEdit* congratulation = nullptr;
    QLineEdit* failure = nullptr;
    TextStatic* congratulationLabel = nullptr;
    TextStatic* questionLabel = nullptr;
    TextStatic* answerLabel = nullptr;
    TextStatic* mistakesLabel = nullptr;
    StyleSample* sample = nullptr;
    QCheckBox* leftPanel = nullptr;
    QCheckBox* rightPanel = nullptr;
};

// Runs the dialog modally over `parent` for core's EditStyle.
class GuiStyleDialogRunner : public StyleDialogRunner {
public:
    GuiStyleDialogRunner(Shell& shell, const TextCodec& codec, QWidget* parent)
        : shell(shell), codec(codec), parent(parent) {}
    bool RunStyleDialog(StyleDialogModel& dialog, StyleEditMode mode) override;

private:
    Shell& shell;
    TextCodec codec;
    QWidget* parent;
};

} // namespace kvalitor
