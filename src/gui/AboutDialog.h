// The About box (res::DlgAbout): the application icon, the version line and the notice text.
#pragma once

#include <QDialog>

namespace kvalitor {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
    // The program's notice text, two lines.
    static QString NoticeText();
};

// Shows the About box modally.
void ShowAboutBox(QWidget* parent);

} // namespace kvalitor
