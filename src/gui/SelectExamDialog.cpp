/*
 * Dialog in which a candidate picks an exam from a three-column list (ID, name, file) and fills in
 * personal info. Rows are added with AddRow and addressed by top-level index through RowCount,
 * RowFileName, SelectRow and SelectedRow. Each time the dialog is shown, the column widths are
 * fitted to the list from the model's wanted widths and the least each column's header and texts
 * need. accept asks an optional okCheck first; on refusal, focus moves to what is missing and the
 * dialog stays open.
 */
#include "gui/SelectExamDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "core/exam/ColumnFit.h"
#include "core/exam/SelectExam.h"
#include "gui/CodePageInput.h"
#include "gui/DialogButtons.h"
#include "gui/ResourceIds.h"

namespace kvalitor {

namespace {

// RowFileName reads the file name from this column.
constexpr int FileColumn = 2;
// ID centred, name left, file right; the headers and the rows use the same alignments so they line
// up.
const Qt::Alignment columnAlignment[3] = {Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignRight};

} // namespace

SelectExamDialog::SelectExamDialog(QWidget* parent) : QDialog(parent) {
    res::SetId(this, res::DlgSelectExam);
    setWindowTitle(tr("Select exam"));

    list = new QTreeWidget(this);
    res::SetId(list, res::CtlExamList);
    list->setAccessibleName(tr("Exams"));
    list->setColumnCount(3);
    list->setHeaderLabels({tr("Exam ID"), tr("Exam Name"), tr("File")});
    for (int c = 0; c < 3; ++c)
        list->headerItem()->setTextAlignment(c, columnAlignment[c] | Qt::AlignVCenter);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // No stretching: showEvent sets all three widths itself.
    list->header()->setStretchLastSection(false);
    // Goes through the overridden accept, so okCheck applies to a double-click as well.
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });

    auto* box = new QGroupBox(tr("Personal info"), this);
    auto* form = new QFormLayout(box);
    auto addEdit = [&](int id, const QString& label) {
        auto* e = new QLineEdit(box);
        res::SetId(e, id);
        form->addRow(label, e);
        return e;
    };
    firstName = addEdit(res::CtlFirstName, tr("First Name"));
    lastName = addEdit(res::CtlLastName, tr("LastName"));
    group = addEdit(res::CtlGroup, tr("Group"));
    phone = addEdit(res::CtlPhone, tr("Phone"));
    // The phone field takes digits only.
    AcceptDigitsOnly(phone, PhoneDigits);

    QDialogButtonBox* buttons = MakeOkCancel(this, Qt::Vertical, tr("OK"), tr("Cancel"));

    auto* lower = new QHBoxLayout;
    lower->addWidget(box, 1);
    lower->addWidget(buttons);
    auto* column = new QVBoxLayout(this);
    column->addWidget(list, 1);
    column->addLayout(lower);
    resize(520, 400);
}

void SelectExamDialog::SetCodec(const TextCodec& codec) {
    // Phone is left out because it already accepts digits only.
    for (QLineEdit* e : {firstName, lastName, group})
        RefuseForeignCharacters(e, codec);
}

void SelectExamDialog::AddRow(const QString& examId, const QString& examName,
                              const QString& fileName) {
    // Passing the list as parent adds the item as the last top-level row.
    auto* item = new QTreeWidgetItem(list, {examId, examName, fileName});
    // Two exams may share an ID and a name: the file tells them apart wherever the row is
    // pointed at.
    for (int c = 0; c < 3; ++c) {
        item->setTextAlignment(c, columnAlignment[c] | Qt::AlignVCenter);
        item->setToolTip(c, fileName);
    }
}

int SelectExamDialog::RowCount() const {
    return list->topLevelItemCount();
}

QString SelectExamDialog::RowFileName(int row) const {
    const QTreeWidgetItem* item = list->topLevelItem(row);
    // A row out of range gives an empty string.
    return item ? item->text(FileColumn) : QString();
}

int SelectExamDialog::SelectedRow() const {
    const auto selected = list->selectedItems();
    // -1 when nothing is selected; with single selection, the first selected item is the only one.
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.first());
}

void SelectExamDialog::SelectRow(int row) {
    // setCurrentItem also selects the row here; an invalid row clears the selection, so
    // SelectedRow then gives -1.
    if (QTreeWidgetItem* item = list->topLevelItem(row))
        list->setCurrentItem(item);
    else
        list->clearSelection();
}

void SelectExamDialog::SetCandidate(const QString& first, const QString& last, const QString& grp,
                                    const QString& phoneNumber) {
    firstName->setText(first);
    lastName->setText(last);
    group->setText(grp);
    phone->setText(phoneNumber);
}

QString SelectExamDialog::FirstName() const {
    return firstName->text();
}
QString SelectExamDialog::LastName() const {
    return lastName->text();
}
QString SelectExamDialog::Group() const {
    return group->text();
}
QString SelectExamDialog::Phone() const {
    return phone->text();
}

std::array<int, 3> SelectExamDialog::ColumnWidths(int width) {
    return SelectExamModel::ColumnWidths(width);
}

void SelectExamDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The viewport's width leaves out the frame and any vertical scroll bar.
    const int width = list->viewport()->width();
    const auto wanted = ColumnWidths(width);
    // The file column stays in view: the columns share the list's width, each keeping what its
    // header and its texts need.
    std::vector<int> least;
    for (int c = 0; c < 3; ++c)
        least.push_back(std::max(static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(c),
                                 list->header()->sectionSizeHint(c)));
    const std::vector<int> widths =
        FitColumnWidths(std::vector<int>(wanted.begin(), wanted.end()), least, width);
    // FitColumnWidths' result is read index by index for the three columns.
    for (int c = 0; c < 3; ++c)
        list->setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
}

void SelectExamDialog::accept() {
    // An empty okCheck accepts straight away.
    if (okCheck && !okCheck(*this)) {
        // Refused: the focus goes where the candidate has something to do, the list when no
        // exam is chosen, else the first empty field of the personal info.
        if (SelectedRow() < 0) {
            // Choosing an exam comes first: the fields are not looked at until a row is selected.
            list->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Focus goes to the first empty field in the order first name, last name, group, phone;
        // when none is empty, focus stays where it was, but the dialog still stays open.
        for (QLineEdit* field : {firstName, lastName, group, phone}) {
            if (field->text().isEmpty()) {
                field->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
        return;
    }
    QDialog::accept();
}

} // namespace kvalitor
