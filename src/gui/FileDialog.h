// The file dialog used for every open and save of exams, styles and pictures. It takes the
// program's filter list ("*.exm|*.exm|*.txt|*.txt||": description and pattern pairs), the
// filter index (1-based) and the initial directory, and gives back the chosen path, name and
// filter index.
#pragma once

#include <QFileDialog>
#include <QStringList>

class QTreeView;
#include <optional>

#include "core/shell/Shell.h"

namespace kvalitor {

class FileDialog : public QFileDialog {
    Q_OBJECT
public:
    FileDialog(const FileRequest& request, QWidget* parent = nullptr);

    // The choice after OK.
    FileChoice Choice() const;

    // "*.exm|*.exm|*.txt|*.txt||" as the dialog's name filters: "*.exm (*.exm)", ...
    static QStringList NameFilters(const std::string& filter);

    // Runs the dialog modally; none when cancelled.
    static std::optional<FileChoice> Run(const FileRequest& request, QWidget* parent);

    // The list of files in the details view (none while Qt's dialog has none).
    QTreeView* DetailsView() const;
    // Sizes the details columns: size, type and date as wide as they are written, the name
    // taking the rest, so that no column is cut off while there is room.
    void FitColumns();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QStringList filters;
};

} // namespace kvalitor
