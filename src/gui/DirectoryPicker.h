// The directory choice of the Options sheet's Path page, titled "Directory Select": Qt's own
// directory dialog (not the desktop's, so it behaves the same everywhere and under tests),
// starting at the given folder. The chosen folder comes back whole, the file-system root too.
#pragma once

#include <optional>

#include <QString>

class QFileDialog;
class QWidget;

namespace kvalitor {

// The dialog, set up but not shown.
QFileDialog* MakeDirectoryPicker(const QString& start, QWidget* parent);
// None when cancelled.
std::optional<QString> ChooseDirectory(const QString& start, QWidget* parent);

} // namespace kvalitor
