/*
 * Builds the Jump dialog: a combo box picks one of four views, shown by a QListView (large icons,
 * small icons, list) or a QTreeView (details) stacked in a QStackedWidget. Both views share one
 * QStandardItemModel and one QItemSelectionModel, so a row chosen in one stays chosen in the
 * other. Rows come in through AddRow and a row may be preselected with SelectRow. OK or a double
 * click records the first selected row, which Result returns afterwards. Column widths are fitted
 * once the dialog is shown, when the stack has a real width.
 */
#include "gui/JumpDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListView>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "core/exam/ColumnFit.h"
#include "core/exam/JumpList.h"
#include "gui/DialogButtons.h"
#include "gui/Images.h"
#include "gui/ResourceIds.h"

namespace kvalitor {

namespace {

// Indexed by the image number AddRow takes: 0 indefinite, 1 remembered and answered, 2 answered, 3
// remembered.
constexpr int imageIcons[JumpDialog::ImageCount] = {res::IcoIndefinite, res::IcoRememberedAnswered,
                                                    res::IcoAnswered, res::IcoRemembered};
constexpr int ColumnCount = 5;

} // namespace

QIcon JumpDialog::Image(int index) {
    // An index out of range gives a null icon, so AddRow then leaves the row without an image
    // rather than reading past the table.
    if (index < 0 || index >= ImageCount)
        return {};
    return images::LoadIcon(imageIcons[index]);
}

JumpDialog::JumpDialog(QWidget* parent) : QDialog(parent) {
    res::SetId(this, res::DlgJump);
    setWindowTitle(tr("Jump"));

    viewBox = new QComboBox(this);
    res::SetId(viewBox, res::CtlJumpView);
    viewBox->addItems({tr("Large Icons"), tr("Small Icons"), tr("List"), tr("Details")});

    // The model starts empty with five columns, and AddRow always appends exactly five items, so
    // every row fills every column.
    model = new QStandardItemModel(0, ColumnCount, this);
    model->setHorizontalHeaderLabels(
        {tr("Question"), tr("State"), tr("Type"), tr("Count"), tr("Level")});
    selection = new QItemSelectionModel(model, this);

    // One list control, shown as icons or a list by a list view and as details by a tree
    // view; both share the rows and the selection.
    views = new QStackedWidget(this);
    res::SetId(views, res::CtlJumpList);
    iconView = new QListView(views);
    iconView->setModel(model);
    iconView->setSelectionModel(selection);
    iconView->setSelectionMode(QAbstractItemView::SingleSelection);
    // A click in the icon and list views takes the whole row, as the details view does, so
    // that the shared selection means the same in every view.
    iconView->setSelectionBehavior(QAbstractItemView::SelectRows);
    iconView->setMovement(QListView::Static);
    iconView->setResizeMode(QListView::Adjust);
    iconView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    detailsView = new QTreeView(views);
    detailsView->setModel(model);
    detailsView->setSelectionModel(selection);
    detailsView->setSelectionMode(QAbstractItemView::SingleSelection);
    detailsView->setSelectionBehavior(QAbstractItemView::SelectRows);
    detailsView->setRootIsDecorated(false);
    detailsView->setIconSize(QSize(SmallImageSize, SmallImageSize));
    detailsView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    detailsView->header()->setStretchLastSection(false);
    iconView->setAccessibleName(tr("Questions"));
    detailsView->setAccessibleName(tr("Questions"));
    views->addWidget(iconView);
    views->addWidget(detailsView);
    for (QAbstractItemView* v :
         {static_cast<QAbstractItemView*>(iconView), static_cast<QAbstractItemView*>(detailsView)})
        connect(v, &QAbstractItemView::doubleClicked, this, [this] { accept(); });

    // activated fires only when the user picks an item, not for the setCurrentIndex inside
    // SetView, so ViewChosen reports the user's choices only.
    connect(viewBox, &QComboBox::activated, this, [this](int index) {
        SetView(index);
        emit ViewChosen(index);
    });

    QDialogButtonBox* buttons = MakeOkCancel(this, Qt::Horizontal, tr("&Ok"), tr("&Cancel"));

    auto* column = new QVBoxLayout(this);
    column->addWidget(viewBox);
    column->addWidget(views, 1);
    column->addWidget(buttons);
    resize(520, 360);
    // SetView also moves the combo box to the list item, keeping the drop-down and the shown view
    // in step from the start.
    SetView(List);
}

void JumpDialog::AddRow(int image, const QStringList& columns) {
    QList<QStandardItem*> items;
    for (int c = 0; c < ColumnCount; ++c) {
        // QStringList::value gives an empty string past the end, so a list of fewer than five
        // texts leaves the remaining cells blank.
        auto* item = new QStandardItem(columns.value(c));
        item->setEditable(false);
        items.append(item);
    }
    items.first()->setIcon(Image(image));
    model->appendRow(items);
}

int JumpDialog::RowCount() const {
    return model->rowCount();
}

void JumpDialog::SelectRow(int row) {
    // Any row outside the model, such as -1 or RowCount(), clears the selection; OK then yields
    // -1.
    if (row < 0 || row >= model->rowCount()) {
        selection->clearSelection();
        return;
    }
    // ClearAndSelect with Rows selects the whole row and makes it current, so both views show the
    // same row.
    selection->setCurrentIndex(model->index(row, 0),
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void JumpDialog::SetView(int view) {
    // The enum values match the combo's item order, so for example 7 becomes List (2), and item 2
    // is "List".
    if (view < LargeIcons || view > Details)
        view = List;
    currentView = view;
    viewBox->setCurrentIndex(view);
    switch (view) {
    case LargeIcons:
        iconView->setViewMode(QListView::IconMode);
        iconView->setIconSize(QSize(LargeImageSize, LargeImageSize));
        iconView->setFlow(QListView::LeftToRight);
        iconView->setWrapping(true);
        iconView->setGridSize(QSize(110, 64));
        break;
    case SmallIcons:
        iconView->setViewMode(QListView::ListMode);
        iconView->setIconSize(QSize(SmallImageSize, SmallImageSize));
        iconView->setFlow(QListView::LeftToRight);
        iconView->setWrapping(true);
        iconView->setGridSize(QSize(140, 22));
        break;
    case List:
        iconView->setViewMode(QListView::ListMode);
        iconView->setIconSize(QSize(SmallImageSize, SmallImageSize));
        iconView->setFlow(QListView::TopToBottom);
        iconView->setWrapping(true);
        iconView->setGridSize(QSize(140, 22));
        break;
    // Details leaves the list view's settings untouched; only the stack below switches to the
    // tree.
    default:
        break;
    }
    views->setCurrentWidget(view == Details ? static_cast<QWidget*>(detailsView) : iconView);
}

std::array<int, 5> JumpDialog::ColumnWidths(int width) {
    return JumpList::ColumnWidths(width);
}

void JumpDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The widths follow the client area of the list, inside its frame. Taken from the stack: a
    // view that is not the current one has not been laid out.
    const int width = views->width() - 2 * detailsView->frameWidth();
    const auto wanted = ColumnWidths(width);
    // Asked for, the columns are wider than the list: they share its width, each keeping what
    // its header and its texts need, so that the last one is not cut off.
    std::vector<int> least;
    for (int c = 0; c < ColumnCount; ++c)
        least.push_back(
            std::max(static_cast<const QAbstractItemView*>(detailsView)->sizeHintForColumn(c),
                     detailsView->header()->sectionSizeHint(c)));
    const std::vector<int> widths =
        FitColumnWidths(std::vector<int>(wanted.begin(), wanted.end()), least, width);
    for (int c = 0; c < ColumnCount; ++c)
        detailsView->setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
}

int JumpDialog::SelectionMark() const {
    // With whole-row selection there is one index per column; the row of the first one is the
    // chosen row.
    const auto selected = selection->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void JumpDialog::accept() {
    // Stored before QDialog::accept closes the dialog, so Result is already set when exec returns.
    chosenRow = SelectionMark();
    QDialog::accept();
}

} // namespace kvalitor
