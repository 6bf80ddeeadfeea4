/*
 * Wraps Qt's non-native file dialog for the program's open and save requests. The constructor
 * turns the pipe-separated filter string into name filters and applies the request's mode, title,
 * 1-based filter index, default extension, folder and file name, then switches to the details
 * view. FitColumns resizes that view's columns when the dialog is shown and each time a folder
 * finishes loading. After exec, Choice turns the selection and the chosen filter back into the
 * core's path form and 1-based index. Run performs both steps and reports cancellation as none.
 */
#include "gui/FileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>
#include <algorithm>
#include <vector>

#include "core/exam/ColumnFit.h"

#include "platform/TextConversion.h"

namespace kvalitor {

QStringList FileDialog::NameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList result;
    // Pairs of description and pattern; the list ends at the first empty description.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts.at(i);
        const QString& pattern = parts.at(i + 1);
        if (description.isEmpty())
            break;
        QString patterns = pattern;
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        result.append(description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return result;
}

FileDialog::FileDialog(const FileRequest& request, QWidget* parent)
    : QFileDialog(parent), filters(NameFilters(request.filter)) {
    setObjectName(QStringLiteral("FileDialog"));
    // Qt's own dialog behaves the same on every desktop and under test.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(request.saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The program checks itself that a chosen file exists, and says so when it does not.
    setFileMode(QFileDialog::AnyFile);
    setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (!request.title.empty())
        setWindowTitle(QString::fromStdString(request.title));
    if (!filters.isEmpty()) {
        setNameFilters(filters);
        const int index = request.filterIndex;
        // An index outside 1 to the filter count leaves Qt's default, the first filter.
        if (index >= 1 && index <= filters.size())
            selectNameFilter(filters.at(index - 1));
    }
    if (!request.defaultExt.empty())
        setDefaultSuffix(QString::fromStdString(request.defaultExt));
    if (!request.initialDir.empty())
        setDirectory(PathFromCore(request.initialDir));
    if (!request.initialName.empty())
        selectFile(PathFromCore(request.initialName));
    setViewMode(QFileDialog::Detail);
    // The files of a folder arrive after it is shown; the columns follow what they hold.
    if (auto* files = findChild<QFileSystemModel*>())
        connect(files, &QFileSystemModel::directoryLoaded, this, [this] { FitColumns(); });
    // Room for a name beside its size, type and date.
    resize(std::max(width(), 760), std::max(height(), 460));
}

QTreeView* FileDialog::DetailsView() const {
    // Returns null when the dialog has no child tree view of that object name.
    return findChild<QTreeView*>(QStringLiteral("treeView"));
}

void FileDialog::FitColumns() {
    QTreeView* view = DetailsView();
    // There is nothing to fit before the view has a model.
    if (!view || !view->model())
        return;
    const int count = view->model()->columnCount(view->rootIndex());
    std::vector<int> wanted;
    std::vector<int> least;
    const int width = view->viewport()->width();
    for (int c = 0; c < count; ++c) {
        // Hidden columns enter as zero so that positions in both vectors stay equal to column
        // numbers.
        if (view->isColumnHidden(c)) {
            wanted.push_back(0);
            least.push_back(0);
            continue;
        }
        // A column needs the wider of its contents and its header. The cast reaches the public
        // base-class sizeHintForColumn, which QTreeView overrides as protected.
        const int needed =
            std::max(static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(c),
                     view->header()->sectionSizeHint(c));
        // The name asks for the whole width; the others for what they need.
        wanted.push_back(c == 0 ? width : needed);
        least.push_back(c == 0 ? view->header()->sectionSizeHint(c) : needed);
    }
    // The name column can shrink to its header width, and each other column only to what it needs.
    const std::vector<int> widths = FitColumnWidths(wanted, least, width);
    for (int c = 0; c < count; ++c)
        if (!view->isColumnHidden(c))
            view->setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
}

void FileDialog::showEvent(QShowEvent* e) {
    QFileDialog::showEvent(e);
    // Fitting runs after the base show so the viewport has its real width.
    FitColumns();
}

FileChoice FileDialog::Choice() const {
    FileChoice choice;
    const QStringList files = selectedFiles();
    if (!files.isEmpty()) {
        // The path gets native separators before it is converted for the core.
        const QString path = QDir::toNativeSeparators(files.first());
        choice.path = PathToCore(path);
        choice.fileName = PathToCore(QFileInfo(path).fileName());
    }
    const auto index = filters.indexOf(selectedNameFilter());
    // A filter that is not in the list reports index 1.
    choice.filterIndex = index >= 0 ? static_cast<int>(index) + 1 : 1;
    return choice;
}

std::optional<FileChoice> FileDialog::Run(const FileRequest& request, QWidget* parent) {
    FileDialog dialog(request, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    FileChoice choice = dialog.Choice();
    // An accepted dialog with no selection counts as cancelled.
    if (choice.path.empty())
        return std::nullopt;
    return choice;
}

} // namespace kvalitor
