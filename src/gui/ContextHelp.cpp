#include "gui/ContextHelp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "core/commands/HelpTopics.h"
#include "gui/ResourceIds.h"

namespace kvalitor {

QString HelpTargetOf(const QWidget* widget, DocumentMode mode) {
    int control = 0;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const int id = res::IdOf(w);
        if (id == 0)
            continue;
        if (!HelpWindowTarget(id, mode).empty())
            return QString::fromStdString(HelpTargetFor(id, control, mode));
        if (control == 0)
            control = id;
    }
    return QString::fromLatin1(HelpContentsPage);
}

WhatsThisMode::WhatsThisMode(Show show, QObject* parent) : QObject(parent), show(std::move(show)) {}

WhatsThisMode::~WhatsThisMode() {
    Leave();
}

void WhatsThisMode::Enter() {
    if (active) {
        Leave();
        return;
    }
    active = true;
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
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

} // namespace kvalitor
