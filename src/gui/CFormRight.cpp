/*
 * Builds the navigation pane as one vertical column: a decoration, three digit pictures centred in
 * a row, the Remember box, the previous/next row, the delete button, and the time and answered
 * bars. Every control is tagged and hidden through `Hidden`. The eleven digit bitmaps are loaded
 * once into `digitImages`. `ShowNumber` turns a number into image indexes with `DigitSlots`, sets
 * the three pictures from them and keeps the indexes in `shownDigits`, which `ShownDigits`
 * returns.
 */
#include "gui/CFormRight.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/Images.h"
#include "gui/ResourceIds.h"

namespace kvalitor {

namespace {

// Tags `widget` with `id`, hides it and returns it, keeping the caller's type so further setters
// can be chained.
template <typename T> T* Hidden(T* widget, int id) {
    res::SetId(widget, id);
    widget->hide();
    return widget;
}

} // namespace

CFormRight::CFormRight(QWidget* parent) : QWidget(parent) {
    res::SetId(this, res::DlgFormRight);
    setFocusPolicy(Qt::StrongFocus);
    // Fills indexes 0 to 10, the last being `BlankImage`. `res::DigitBitmaps` must therefore hold
    // at least eleven entries.
    for (int i = 0; i < 11; ++i)
        digitImages[static_cast<std::size_t>(i)] = images::LoadBitmap(res::DigitBitmaps[i]);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 16, 12, 12);
    column->setSpacing(8);

    auto* decoration = Hidden(new QLabel(this), res::CtlNumberDecoration);
    decoration->setPixmap(images::LoadBitmap(res::BmpNumberDecoration));
    column->addWidget(decoration, 0, Qt::AlignHCenter);

    auto* numberRow = new QHBoxLayout;
    // No spacing, so the three digit pictures sit edge to edge as one number.
    numberRow->setSpacing(0);
    // A stretch on each side of the digits centres the number in the row.
    numberRow->addStretch();
    const int digitIds[3] = {res::CtlDigit1, res::CtlDigit2, res::CtlDigit3};
    for (std::size_t i = 0; i < 3; ++i) {
        digits[i] = Hidden(new QLabel(this), digitIds[i]);
        digits[i]->setPixmap(digitImages[BlankImage]);
        numberRow->addWidget(digits[i]);
    }
    numberRow->addStretch();
    column->addLayout(numberRow);

    column->addWidget(Hidden(new QCheckBox(tr("Remember"), this), res::CtlRemember), 0,
                      Qt::AlignHCenter);

    auto* moveRow = new QHBoxLayout;
    auto* previous = Hidden(new QPushButton(tr("&<<"), this), res::CtlPrevious);
    // Previous starts disabled, as does Delete below.
    previous->setEnabled(false);
    moveRow->addWidget(previous);
    moveRow->addWidget(Hidden(new QPushButton(tr(">&>"), this), res::CtlNext));
    column->addLayout(moveRow);

    auto* remove = Hidden(new QPushButton(tr("Delete"), this), res::CtlDeleteQuestion);
    remove->setEnabled(false);
    column->addWidget(remove);

    column->addSpacing(12);
    column->addWidget(Hidden(new QLabel(tr("Time"), this), res::CtlTimeText));
    auto* timeBar = Hidden(new QProgressBar(this), res::CtlTimeBar);
    // Both bars show only their fill, without a percentage text.
    timeBar->setTextVisible(false);
    column->addWidget(timeBar);
    column->addWidget(Hidden(new QLabel(tr("Answered"), this), res::CtlAnsweredText));
    auto* answeredBar = Hidden(new QProgressBar(this), res::CtlAnsweredBar);
    answeredBar->setTextVisible(false);
    column->addWidget(answeredBar);
    column->addStretch();
}

// The number is turned into decimal text and each character is placed so that the last one lands
// in slot 2. For example, 7 gives {10,10,7}, 42 gives {10,4,2}, -5 gives "-5" and so {10,10,5},
// and 1234 has four characters and returns three blanks.
std::array<int, 3> CFormRight::DigitSlots(int number) {
    const QString text = QString::number(number);
    std::array<int, 3> result{BlankImage, BlankImage, BlankImage};
    const auto length = text.size();
    if (length < 1 || length > 3)
        return result;
    for (qsizetype i = 0; i < length; ++i) {
        const int value = text.at(i).digitValue();
        // A minus sign (a negative number) has no digit image.
        result[static_cast<std::size_t>(3 - length + i)] = value >= 0 ? value : BlankImage;
    }
    return result;
}

void CFormRight::ShowNumber(int number) {
    // Every index `DigitSlots` yields lies in 0..10, so it indexes `digitImages` directly.
    shownDigits = DigitSlots(number);
    for (std::size_t i = 0; i < 3; ++i)
        digits[i]->setPixmap(digitImages[static_cast<std::size_t>(shownDigits[i])]);
    update();
}

} // namespace kvalitor
