// The question pane: the left side of the main window. It shows the current question for
// editing, for answering and for review, and the result after an attempt. The controls of its
// template are made here; they start hidden and are laid out when the pane is bound to the
// document.
#pragma once

#include <QScrollArea>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kvalitor {

class CFormLeft : public QScrollArea {
    Q_OBJECT
public:
    explicit CFormLeft(QWidget* parent = nullptr);

    // The widget the controls live on (absolute geometry inside the scroll area).
    QWidget* Canvas() const { return canvas; }

private:
    QWidget* canvas = nullptr;
    QLabel* resultMessage = nullptr;
    QCheckBox* severalTrue = nullptr;
    QLabel* questionText = nullptr;
    QPushButton* editPicture = nullptr;
    QPushButton* addAnswer = nullptr;
    QPushButton* showPicture = nullptr;
    QLabel* picture = nullptr;
    QLabel* reportText = nullptr;
    QPlainTextEdit* measureEdit = nullptr;
};

} // namespace kvalitor
