/*
 * Builds the fixed-size password dialog: a picture, a labelled hidden-text edit, a lock box whose
 * caption follows its state, and OK as the default button. The public methods move values in and
 * out; SetLockTicked redraws the caption itself.
 */
#include "gui/PasswordDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/CodePageInput.h"
#include "gui/Images.h"
#include "gui/ResourceIds.h"

namespace kvalitor {

PasswordDialog::PasswordDialog(QWidget* parent) : QDialog(parent) {
    res::SetId(this, res::DlgPassword);
    setWindowTitle(tr("Password"));

    auto* picture = new QLabel(this);
    res::SetId(picture, res::BmpPassword);
    picture->setPixmap(images::LoadBitmap(res::BmpPassword));

    auto* label = new QLabel(tr("Password"), this);
    edit = new QLineEdit(this);
    res::SetId(edit, res::CtlPasswordEdit);
    edit->setEchoMode(QLineEdit::Password);
    label->setBuddy(edit);

    lockBox = new QCheckBox(this);
    res::SetId(lockBox, res::CtlPasswordLock);
    // clicked fires only for the user's own clicks, not for setChecked, which is why SetLockTicked
    // calls ShowLockCaption itself.
    connect(lockBox, &QCheckBox::clicked, this, &PasswordDialog::ShowLockCaption);

    auto* ok = new QPushButton(tr("&OK"), this);
    res::SetId(ok, res::IdOk);
    // As the default button, OK is what Enter presses in the edit.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // There is no Cancel button: Escape and the close box cancel, as in any dialog.

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(14, 14, 14, 14);
    grid->setHorizontalSpacing(12);
    // The label beside the edit, the box under it, OK at the right.
    grid->addWidget(picture, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(label, 0, 1);
    grid->addWidget(edit, 0, 2);
    grid->addWidget(lockBox, 1, 2);
    grid->addWidget(ok, 0, 3, Qt::AlignTop);
    // The caption is set once for the initial unticked state, which shows "UnLock".
    ShowLockCaption();
    edit->setFocus();
    // The size is frozen at the layout's hint; the dialog cannot be resized.
    setFixedSize(sizeHint());
}

void PasswordDialog::ShowLockCaption() {
    lockBox->setText(lockBox->isChecked() ? tr("Lock") : tr("UnLock"));
}

bool PasswordDialog::LockTicked() const {
    return lockBox->isChecked();
}

void PasswordDialog::SetLockTicked(bool ticked) {
    lockBox->setChecked(ticked);
    ShowLockCaption();
}

QString PasswordDialog::Text() const {
    return edit->text();
}

void PasswordDialog::SetText(const QString& text) {
    edit->setText(text);
}

// The filtering is attached to the edit and applies to what the user types from then on.
void PasswordDialog::SetCodec(const TextCodec& codec) {
    RefuseForeignCharacters(edit, codec);
}

} // namespace kvalitor
