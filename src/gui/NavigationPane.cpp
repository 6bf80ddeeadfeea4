/*
 * Shows the navigation side of an exam: the question number as three digit images, the Remember
 * box, the previous, next and delete buttons, and the time and answered bars. The pane makes no
 * decisions itself. Button clicks and the two timers are forwarded to the bound
 * NavigationController. The controller's changed callback calls ShowView, which reads the whole
 * NavigationView again and applies it. Until Bind gets a controller the pane shows a default view
 * and ignores its controls. A right click on any control becomes a contextHelpRequested signal
 * with that control's help topic.
 */
#include "gui/NavigationPane.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/commands/HelpTopics.h"
#include "core/commands/NavigationController.h"
#include "core/style/Style.h"
#include "gui/Images.h"
#include "gui/ResourceIds.h"

namespace kvalitor {

NavigationPane::NavigationPane(QWidget* parent) : QWidget(parent) {
    res::SetId(this, res::NavigationPaneWindow);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Navigation pane"));
    // One image for each digit value plus the blank. BlankDigit indexes the blank and is used for
    // any digit that has no image.
    for (std::size_t i = 0; i < digitImages.size(); ++i)
        digitImages[i] = images::LoadBitmap(res::DigitBitmaps[i]);
    shownDigits.fill(BlankDigit);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 16, 12, 12);
    column->setSpacing(8);

    decoration = res::Hidden(new QLabel(this), res::CtlNumberDecoration);
    decoration->setPixmap(images::LoadBitmap(res::BmpNumberDecoration));
    column->addWidget(decoration, 0, Qt::AlignHCenter);

    auto* numberRow = new QHBoxLayout;
    numberRow->setSpacing(0);
    numberRow->addStretch();
    const int digitIds[3] = {res::CtlDigit1, res::CtlDigit2, res::CtlDigit3};
    for (std::size_t i = 0; i < 3; ++i) {
        digits[i] = res::Hidden(new QLabel(this), digitIds[i]);
        digits[i]->setPixmap(digitImages[BlankDigit]);
        numberRow->addWidget(digits[i]);
    }
    numberRow->addStretch();
    column->addLayout(numberRow);

    remember = res::Hidden(new QCheckBox(tr("Remember"), this), res::CtlRemember);
    column->addWidget(remember, 0, Qt::AlignHCenter);

    auto* moveRow = new QHBoxLayout;
    previous = res::Hidden(new QPushButton(tr("&<<"), this), res::CtlPrevious);
    // The arrows of the buttons are no words a screen reader can say.
    previous->setAccessibleName(tr("Previous question"));
    previous->setEnabled(false);
    moveRow->addWidget(previous);
    next = res::Hidden(new QPushButton(tr(">&>"), this), res::CtlNext);
    next->setAccessibleName(tr("Next question"));
    moveRow->addWidget(next);
    column->addLayout(moveRow);

    remove = res::Hidden(new QPushButton(tr("Delete"), this), res::CtlDeleteQuestion);
    remove->setEnabled(false);
    column->addWidget(remove);

    column->addSpacing(12);
    timeText = res::Hidden(new QLabel(tr("Time"), this), res::CtlTimeText);
    column->addWidget(timeText);
    timeBar = res::Hidden(new QProgressBar(this), res::CtlTimeBar);
    timeBar->setTextVisible(false);
    column->addWidget(timeBar);
    answeredText = res::Hidden(new QLabel(tr("Answered"), this), res::CtlAnsweredText);
    column->addWidget(answeredText);
    answeredBar = res::Hidden(new QProgressBar(this), res::CtlAnsweredBar);
    answeredBar->setTextVisible(false);
    column->addWidget(answeredBar);
    column->addStretch();

    // A disabled control gets the right button but passes it on to nobody: watch them all.
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);

    minuteTimer = new QTimer(this);
    minuteTimer->setObjectName(QStringLiteral("timer1"));
    // QTimer::start(msec) replaces the interval, so MinuteTimerMs is the interval only until
    // ShowView or OnMinute first starts the timer with the controller's due time.
    minuteTimer->setInterval(MinuteTimerMs);
    // The timer only asks the attempt's clock; a precise one asks it when the minute is due.
    minuteTimer->setTimerType(Qt::PreciseTimer);
    blinkTimer = new QTimer(this);
    blinkTimer->setObjectName(QStringLiteral("timer2"));
    blinkTimer->setInterval(BlinkTimerMs);

    connect(next, &QPushButton::clicked, this, &NavigationPane::OnNext);
    connect(previous, &QPushButton::clicked, this, &NavigationPane::OnPrevious);
    connect(remove, &QPushButton::clicked, this, &NavigationPane::OnDelete);
    // Only the user's click reaches the controller, never a box set from its view.
    connect(remember, &QCheckBox::clicked, this, &NavigationPane::OnRemember);
    connect(minuteTimer, &QTimer::timeout, this, &NavigationPane::OnMinute);
    connect(blinkTimer, &QTimer::timeout, this, &NavigationPane::OnBlink);
}

// Clears the controller's callback so that a controller that outlives the pane never calls
// ShowView on a destroyed widget.
NavigationPane::~NavigationPane() {
    if (navigation)
        navigation->changed = nullptr;
}

// Unhooks the previous controller before taking the new one, so only the bound controller can
// refresh the pane. Also shows the new view at once, or the default view for nullptr.
void NavigationPane::Bind(NavigationController* controller) {
    if (navigation)
        navigation->changed = nullptr;
    navigation = controller;
    if (navigation)
        navigation->changed = [this] { ShowView(); };
    ShowView();
}

void NavigationPane::SetStyle(const Style* newStyle) {
    style = newStyle;
    // An impossible revision, so the next paint rebuilds the cached background for the new style
    // even if the revisions happen to match.
    backgroundRevision = ~0u;
    update();
}

void NavigationPane::ShowView() {
    const NavigationView view = navigation ? navigation->View() : NavigationView{};

    const bool nav = view.navigationShown;
    decoration->setVisible(nav);
    for (QLabel* digit : digits)
        digit->setVisible(nav);
    remember->setVisible(nav);
    previous->setVisible(nav);
    next->setVisible(nav);
    remove->setVisible(view.deleteShown);

    previous->setEnabled(view.previousEnabled);
    next->setEnabled(view.nextEnabled);
    remove->setEnabled(view.deleteEnabled);
    remember->setChecked(view.rememberChecked);

    shownDigits = view.digits;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A negative digit turns into a huge size_t after the cast, so it fails the bounds test
        // below and shows the blank, just as any value at or above digitImages.size() does.
        const auto image = static_cast<std::size_t>(shownDigits[i]);
        digits[i]->setPixmap(digitImages[image < digitImages.size() ? image : BlankDigit]);
    }

    // An empty text leaves the label's current wording in place rather than blanking it.
    if (!view.timeText.empty())
        timeText->setText(QString::fromStdString(view.timeText));
    if (!view.answeredText.empty())
        answeredText->setText(QString::fromStdString(view.answeredText));
    // A negative maximum is raised to 0 and the position is clamped into the range: max -5 with
    // pos 3 gives range 0..0 and value 0; max 10 with pos 12 gives value 10.
    timeBar->setRange(0, std::max(0, view.timeBarMax));
    timeBar->setValue(std::clamp(view.timeBarPos, 0, std::max(0, view.timeBarMax)));
    answeredBar->setRange(0, std::max(0, view.answeredBarMax));
    answeredBar->setValue(std::clamp(view.answeredBarPos, 0, std::max(0, view.answeredBarMax)));

    // The blink hides the time display but keeps its place, so nothing below it moves.
    const bool timeVisible = view.timeShown && view.timeBlinkVisible;
    // Space is kept only while the time is shown at all, so a blink-off keeps its gap while a
    // hidden clock gives its space back. The policy is set only when it changes, which avoids a
    // needless relayout on every refresh.
    for (QWidget* blinking : {static_cast<QWidget*>(timeText), static_cast<QWidget*>(timeBar)}) {
        QSizePolicy policy = blinking->sizePolicy();
        if (policy.retainSizeWhenHidden() != view.timeShown) {
            policy.setRetainSizeWhenHidden(view.timeShown);
            blinking->setSizePolicy(policy);
        }
    }
    timeText->setVisible(timeVisible);
    timeBar->setVisible(timeVisible);
    answeredText->setVisible(view.answeredShown);
    answeredBar->setVisible(view.answeredShown);

    // A timer that keeps running is left alone, so a refresh never costs the candidate the
    // part of the minute already gone.
    if (view.minuteTimerRunning != minuteTimer->isActive())
        view.minuteTimerRunning ? minuteTimer->start(std::max(1, view.nextMinuteMs))
                                : minuteTimer->stop();
    if (view.blinkTimerRunning != blinkTimer->isActive())
        view.blinkTimerRunning ? blinkTimer->start() : blinkTimer->stop();
    update();
}

void NavigationPane::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    // With no style, or a plain one, only the default widget painting is done.
    if (!style || style->NavigationPanePlain())
        return;
    // The background image is rebuilt only when the style's revision changes, so repaints reuse
    // it.
    if (backgroundRevision != style->BackgroundRevision()) {
        background = images::PaneBackground(*style, devicePixelRatioF());
        backgroundRevision = style->BackgroundRevision();
    }
    QPainter painter(this);
    painter.fillRect(rect(), background);
}

// A topic of 0 means the control has no help, and eventFilter then lets the context menu event go
// on.
int NavigationPane::ContextHelpTopic(int controlId) {
    return NavigationPaneTopic(controlId);
}

bool NavigationPane::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::ContextMenu) {
        if (const int topic = ContextHelpTopic(res::IdOf(watched)); topic != 0) {
            emit contextHelpRequested(topic, static_cast<QContextMenuEvent*>(e)->globalPos());
            // Returning true consumes the event, so no other context menu opens for that control.
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void NavigationPane::OnNext() {
    if (navigation)
        navigation->Next();
}

void NavigationPane::OnPrevious() {
    if (navigation)
        navigation->Previous();
}

void NavigationPane::OnDelete() {
    if (navigation)
        navigation->Delete();
}

void NavigationPane::OnRemember(bool ticked) {
    if (navigation)
        navigation->Remember(ticked);
}

void NavigationPane::OnMinute() {
    if (!navigation)
        return;
    // MinuteTimer can refresh the pane through changed, and that refresh can stop the timer or
    // unbind the controller, so both are checked again before restarting.
    navigation->MinuteTimer();
    // Next time the timer asks the clock when the following minute is due.
    if (navigation && minuteTimer->isActive())
        minuteTimer->start(std::max(1, navigation->View().nextMinuteMs));
}

void NavigationPane::OnBlink() {
    if (navigation)
        navigation->BlinkTimer();
}

} // namespace kvalitor
