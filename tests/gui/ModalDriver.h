// Drives a modal window from inside its own event loop: waits until one is active, then hands
// it to the test's action.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace kvalitor::testing {

inline void WhenModal(std::function<void(QWidget*)> action) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        poll->stop();
        poll->deleteLater();
        action(modal);
    });
    poll->start();
}

// Notes the text of the next message box in `text` and answers it with `button` (its first button
// when none is given); any other modal window that comes first is closed.
inline void AnswerNextMessage(QString& text,
                              QMessageBox::StandardButton button = QMessageBox::NoButton) {
    WhenModal([&text, button](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            modal->close();
            return;
        }
        text = box->text();
        QAbstractButton* answer =
            button == QMessageBox::NoButton ? box->buttons().front() : box->button(button);
        answer->click();
    });
}

} // namespace kvalitor::testing
