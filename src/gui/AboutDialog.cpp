/*
 * Builds the About box as a fixed-size grid and tags each control with its resource id. The
 * 32-pixel application icon spans both rows at the left, the version line sits over the notice in
 * the middle column, and the OK button is at the top right. ShowAboutBox makes the box on the
 * stack and runs it modally.
 */
#include "gui/AboutDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "gui/Images.h"
#include "gui/ResourceIds.h"

namespace kvalitor {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    res::SetId(this, res::DlgAbout);
    setWindowTitle(tr("About Kvalitor"));

    auto* icon = new QLabel(this);
    res::SetId(icon, res::IcoApp);
    icon->setPixmap(images::LoadIcon(res::IcoApp).pixmap(QSize(32, 32)));

    auto* version = new QLabel(tr("Kvalitor Version 1.003"), this);
    // The template's placeholder text is replaced with the notice when the box opens.
    auto* notice = new QLabel(NoticeText(), this);
    res::SetId(notice, res::CtlAboutNotice);

    auto* ok = new QPushButton(tr("OK"), this);
    res::SetId(ok, res::IdOk);
    // Being the default button, OK accepts the box when Enter is pressed.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(14, 14, 14, 14);
    grid->setHorizontalSpacing(16);
    grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(version, 0, 1);
    grid->addWidget(notice, 1, 1);
    grid->addWidget(ok, 0, 2, Qt::AlignTop);
    // The box is fixed at its layout's preferred size, so this must come after every widget is in
    // the grid.
    setFixedSize(sizeHint());
}

QString AboutDialog::NoticeText() {
    return tr("Dravelin Kvalitor\nWrite multiple-choice exams and take them.");
}

void ShowAboutBox(QWidget* parent) {
    AboutDialog box(parent);
    box.exec();
}

} // namespace kvalitor
