// Drives a modal window from inside its own event loop: waits until one is active, then hands
// it to the test's action.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "gui/FileDialog.h"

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

// Answers the next file dialog with `name` in the folder it shows; `beforeAccept` runs first (to
// drive the window the choice opens next). Any other modal window that comes first is closed.
inline void ChooseFileNextTime(const QString& name, std::function<void()> beforeAccept = {}) {
    WhenModal([name, beforeAccept](QWidget* modal) {
        auto* dialog = qobject_cast<FileDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
        if (beforeAccept)
            beforeAccept();
        static_cast<QDialog*>(dialog)->accept();
    });
}

} // namespace kvalitor::testing
