// The navigation pane: the right side of the main window. It shows the question number in
// digit images, moves between questions, and shows the time and answered counts of an attempt.
// Its controls start hidden; which of them show, and when, is decided by the document's state.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace kvalitor {

class CFormRight : public QWidget {
    Q_OBJECT
public:
    explicit CFormRight(QWidget* parent = nullptr);

    // Image indexes (0-9 a digit, 10 the blank) that the three number pictures show for
    // question number `number`: right-aligned digits, all blank beyond three digits.
    static std::array<int, 3> DigitSlots(int number);
    static constexpr int BlankImage = 10;

    // Shows `number` in the three digit pictures.
    void ShowNumber(int number);
    // The image index each digit picture shows, left to right.
    std::array<int, 3> ShownDigits() const { return shownDigits; }

private:
    std::array<QPixmap, 11> digitImages;
    std::array<QLabel*, 3> digits{};
    std::array<int, 3> shownDigits{BlankImage, BlankImage, BlankImage};
};

} // namespace kvalitor
