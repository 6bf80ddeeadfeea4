/*
 * Builds the OK and Cancel box for a dialog. Each button is tagged with its resource id, which
 * context help reads. OK is made the default so Enter accepts, and the box's accepted and rejected
 * signals are wired to the dialog's accept and reject.
 */
#include "gui/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include "gui/ResourceIds.h"

namespace kvalitor {

QDialogButtonBox* MakeOkCancel(QDialog* dialog, Qt::Orientation orientation, const QString& ok,
                               const QString& cancel) {
    auto* buttons = new QDialogButtonBox(orientation, dialog);
    QPushButton* okButton = buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    res::SetId(okButton, res::IdOk);
    okButton->setDefault(true);
    QPushButton* cancelButton = buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    res::SetId(cancelButton, res::IdCancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace kvalitor
