// Context help: which part of the guide answers for a widget, and the Shift+F1 mode in which the
// next click on a control opens its help.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "core/model/DocumentState.h"

class QWidget;

namespace kvalitor {

// The guide's target for `widget`: the help of the control met first on the way up to the first
// window or dialog the help table knows, or of that window; the contents when none is known.
QString HelpTargetOf(const QWidget* widget, DocumentMode mode);

// Shift+F1: the pointer turns into a question mark; the next click is not delivered but hands
// the widget clicked to `show`. Escape, or a second Shift+F1, leaves the mode.
class WhatsThisMode : public QObject {
    Q_OBJECT
public:
    using Show = std::function<void(QWidget* clicked)>;
    explicit WhatsThisMode(Show show, QObject* parent = nullptr);
    ~WhatsThisMode() override;

    void Enter();
    void Leave();
    bool IsActive() const { return active; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    Show show;
    bool active = false;
};

// F1 in the program's other windows and dialogs, whose keys the main window's F1 does not
// reach: hands the widget that had the key to `show`. The main window and the help windows are
// left to their own keys.
class HelpKeyFilter : public QObject {
    Q_OBJECT
public:
    using Show = std::function<void(QWidget* focus)>;
    HelpKeyFilter(QWidget* mainWindow, Show show, QObject* parent = nullptr);
    ~HelpKeyFilter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* mainWindow;
    Show show;
};

} // namespace kvalitor
