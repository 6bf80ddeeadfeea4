/*
 * Implements a tabbed dialog whose pages fill themselves the first time they are opened and write
 * back on OK or Apply, plus a numeric up-down tied to a line edit. SheetPage::Open runs Fill once
 * with `filling` set, so the MarkChanged calls that filling causes are ignored and the page starts
 * unchanged. Each page's pageChanged enables the sheet's Apply button. ApplyPages walks the pages
 * in the order they were added, skips those never opened, and stops at the first that refuses,
 * switching to it. UpDown steps its buddy edit's number within [minimum, maximum], from its arrow
 * buttons or the edit's Up and Down keys.
 */
#include "gui/PropertySheet.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/DialogButtons.h"
#include "gui/ResourceIds.h"
#include "gui/SheetIds.h"

namespace kvalitor {

void SheetPage::Open() {
    // Open runs only once, so a page that was already opened keeps the user's edits instead of
    // being filled again.
    if (opened)
        return;
    opened = true;
    filling = true;
    Fill();
    filling = false;
    changed = false;
}

void SheetPage::MarkChanged() {
    // While Fill writes the page's boxes, their change notifications land here and are dropped, so
    // loading values neither sets `changed` nor enables Apply.
    if (filling)
        return;
    changed = true;
    emit pageChanged();
}

PropertySheet::PropertySheet(const QString& caption, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    tabs = new QTabWidget(this);
    tabs->setAccessibleName(caption);
    QDialogButtonBox* buttons = MakeOkCancel(this, Qt::Horizontal, tr("OK"), tr("Cancel"));
    applyButton = buttons->addButton(tr("&Apply"), QDialogButtonBox::ApplyRole);
    res::SetId(applyButton, res::IdApply);
    // Apply starts disabled. Only a page's pageChanged enables it, and a successful ApplyNow
    // disables it again.
    applyButton->setEnabled(false);
    // Not auto-default, so giving it focus does not make it the button that Enter presses.
    applyButton->setAutoDefault(false);
    connect(applyButton, &QPushButton::clicked, this, [this] { ApplyNow(); });
    // Switching to a tab opens its page, which fills it the first time. Tabs whose widget is not a
    // SheetPage are ignored.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (auto* page = qobject_cast<SheetPage*>(tabs->widget(index)))
            page->Open();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
}

void PropertySheet::AddPage(SheetPage* page, int id, const QString& title) {
    res::SetId(page, id);
    // Mnemonic markers are dropped from the accessible name, e.g. "&General" becomes "General".
    page->setAccessibleName(QString(title).remove(QLatin1Char('&')));
    pages << page;
    tabs->addTab(page, title);
    // The connection is never undone: after any page changes, Apply stays enabled until ApplyNow
    // succeeds.
    connect(page, &SheetPage::pageChanged, this, [this] { applyButton->setEnabled(true); });
}

void PropertySheet::showEvent(QShowEvent* event) {
    // The tab that is current when the dialog appears is opened before the dialog paints. Open
    // does nothing if that page was already opened.
    if (auto* page = qobject_cast<SheetPage*>(tabs->currentWidget()))
        page->Open();
    QDialog::showEvent(event);
}

bool PropertySheet::ApplyPages(bool applyButtonPressed) {
    // The visible page counts as opened, so it takes part in the loop below.
    if (auto* page = qobject_cast<SheetPage*>(tabs->currentWidget()))
        page->Open();
    // In tab order; a page that refuses stops the rest and is shown.
    for (SheetPage* page : pages) {
        // A page that was never opened was never filled, so it has nothing of the user's to write.
        if (!page->Opened())
            continue;
        // Each opened page decides whether to write. The flag lets it tell Apply from OK.
        if (!page->Apply(applyButtonPressed)) {
            tabs->setCurrentWidget(page);
            return false;
        }
    }
    return true;
}

bool PropertySheet::ApplyNow() {
    if (!ApplyPages(true))
        return false;
    // The button is disabled only after every opened page has accepted. A refusal leaves it
    // enabled.
    applyButton->setEnabled(false);
    return true;
}

void PropertySheet::accept() {
    // On a refusal the dialog stays open, showing the page that refused.
    if (ApplyPages(false))
        QDialog::accept();
}

UpDown::UpDown(QLineEdit* buddy, int id, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), buddy(buddy), minimum(minimum), maximum(maximum) {
    // The arrows are stacked with no margins or spacing, and the buddy is watched through
    // eventFilter so that its Up and Down keys step the value.
    res::SetId(this, id);
    up = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    down = new QToolButton(this);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up, down}) {
        // The edit keeps the focus: its Up and Down keys step instead.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setFixedSize(18, 12);
    }
    up->setAccessibleName(tr("Up"));
    down->setAccessibleName(tr("Down"));
    connect(up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up);
    layout->addWidget(down);
    buddy->installEventFilter(this);
}

void UpDown::Step(int delta) {
    // A disabled up-down ignores both arrow clicks and keys.
    if (!isEnabled())
        return;
    bool ok = false;
    int value = buddy->text().toInt(&ok);
    // Empty or non-numeric text starts from just outside the range, so the first step lands on the
    // near end. With a range of 1..10, Up gives 0+1 = 1 and Down gives 11-1 = 10.
    if (!ok)
        value = delta > 0 ? minimum - 1 : maximum + 1;
    // Clamping holds repeated steps at the end of the range, e.g. 10 stepped Up in 1..10 stays 10.
    value = std::clamp(value + delta, minimum, maximum);
    buddy->setText(QString::number(value));
    // As typed: the page notes the change.
    emit buddy->textEdited(buddy->text());
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the buddy are handled. Up and Down are consumed, so the edit does not
    // act on them as well.
    if (watched == buddy && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kvalitor
