/*
 * Font dialog for a FontChoice: face, pixel size, four effects and a colour. Colours are COLORREF
 * values, with red in the low byte and blue in the third, stored as item data in the colour combo.
 * Sixteen named colours come first, custom colours are inserted before the final "Other..." entry,
 * and that entry's data is -1. Every control change rebuilds a LOGFONT from Choice and applies it
 * to the sample label. lastColourIndex holds the colour actually chosen, so Choice and a cancelled
 * Other... read it rather than the combo's current index.
 */
#include "gui/FontDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSpinBox>
#include <QVBoxLayout>

#include "gui/DialogButtons.h"
#include "gui/TextStatic.h"

namespace kvalitor {

namespace {

// Item data of the "Other..." entry; no masked 24-bit colour reads back as -1 through toInt.
constexpr int OtherColourData = -1;

// The names are in the same order as NamedColours. QT_TRANSLATE_NOOP marks them for translation,
// and tr translates them when they are added to the combo.
const char* const ColourNames[16] = {
    QT_TRANSLATE_NOOP("kvalitor::FontDialog", "Black"),
    QT_TRANSLATE_NOOP("kvalitor::FontDialog", "Maroon"),
    QT_TRANSLATE_NOOP("kvalitor::FontDialog", "Green"),
    QT_TRANSLATE_NOOP("kvalitor::FontDialog", "Olive"),
    QT_TRANSLATE_NOOP("kvalitor::FontDialog", "Navy"),
    QT_TRANSLATE_NOOP("kvalitor::FontDialog", "Purple"),
    QT_TRANSLATE_NOOP("kvalitor::FontDialog", "Teal"),
    QT_TRANSLATE_NOOP("kvalitor::FontDialog", "Gray"),
    QT_TRANSLATE_NOOP("kvalitor::FontDialog", "Silver"),
    QT_TRANSLATE_NOOP("kvalitor::FontDialog", "Red"),
    QT_TRANSLATE_NOOP("kvalitor::FontDialog", "Lime"),
    QT_TRANSLATE_NOOP("kvalitor::FontDialog", "Yellow"),
    QT_TRANSLATE_NOOP("kvalitor::FontDialog", "Blue"),
    QT_TRANSLATE_NOOP("kvalitor::FontDialog", "Fuchsia"),
    QT_TRANSLATE_NOOP("kvalitor::FontDialog", "Aqua"),
    QT_TRANSLATE_NOOP("kvalitor::FontDialog", "White"),
};

QIcon Swatch(COLORREF colour) {
    QPixmap swatch(16, 12);
    swatch.fill(ToQColor(colour));
    return QIcon(swatch);
}

// Packs red, green and blue into bytes 0, 1 and 2. For example, QColor(255, 128, 0) gives
// 0x0080FF.
COLORREF FromQColor(const QColor& c) {
    return static_cast<COLORREF>(c.red()) | (static_cast<COLORREF>(c.green()) << 8) |
           (static_cast<COLORREF>(c.blue()) << 16);
}

QCheckBox* Box(const QString& text, const QString& name, bool checked, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

} // namespace

// These are in COLORREF byte order, so 0x000080 is maroon (red 128) and 0x800000 is navy (blue
// 128).
const COLORREF FontDialog::NamedColours[16] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

FontDialog::FontDialog(const FontChoice& initial, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FontDialog"));
    setWindowTitle(tr("Font"));

    face = new QFontComboBox(this);
    face->setObjectName(QStringLiteral("face"));
    face->setAccessibleName(tr("Font"));
    // The face is typed into the box's own line, which a screen reader reaches on its own.
    face->lineEdit()->setAccessibleName(tr("Font"));
    // The record's face, even one this machine lacks (its stand-in is shown in the sample).
    face->setEditText(QString::fromUtf8(initial.faceName));
    size = new QSpinBox(this);
    size->setObjectName(QStringLiteral("size"));
    size->setAccessibleName(tr("Size in pixels"));
    // The range is set before the value because a spin box's default maximum is 99, which would
    // clamp a larger initial size.
    size->setRange(1, 999);
    size->setValue(initial.pixelSize);
    bold = Box(tr("&Bold"), QStringLiteral("bold"), initial.bold, this);
    italic = Box(tr("&Italic"), QStringLiteral("italic"), initial.italic, this);
    underline = Box(tr("&Underline"), QStringLiteral("underline"), initial.underline, this);
    strikeOut = Box(tr("Stri&keout"), QStringLiteral("strikeOut"), initial.strikeOut, this);
    colour = new QComboBox(this);
    colour->setObjectName(QStringLiteral("colour"));
    colour->setAccessibleName(tr("Color"));
    for (int i = 0; i < 16; ++i)
        colour->addItem(Swatch(NamedColours[i]), tr(ColourNames[i]),
                        static_cast<qulonglong>(NamedColours[i]));
    // This entry stays last; SetColour relies on that when it inserts a custom colour before it.
    colour->addItem(tr("Other..."), OtherColourData);
    // This runs before sample exists, which is why SetColour checks sample before refreshing it.
    SetColour(initial.colour);
    sample = new QLabel(tr("AaBbYyZz"), this);
    sample->setObjectName(QStringLiteral("sample"));
    sample->setAlignment(Qt::AlignCenter);
    sample->setMinimumSize(220, 64);

    auto* faceLabel = new QLabel(tr("&Font:"), this);
    faceLabel->setBuddy(face);
    auto* sizeLabel = new QLabel(tr("&Size (pixels):"), this);
    sizeLabel->setBuddy(size);
    auto* colourLabel = new QLabel(tr("&Color:"), this);
    colourLabel->setBuddy(colour);

    auto* effects = new QGroupBox(tr("Effects"), this);
    auto* effectsGrid = new QGridLayout(effects);
    effectsGrid->addWidget(bold, 0, 0);
    effectsGrid->addWidget(italic, 0, 1);
    effectsGrid->addWidget(underline, 1, 0);
    effectsGrid->addWidget(strikeOut, 1, 1);
    effectsGrid->addWidget(colourLabel, 2, 0);
    effectsGrid->addWidget(colour, 2, 1);
    auto* sampleBox = new QGroupBox(tr("Sample"), this);
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    sampleLayout->addWidget(sample);

    auto* grid = new QGridLayout(this);
    grid->addWidget(faceLabel, 0, 0);
    grid->addWidget(face, 0, 1);
    grid->addWidget(sizeLabel, 1, 0);
    grid->addWidget(size, 1, 1);
    grid->addWidget(effects, 2, 0, 1, 2);
    grid->addWidget(sampleBox, 3, 0, 1, 2);
    grid->addWidget(MakeOkCancel(this, Qt::Horizontal, tr("OK"), tr("Cancel")), 4, 0, 1, 2);

    connect(face, &QComboBox::currentTextChanged, this, [this] { ShowSample(); });
    connect(size, &QSpinBox::valueChanged, this, [this] { ShowSample(); });
    for (QCheckBox* box : {bold, italic, underline, strikeOut})
        connect(box, &QCheckBox::toggled, this, [this] { ShowSample(); });
    // activated fires only on the user's choice, so SetColour's own setCurrentIndex never starts
    // Other... again.
    connect(colour, &QComboBox::activated, this, [this](int index) {
        if (colour->itemData(index).toInt() == OtherColourData)
            ChooseOtherColour();
        else
            lastColourIndex = index;
        ShowSample();
    });
    // The first sample is drawn once every control exists.
    ShowSample();
    face->setFocus();
}

void FontDialog::SetColour(COLORREF value) {
    // Only the low three bytes are compared and stored, so 0x01FF0000 becomes 0xFF0000 and matches
    // Blue.
    value &= 0x00FFFFFF;
    int index = colour->findData(static_cast<qulonglong>(value));
    if (index < 0) {
        // A colour of its own goes in front of "Other...".
        index = colour->count() - 1;
        colour->insertItem(index, Swatch(value), ToQColor(value).name(),
                           static_cast<qulonglong>(value));
    }
    colour->setCurrentIndex(index);
    lastColourIndex = index;
    if (sample)
        ShowSample();
}

void FontDialog::ChooseOtherColour() {
    // The colour dialog starts from the last chosen colour, since the combo now shows "Other...",
    // whose data is not a colour.
    const QColor was =
        ToQColor(static_cast<COLORREF>(colour->itemData(lastColourIndex).toULongLong()));
    const QColor chosen = QColorDialog::getColor(was, this, tr("Color"));
    // On cancel, the combo returns to the previous colour.
    if (chosen.isValid())
        SetColour(FromQColor(chosen));
    else
        colour->setCurrentIndex(lastColourIndex);
}

FontChoice FontDialog::Choice() const {
    FontChoice choice;
    choice.faceName = face->currentText().toStdString();
    choice.pixelSize = size->value();
    choice.bold = bold->isChecked();
    choice.italic = italic->isChecked();
    choice.underline = underline->isChecked();
    choice.strikeOut = strikeOut->isChecked();
    // Reading lastColourIndex rather than the current index means "Other..." is never returned as
    // the colour.
    choice.colour = static_cast<COLORREF>(colour->itemData(lastColourIndex).toULongLong());
    return choice;
}

void FontDialog::ShowSample() {
    // The controls are read through Choice, so the sample shows exactly what OK would return.
    const FontChoice choice = Choice();
    LOGFONT description = FontRecord::DefaultLogFont();
    description.SetFaceName(choice.faceName);
    // A negative lfHeight is the LOGFONT way of giving the character height in pixels.
    description.lfHeight = -choice.pixelSize;
    description.lfWeight = choice.bold ? FontRecord::BoldWeight : FontRecord::NormalWeight;
    description.lfItalic = choice.italic ? 1 : 0;
    description.lfUnderline = choice.underline ? 1 : 0;
    description.lfStrikeOut = choice.strikeOut ? 1 : 0;
    sample->setFont(ToQFont(description));
    QPalette p = sample->palette();
    p.setColor(QPalette::WindowText, ToQColor(choice.colour));
    sample->setPalette(p);
}

std::optional<FontChoice> GuiFontChooser::ChooseFont(const FontChoice& initial) {
    FontDialog dialog(initial, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Choice is read while the dialog on the stack still exists.
    return dialog.Choice();
}

} // namespace kvalitor
