/*
 * Maps a widget to a page of the guide and delivers help requests from two sources: the Shift+F1
 * pointer mode and plain F1 in secondary windows. WhatsThisMode and HelpKeyFilter are both
 * application-wide event filters that hand the chosen widget to a Show callback given by the
 * caller. HelpTargetOf works out the target by walking the widget's parents and their resource
 * ids.
 */
#include "gui/ContextHelp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "core/commands/HelpTopics.h"
#include "gui/HelpWindow.h"
#include "gui/ResourceIds.h"

namespace kvalitor {

QString HelpTargetOf(const QWidget* widget, DocumentMode mode) {
    int control = 0;
    // control remembers the first non-zero id met below a window the help table knows, such as a
    // button's id inside a dialog. The first ancestor with a help window target decides the
    // result, built from that id and control. Widgets with id 0 are passed over.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const int id = res::IdOf(w);
        if (id == 0)
            continue;
        if (!HelpWindowTarget(id, mode).empty())
            return QString::fromStdString(HelpTargetFor(id, control, mode));
        if (control == 0)
            control = id;
    }
    // No ancestor is known to the help table, so the contents page is used.
    return QString::fromLatin1(HelpContentsPage);
}

WhatsThisMode::WhatsThisMode(Show show, QObject* parent) : QObject(parent), show(std::move(show)) {}

WhatsThisMode::~WhatsThisMode() {
    Leave();
}

void WhatsThisMode::Enter() {
    // Entering again while the mode is active switches it off.
    if (active) {
        Leave();
        return;
    }
    active = true;
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    // Installed on the application, so a press on any widget in any window reaches the filter
    // first.
    qApp->installEventFilter(this);
}

void WhatsThisMode::Leave() {
    if (!active)
        return;
    active = false;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

bool WhatsThisMode::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Returning true swallows the press, so the control never sees it. Leave runs before show,
        // so the cursor is restored and the filter is gone before help opens.
        if (auto* widget = qobject_cast<QWidget*>(watched)) {
            // The click asks; it does not press the control.
            Leave();
            if (show)
                show(widget);
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            Leave();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, e);
}

HelpKeyFilter::HelpKeyFilter(QWidget* mainWindow, Show show, QObject* parent)
    : QObject(parent), mainWindow(mainWindow), show(std::move(show)) {
    // Filters every key press of the application.
    qApp->installEventFilter(this);
}

HelpKeyFilter::~HelpKeyFilter() {
    // qApp may already be null if the application object was destroyed first.
    if (qApp)
        qApp->removeEventFilter(this);
}

bool HelpKeyFilter::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, e);
    const auto* key = static_cast<QKeyEvent*>(e);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only a bare F1 counts; F1 with any modifier, including Shift, passes on.
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || !widget)
        return QObject::eventFilter(watched, e);
    const QWidget* window = widget->window();
    // The main window and help windows handle F1 themselves, so the event goes on untouched;
    // elsewhere the key is consumed even when show is empty.
    if (window == mainWindow || qobject_cast<const HelpWindow*>(window))
        return QObject::eventFilter(watched, e);
    if (show)
        show(widget);
    return true;
}

} // namespace kvalitor
