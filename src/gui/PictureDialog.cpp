/*
 * Shows one picture in a resizable dialog and runs its commands through PictureEditing. Menu
 * items, shortcuts and context items all go through RunCommand. RunCommand refreshes the enabled
 * states, refuses a disabled command, runs it and refreshes again. The picture is drawn from
 * Picture::MakeBitmap into a label, and FitPicture places it in the client area on show, on resize
 * and after each change. Clipboard changes keep Paste's state current.
 */
#include "gui/PictureDialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QVBoxLayout>

#include "core/commands/CommandTable.h"
#include "core/model/Picture.h"
#include "gui/ImageConversion.h"
#include "gui/Images.h"
#include "gui/ResourceIds.h"

namespace kvalitor {

namespace {

// The widget's own screen is used when it has one, else the primary screen; with no screen at all
// the size is empty.
PixelSize ScreenSize(const QWidget* widget) {
    const QScreen* screen =
        widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return {screen->size().width(), screen->size().height()};
}

// Imports read files through ReadImageFile and are given the screen's size.
PictureImport ImportFor(const QWidget* parent) {
    return {[](const std::string& path) { return ReadImageFile(path); }, ScreenSize(parent)};
}

} // namespace

PictureDialog::PictureDialog(Picture& picture, Shell& shell, QWidget* parent)
    : QDialog(parent), editing(picture, shell, ImportFor(parent)), picture(picture) {
    res::SetId(this, res::DlgPicture);
    setWindowTitle(tr("Picture"));
    // A sizing border and a maximise box; no help button.
    setWindowFlags((windowFlags() | Qt::WindowMaximizeButtonHint) &
                   ~Qt::WindowContextHelpButtonHint);
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QMenuBar(this);
    res::SetId(bar, res::PictureMenu);
    layout->setMenuBar(bar);
    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    layout->addWidget(client);
    pictureStatic = new QLabel(client);
    res::SetId(pictureStatic, res::CtlPictureStatic);
    pictureStatic->setAccessibleName(tr("Picture"));
    // It takes no input: clicks fall through to the dialog and its right-click menu. It stays
    // enabled, since a disabled label greys its pixmap.
    pictureStatic->setAttribute(Qt::WA_TransparentForMouseEvents);
    pictureStatic->setFocusPolicy(Qt::NoFocus);
    BuildMenu(bar);

    // Paste follows the clipboard even while no menu is open, which keeps its shortcut state
    // current.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, [this] { UpdateCommands(); });

    ShowPicture();
    // Room for the picture where the screen allows, and never a window too small to use.
    const PixelSize screen = ScreenSize(parent);
    // For example, a 1920×1080 screen gives room of 1536×864. A 400×300 picture with a 20 px menu
    // bar wants 416×336 and gets it. A 100×50 picture wants 116×86 and is raised to 360×240.
    const QSize room =
        screen.width > 0 ? QSize(screen.width, screen.height) * 4 / 5 : QSize(800, 600);
    const QSize wanted =
        QSize(picture.width, picture.height) + QSize(16, 16 + bar->sizeHint().height());
    resize(wanted.expandedTo(QSize(360, 240)).boundedTo(room));
}

PictureDialog::~PictureDialog() = default;

bool PictureDialog::EditPicture(Picture& picture, Shell& shell, QWidget* parent) {
    PictureDialog dialog(picture, shell, parent);
    // The result is read after exec, however the dialog was closed.
    dialog.exec();
    return dialog.Changed();
}

void PictureDialog::BuildMenu(QMenuBar* bar) {
    // Each menu action carries its id and runs through RunCommand, never straight to the command.
    const auto add = [this](QMenu* menu, const QString& text, int id) {
        QAction* action = menu->addAction(text);
        res::SetId(action, id);
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
        return action;
    };
    QMenu* pictureMenu = bar->addMenu(tr("&Picture"));
    loadAction = add(pictureMenu, tr("&Load"), res::CmdPictureLoad);
    deleteAction = add(pictureMenu, tr("&Delete"), res::CmdPictureDelete);
    pictureMenu->addSeparator();
    saveAsAction = add(pictureMenu, tr("Save &As"), res::CmdPictureSaveAs);
    QMenu* editMenu = bar->addMenu(tr("&Edit"));
    copyAction = add(editMenu, tr("&Copy"), cmd::EditCopy);
    pasteAction = add(editMenu, tr("&Paste"), cmd::EditPaste);
    // The keys every program knows for the clipboard.
    copyAction->setShortcut(QKeySequence::Copy);
    pasteAction->setShortcut(QKeySequence::Paste);
    for (QAction* action : {copyAction, pasteAction})
        action->setShortcutContext(Qt::WindowShortcut);
    // The actions are added to the dialog as well, so Ctrl+C and Ctrl+V work anywhere in the
    // window without opening a menu.
    addActions({copyAction, pasteAction});
    // The states are refreshed just before a menu opens, since PictureEditing's state changes
    // without any signal here.
    for (QMenu* menu : {pictureMenu, editMenu})
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommands(); });
    UpdateCommands();
}

// Context-menu items are separate actions; they look up their enabled state here, so every id they
// use must map to an action.
QAction* PictureDialog::Action(int id) const {
    switch (id) {
    case res::CmdPictureLoad:
        return loadAction;
    case res::CmdPictureDelete:
        return deleteAction;
    case res::CmdPictureSaveAs:
        return saveAsAction;
    case cmd::EditCopy:
        return copyAction;
    case cmd::EditPaste:
        return pasteAction;
    default:
        return nullptr;
    }
}

bool PictureDialog::ClipboardOffersImage() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasImage();
}

void PictureDialog::UpdateCommands() {
    // Load is always available.
    loadAction->setEnabled(true);
    deleteAction->setEnabled(editing.CanDelete());
    saveAsAction->setEnabled(editing.CanSaveAs());
    copyAction->setEnabled(editing.CanCopy());
    pasteAction->setEnabled(ClipboardOffersImage());
}

void PictureDialog::RunCommand(int id) {
    // The refresh comes first, so a stale enabled flag, such as Paste after the clipboard emptied,
    // cannot run a command. The second refresh picks up the changed picture.
    UpdateCommands();
    QAction* action = Action(id);
    if (!action || !action->isEnabled())
        return;
    switch (id) {
    case res::CmdPictureLoad:
        // Load redraws only when it reports success; Delete always redraws; Save As leaves the
        // picture as it is.
        if (editing.Load())
            ShowPicture();
        break;
    case res::CmdPictureDelete:
        editing.Delete();
        ShowPicture();
        break;
    case res::CmdPictureSaveAs:
        editing.SaveAs();
        break;
    case cmd::EditCopy:
        Copy();
        break;
    case cmd::EditPaste:
        Paste();
        break;
    default:
        break;
    }
    UpdateCommands();
}

void PictureDialog::Copy() {
    const std::optional<DecodedImage> image = editing.CopyImage();
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Nothing is copied when editing gives no image or there is no clipboard.
    if (!image || !clipboard)
        return;
    // Offered as an image, so that any program can paste it.
    clipboard->setImage(ToQImage(*image));
}

void PictureDialog::Paste() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    // An image the conversion cannot take, or one editing refuses, leaves the picture and its view
    // untouched.
    const std::optional<DecodedImage> image = FromQImage(clipboard->image());
    if (image && editing.Paste(*image))
        ShowPicture();
}

void PictureDialog::ShowPicture() {
    const std::optional<DecodedImage> shown = picture.MakeBitmap();
    if (shown)
        pictureStatic->setPixmap(images::FromDecoded(*shown));
    else
        pictureStatic->clear();
    // The label is sized to the bitmap, 0×0 when there is none, because Fit places it by its size.
    pictureStatic->resize(shown ? QSize(shown->width, shown->height) : QSize(0, 0));
    Fit();
}

void PictureDialog::Fit() {
    const QSize area = client->size();
    const QSize size = pictureStatic->size();
    // FitPicture works from the client area's size and the label's size; its x and y are the
    // label's new position.
    const PicturePlacement at =
        FitPicture({area.width(), area.height()}, {size.width(), size.height()});
    if (!at.hideWhileMoving) {
        pictureStatic->move(at.x, at.y);
        return;
    }
    pictureStatic->hide();
    pictureStatic->move(at.x, at.y);
    pictureStatic->show();
}

void PictureDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Fit();
}

void PictureDialog::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // The client area takes its new size from the layout first.
    if (layout())
        layout()->activate();
    if (isVisible())
        Fit();
}

std::unique_ptr<QMenu> PictureDialog::MakeContextMenu() {
    UpdateCommands();
    // A fresh menu is built on each call. Its enabled states are copied at build time, and a
    // triggered item still goes through RunCommand, which checks again.
    auto menu = std::make_unique<QMenu>(this);
    const auto add = [this, &menu](const QString& text, int id) {
        QAction* item = menu->addAction(text);
        res::SetId(item, id);
        item->setEnabled(Action(id)->isEnabled());
        connect(item, &QAction::triggered, this, [this, id] { RunCommand(id); });
    };
    add(tr("Copy"), cmd::EditCopy);
    add(tr("Paste"), cmd::EditPaste);
    menu->addSeparator();
    add(tr("Load"), res::CmdPictureLoad);
    add(tr("Save As"), res::CmdPictureSaveAs);
    menu->addSeparator();
    add(tr("Delete"), res::CmdPictureDelete);
    return menu;
}

void PictureDialog::contextMenuEvent(QContextMenuEvent* e) {
    std::unique_ptr<QMenu> menu = MakeContextMenu();
    // Right-aligned at the pointer.
    const QPoint at = e->globalPos() - QPoint(menu->sizeHint().width(), 0);
    menu->exec(at);
}

} // namespace kvalitor
