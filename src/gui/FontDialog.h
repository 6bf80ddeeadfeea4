// The font dialog of the font record (EditWithFontDialog): Qt's font choice with the size, bold,
// italic, underline and strike-out, a colour choice and a sample. It shows a FontChoice and
// gives one back; what the choice does to the record is core's.
#pragma once

#include <QDialog>

#include "core/style/FontChoice.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QSpinBox;

namespace kvalitor {

class FontDialog : public QDialog {
    Q_OBJECT
public:
    explicit FontDialog(const FontChoice& initial, QWidget* parent = nullptr);

    FontChoice Choice() const;
    // The colour chosen; SetColour also adds a colour that is not among the named ones.
    void SetColour(COLORREF colour);

    // The sixteen named colours of the colour list, as 0x00BBGGRR.
    static const COLORREF NamedColours[16];

private:
    void ShowSample();
    void ChooseOtherColour();

    QFontComboBox* face = nullptr;
    QSpinBox* size = nullptr;
    QCheckBox* bold = nullptr;
    QCheckBox* italic = nullptr;
    QCheckBox* underline = nullptr;
    QCheckBox* strikeOut = nullptr;
    QComboBox* colour = nullptr;
    QLabel* sample = nullptr;
    int lastColourIndex = 0;
};

// The dialog as core's FontChooser, opened over `parent`.
class GuiFontChooser : public FontChooser {
public:
    explicit GuiFontChooser(QWidget* parent) : parent(parent) {}
    std::optional<FontChoice> ChooseFont(const FontChoice& initial) override;

private:
    QWidget* parent;
};

} // namespace kvalitor
