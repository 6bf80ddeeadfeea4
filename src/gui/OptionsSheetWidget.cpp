/*
 * The Path page shows the folder lines of the settings cache through a PathPage and lets the user
 * replace one selected line with a folder from the DirectoryChooser. Selecting a row enables
 * Change by PathPage::CanChange and retitles the label. Change asks the chooser, replaces the
 * line, redraws the list and marks the page changed. Apply then hands the edits to the cache. The
 * Options sheet holds this page beside the shared Style and Password pages.
 */
#include "gui/OptionsSheetWidget.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/session/Session.h"
#include "core/text/Messages.h"
#include "gui/DirectoryPicker.h"
#include "gui/ResourceIds.h"
#include "gui/SheetIds.h"
#include "platform/TextConversion.h"

namespace kvalitor {

// Change starts disabled because nothing is selected yet; ShowLines at the end fills the list from
// the page.
PathPageWidget::PathPageWidget(SettingsCache& options, DirectoryChooser choose, QWidget* parent)
    : SheetPage(parent), page(options), choose(std::move(choose)) {
    label = new QLabel(tr("&Directories:"), this);
    res::SetId(label, res::CtlPathLabel);
    list = new QListWidget(this);
    res::SetId(list, res::CtlPathList);
    list->setAccessibleName(tr("Directories"));
    label->setBuddy(list);
    change = new QPushButton(tr("&Change"), this);
    res::SetId(change, res::CtlPathChange);
    change->setEnabled(false);
    // The line the user selected, never the current line alone: a list that takes the focus
    // back (after the directory dialog) makes its first line current without selecting it.
    connect(list, &QListWidget::itemSelectionChanged, this, [this] { ShowSelection(); });
    // The double click runs ShowSelection before Change, so the button and label already match the
    // clicked row when Change checks it.
    connect(list, &QListWidget::itemDoubleClicked, this, [this] {
        ShowSelection();
        Change();
    });
    connect(change, &QPushButton::clicked, this, [this] { Change(); });
    // The label spans both columns above; column 0 stretches so the list takes the spare width and
    // the button stays at its top right.
    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0, 1, 2);
    grid->addWidget(list, 1, 0);
    grid->addWidget(change, 1, 1, Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    ShowLines();
}

// The list is rebuilt from scratch, so any selection is lost; each line goes through PathFromCore
// into its displayed form.
void PathPageWidget::ShowLines() {
    list->clear();
    for (const std::string& line : page.Lines())
        list->addItem(PathFromCore(line));
}

namespace {

// The Paths entries by the names the page shows: translated for the user, while the settings
// file keeps the English names in every language.
const char* const pathEntryNames[] = {
    QT_TRANSLATE_NOOP("Settings", "Style"), QT_TRANSLATE_NOOP("Settings", "Temporary files"),
    QT_TRANSLATE_NOOP("Settings", "Report"), QT_TRANSLATE_NOOP("Settings", "Exam"),
    QT_TRANSLATE_NOOP("Settings", "Results")};

// A stored name that matches the table is translated in the "Settings" context; any other name is
// shown as it stands. For example, "Report" shows translated, while an unlisted "Backup" shows as
// "Backup".
QString ShownEntryName(const std::string& entry) {
    for (const char* name : pathEntryNames)
        if (entry == name)
            return QCoreApplication::translate("Settings", name);
    return QString::fromStdString(entry);
}

} // namespace

int PathPageWidget::SelectedRow() const {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.front());
}

// With no selection only the button is disabled and the label keeps its last text. With a row, the
// label becomes the DirectoriesFor message with %1 set to that entry's shown name.
void PathPageWidget::ShowSelection() {
    const int row = SelectedRow();
    if (row < 0) {
        change->setEnabled(false);
        return;
    }
    change->setEnabled(page.CanChange(row));
    label->setText(QCoreApplication::translate(MessageContext(MessageId::DirectoriesFor),
                                               MessageText(MessageId::DirectoriesFor))
                       .arg(ShownEntryName(page.EntryName(row))));
}

// The guards repeat the button's rule because a double click reaches here too. After the
// replacement the rebuilt list has no selection, so the button is disabled to match, and
// MarkChanged makes Apply write.
void PathPageWidget::Change() {
    const int row = SelectedRow();
    if (row < 0 || !page.CanChange(row))
        return;
    const std::optional<QString> chosen = choose(list->item(row)->text(), this);
    if (!chosen)
        return;
    page.Replace(row, PathToCore(*chosen));
    ShowLines();
    list->setCurrentRow(-1);
    change->setEnabled(false);
    MarkChanged();
}

// The argument is ignored. An unchanged page leaves the cache untouched, and the result is true in
// every case.
bool PathPageWidget::Apply(bool) {
    if (!Changed())
        return true;
    page.Apply();
    ClearChanged();
    return true;
}

OptionsSheetWidget::OptionsSheetWidget(Session& session, NewStyleEditor newStyle,
                                       DirectoryChooser choose, QWidget* parent)
    : PropertySheet(tr("Options"), parent) {
    // Without a chooser from the caller, the page opens ChooseDirectory.
    if (!choose)
        choose = [](const QString& start, QWidget* owner) { return ChooseDirectory(start, owner); };
    AddPage(new PathPageWidget(session.Options(), std::move(choose), this), res::DlgPathPage,
            tr("Pat&h"));
    AddPage(new StylePageWidget(session, SheetKind::Options, std::move(newStyle), this),
            res::DlgStylePage, tr("St&yle"));
    AddPage(new PasswordPageWidget(session, SheetKind::Options, this), res::DlgPasswordPage,
            tr("Pass&word"));
    // The sheet opens at least 560×380, larger when its pages ask for more.
    resize(sizeHint().expandedTo(QSize(560, 380)));
}

} // namespace kvalitor
