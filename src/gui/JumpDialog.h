// The Jump dialog (res::DlgJump, "Jump"): the questions of the exam as a list that can be viewed
// as large icons, small icons, a list or details, and the row to jump to. The rows (state image
// and column texts) are handed in; the chosen row comes out.
#pragma once

#include <QDialog>
#include <QIcon>
#include <array>

class QComboBox;
class QItemSelectionModel;
class QListView;
class QStackedWidget;
class QStandardItemModel;
class QTreeView;

namespace kvalitor {

class JumpDialog : public QDialog {
    Q_OBJECT
public:
    // The views of the view drop-down (res::CtlJumpView), by the document's jump-view value.
    enum View { LargeIcons = 0, SmallIcons = 1, List = 2, Details = 3 };
    // The question-state images of both image lists, by index.
    static constexpr int ImageCount = 4;
    static constexpr int SmallImageSize = 16;
    static constexpr int LargeImageSize = 32;

    explicit JumpDialog(QWidget* parent = nullptr);

    // One row: its state image (0-3) and the texts of the columns Question, State, Type, Count
    // and Level.
    void AddRow(int image, const QStringList& columns);
    int RowCount() const;
    void SelectRow(int row);

    // Shows a view; a value outside 0-3 shows the list view. The view shown afterwards.
    void SetView(int view);
    int CurrentView() const { return currentView; }

    // The row chosen by OK or a double click; -1 when none.
    int Result() const { return chosenRow; }

    // Column widths for a list `width` pixels wide.
    static std::array<int, 5> ColumnWidths(int width);
    // The image list entry `index`: the icons of an indefinite, a remembered and answered, an
    // answered and a remembered question, in this order.
    static QIcon Image(int index);

    QTreeView* DetailsView() const { return detailsView; }

signals:
    // A view was chosen in the drop-down (its item index).
    void ViewChosen(int item);

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    int SelectionMark() const;

    QComboBox* viewBox = nullptr;
    QStackedWidget* views = nullptr;
    QListView* iconView = nullptr;
    QTreeView* detailsView = nullptr;
    QStandardItemModel* model = nullptr;
    QItemSelectionModel* selection = nullptr;
    int currentView = List;
    int chosenRow = -1;
};

} // namespace kvalitor
