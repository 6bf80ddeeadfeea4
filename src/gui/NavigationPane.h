// The navigation pane: the right side of the main window. It shows the question number in
// digit images, moves between questions, and shows the time and answered counts of an attempt.
// Its controls start hidden. Which of them show, what they say and when the two timers run is
// the navigation controller's decision (NavigationController); the pane draws the controller's view
// and hands clicks and timer ticks back to it.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace kvalitor {

class NavigationController;
class Style;

class NavigationPane : public QWidget {
    Q_OBJECT
public:
    explicit NavigationPane(QWidget* parent = nullptr);
    ~NavigationPane() override;

    // Draws `navigation`'s view from now on and forwards the pane's actions to it; nullptr
    // unbinds (the controls hide and the timers stop). The controller must outlive the binding.
    void Bind(NavigationController* navigation);
    NavigationController* Navigation() const { return navigation; }
    // The style whose background the pane paints when its panel is not plain; nullptr: plain.
    void SetStyle(const Style* style);

    // Shows the controller's view: visibility, enabling, texts, bars, digits, and the timers.
    void ShowView();

    // The image index (0-9 a digit, 10 the blank) each digit picture shows, left to right.
    std::array<int, 3> ShownDigits() const { return shownDigits; }
    // The timers of a minute of the attempt and of the blink of the last minute.
    QTimer* MinuteTimer() const { return minuteTimer; }
    QTimer* BlinkTimer() const { return blinkTimer; }

    // The help topic of a control of the pane, or 0 when it has none.
    static int ContextHelpTopic(int controlId);

signals:
    // The right button over a control with a help topic, at `globalPos`.
    void contextHelpRequested(int topic, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* e) override;
    // The right button over a control of the pane, disabled ones included.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void OnNext();
    void OnPrevious();
    void OnDelete();
    void OnRemember(bool ticked);
    void OnMinute();
    void OnBlink();

    NavigationController* navigation = nullptr;
    const Style* style = nullptr;
    unsigned backgroundRevision = ~0u;
    QBrush background;

    std::array<QPixmap, 11> digitImages;
    std::array<QLabel*, 3> digits{};
    std::array<int, 3> shownDigits{};
    QLabel* decoration = nullptr;
    QCheckBox* remember = nullptr;
    QPushButton* previous = nullptr;
    QPushButton* next = nullptr;
    QPushButton* remove = nullptr;
    QLabel* timeText = nullptr;
    QProgressBar* timeBar = nullptr;
    QLabel* answeredText = nullptr;
    QProgressBar* answeredBar = nullptr;
    QTimer* minuteTimer = nullptr;
    QTimer* blinkTimer = nullptr;
};

} // namespace kvalitor
