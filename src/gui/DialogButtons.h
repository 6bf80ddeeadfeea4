// The OK and Cancel buttons of the program's dialogs (res::IdOk and res::IdCancel).
#pragma once

#include <QString>
#include <Qt>

class QDialog;
class QDialogButtonBox;

namespace kvalitor {

// OK (the default button) and Cancel in a box of `dialog`, laid out along `orientation`; OK runs
// the dialog's accept and Cancel its reject. The caller places the box.
QDialogButtonBox* MakeOkCancel(QDialog* dialog, Qt::Orientation orientation, const QString& ok,
                               const QString& cancel);

} // namespace kvalitor
