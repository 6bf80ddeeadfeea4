/*
 * Builds and runs Qt's directory chooser. MakeDirectoryPicker only configures the dialog, walking
 * a missing start folder up to an existing parent. ChooseDirectory runs it modally, cleans the
 * chosen path and deletes the dialog itself.
 */
#include "gui/DirectoryPicker.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "gui/ResourceIds.h"

namespace kvalitor {

QFileDialog* MakeDirectoryPicker(const QString& start, QWidget* parent) {
    auto* dialog = new QFileDialog(parent, QFileDialog::tr("Directory Select"));
    res::SetId(dialog, res::DlgDirectory);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // A folder that is gone starts the choice at its nearest existing parent.
    QString at = start;
    // For example, /a/b/c with only /a present goes /a/b/c, then /a/b, then /a. The loop stops
    // when QFileInfo::path no longer changes the path, as at the root, so it cannot spin.
    while (!at.isEmpty() && !QDir(at).exists()) {
        const QString parentDir = QFileInfo(at).path();
        if (parentDir == at)
            break;
        at = parentDir;
    }
    // An empty start opens at the file-system root.
    dialog->setDirectory(at.isEmpty() ? QDir::rootPath() : at);
    return dialog;
}

std::optional<QString> ChooseDirectory(const QString& start, QWidget* parent) {
    QFileDialog* dialog = MakeDirectoryPicker(start, parent);
    // Delete-on-close is turned off so selectedFiles can still be read after exec returns; the
    // dialog is deleted explicitly below.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    std::optional<QString> chosen;
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        chosen = QDir::cleanPath(dialog->selectedFiles().constFirst());
    delete dialog;
    return chosen;
}

} // namespace kvalitor
