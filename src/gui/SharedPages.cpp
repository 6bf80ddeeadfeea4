/*
 * Builds the Style and Password pages used by both the Options sheet and the exam's Settings
 * sheet. On the Style page, a read-only box shows the name held by core's StylePage. Load and New
 * change that page's record, and Apply writes it only when something changed. The Password page
 * has two masked boxes. The exam variant starts them with the exam's password. The Options variant
 * adds a status line and a Remove button that follow the administrator password's state. Apply
 * converts both boxes through the codec, gives them to core's exam or administrator rule, and
 * returns false when the password is not stored.
 */
#include "gui/SharedPages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/commands/ExamSettings.h"
#include "core/model/ExamDocument.h"
#include "core/session/Session.h"
#include "core/settings/AdminPassword.h"
#include "core/shell/Shell.h"
#include "gui/CodePageInput.h"
#include "gui/Images.h"
#include "gui/ResourceIds.h"
#include "gui/SheetIds.h"
#include "platform/TextConversion.h"

namespace kvalitor {

StylePageWidget::StylePageWidget(Session& owner, SheetKind kind, NewStyleEditor newStyle,
                                 QWidget* parent)
    : SheetPage(parent), session(owner), doc(owner.Doc()), page(owner, kind),
      newStyle(std::move(newStyle)) {
    auto* load = new QPushButton(tr("&Load"), this);
    res::SetId(load, res::CtlStyleLoad);
    auto* create = new QPushButton(tr("&New"), this);
    res::SetId(create, res::CtlStyleNew);
    auto* label = new QLabel(tr("&Default style"), this);
    nameBox = new QLineEdit(this);
    res::SetId(nameBox, res::CtlStyleName);
    // Read-only: the name changes only through Load or New.
    nameBox->setReadOnly(true);
    nameBox->setAccessibleName(tr("Default style"));
    label->setBuddy(nameBox);
    connect(load, &QPushButton::clicked, this, [this] { Load(); });
    connect(create, &QPushButton::clicked, this, [this] { New(); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(nameBox, 0, 1, 1, 2);
    grid->addWidget(load, 1, 1);
    grid->addWidget(create, 1, 2);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    ShowName();
}

void StylePageWidget::ShowName() {
    nameBox->setText(ToQString(doc.Codec(), page.Name()));
}

void StylePageWidget::Load() {
    // A load that fails or is cancelled leaves the name and the changed mark as they were.
    if (!page.Load())
        return;
    ShowName();
    MarkChanged();
}

void StylePageWidget::New() {
    // With no style editor the user gets a message and nothing changes.
    if (!newStyle) {
        session.GetShell().Message(MessageId::StyleDialogMissing, {}, MessageButtons::Ok,
                                   MessageIcon::Information);
        return;
    }
    // The editor fills page.Record(); only when it reports the style saved is the record taken
    // into the page and shown.
    if (!newStyle(page.Record()))
        return;
    page.TakeRecord();
    ShowName();
    MarkChanged();
}

bool StylePageWidget::Apply(bool) {
    if (!Changed())
        return true;
    // The pending style is written only here, so Load and New alone change nothing until the sheet
    // applies.
    page.Apply();
    ClearChanged();
    return true;
}

PasswordPageWidget::PasswordPageWidget(Session& owner, SheetKind kind, QWidget* parent)
    : SheetPage(parent), session(owner), doc(owner.Doc()), kind(kind) {
    auto* picture = new QLabel(this);
    res::SetId(picture, res::BmpPassword);
    picture->setPixmap(images::LoadBitmap(res::BmpPassword));
    auto* passwordLabel = new QLabel(tr("&Password"), this);
    auto* confirmLabel = new QLabel(tr("&Confirm"), this);
    password = new QLineEdit(this);
    res::SetId(password, res::CtlPagePassword);
    confirm = new QLineEdit(this);
    res::SetId(confirm, res::CtlPageConfirm);
    password->setAccessibleName(tr("Password"));
    confirm->setAccessibleName(tr("Confirm"));
    passwordLabel->setBuddy(password);
    confirmLabel->setBuddy(confirm);
    // textChanged also fires for setText, unlike textEdited on the other pages; the prefill below
    // runs with filling set.
    for (QLineEdit* box : {password, confirm}) {
        box->setEchoMode(QLineEdit::Password);
        RefuseForeignCharacters(box, doc.Codec());
        connect(box, &QLineEdit::textChanged, this, [this] { MarkChanged(); });
    }
    if (kind == SheetKind::ExamSettings) {
        filling = true;
        // Both boxes get the same text, so an untouched page has a matching password and
        // confirmation.
        const QString plain = ToQString(doc.Codec(), ExamPasswordText(doc));
        password->setText(plain);
        confirm->setText(plain);
        filling = false;
    }
    auto* grid = new QGridLayout(this);
    grid->addWidget(picture, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(passwordLabel, 0, 1);
    grid->addWidget(password, 0, 2);
    grid->addWidget(confirmLabel, 1, 1);
    grid->addWidget(confirm, 1, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    // Only the Options variant creates the status line and Remove; for the exam they stay null,
    // which Apply checks.
    if (kind == SheetKind::Options) {
        // The password is kept only as a hash, so the boxes start empty: the page says whether
        // one is set, and removing it is a button of its own.
        state = new QLabel(this);
        res::SetId(state, res::CtlPagePasswordState);
        remove = new QPushButton(tr("&Remove password"), this);
        res::SetId(remove, res::CtlPageRemovePassword);
        connect(remove, &QPushButton::clicked, this, [this] {
            // The status is redrawn only when the removal was confirmed.
            if (RemoveAdminPasswordConfirmed(session.Options(), session.GetShell()))
                ShowAdminState();
        });
        grid->addWidget(state, 2, 1, 1, 2);
        grid->addWidget(remove, 3, 2, Qt::AlignLeft);
        // The status line takes row 2, so the stretch moves below the Remove button.
        grid->setRowStretch(2, 0);
        grid->setRowStretch(4, 1);
        ShowAdminState();
    }
}

void PasswordPageWidget::ShowAdminState() {
    const AdminPasswordState now = AdminPasswordStateOf(session.Options());
    const bool machineWide = now == AdminPasswordState::MachineWide;
    switch (now) {
    case AdminPasswordState::None:
        state->setText(tr("No administrator password is set."));
        break;
    case AdminPasswordState::Own:
        state->setText(tr("An administrator password is set. Type a new one in both boxes to "
                          "change it."));
        break;
    case AdminPasswordState::MachineWide:
        state->setText(tr("The administrator password is set for the whole computer by its "
                          "administrator; it cannot be changed or removed here."));
        break;
    }
    // What could be typed or removed here would change nothing: the boxes and the button are
    // off, and say why.
    const QString why =
        machineWide ? tr("Set for the whole computer: only its administrator can change it.")
                    : QString();
    for (QWidget* w : {static_cast<QWidget*>(password), static_cast<QWidget*>(confirm),
                       static_cast<QWidget*>(remove)}) {
        w->setToolTip(why);
    }
    password->setEnabled(!machineWide);
    confirm->setEnabled(!machineWide);
    // Remove works only on a password of this program's own; None and MachineWide both disable it.
    remove->setEnabled(now == AdminPasswordState::Own);
}

bool PasswordPageWidget::Apply(bool) {
    if (!Changed())
        return true;
    // Text the codec cannot convert becomes empty before it is compared.
    const std::string typed = FromQString(doc.Codec(), password->text()).value_or(std::string());
    const std::string again = FromQString(doc.Codec(), confirm->text()).value_or(std::string());
    const PasswordPageResult result =
        kind == SheetKind::ExamSettings
            ? ApplyExamPasswordPage(session, typed, again)
            : ApplyAdminPasswordPage(session.Options(), session.GetShell(), typed, again);
    // On failure the confirm text is selected so retyping replaces it, and false tells the sheet
    // the page did not apply.
    if (!result.stored) {
        confirm->setFocus();
        confirm->selectAll();
        return false;
    }
    ClearChanged();
    // Only the Options variant has a status line to update after a change.
    if (state)
        ShowAdminState();
    return true;
}

} // namespace kvalitor
