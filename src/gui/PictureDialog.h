// The Picture dialog (res::DlgPicture, with its own Picture menu): shows one picture centred in its
// window and lets the user load, delete, save, copy and paste it. It edits the picture in place;
// core's PictureEditing decides what each command does and when it is available.
#pragma once

#include <QDialog>
#include <memory>

#include "core/commands/PictureEditing.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;

namespace kvalitor {

class Picture;
class Shell;

class PictureDialog : public QDialog {
    Q_OBJECT
public:
    PictureDialog(Picture& picture, Shell& shell, QWidget* parent = nullptr);
    ~PictureDialog() override;

    // Runs the dialog on `picture`; true when a Load, Delete or Paste took place.
    static bool EditPicture(Picture& picture, Shell& shell, QWidget* parent);

    bool Changed() const { return editing.Changed(); }
    // The static that shows the picture (res::CtlPictureStatic).
    QLabel* PictureStatic() const { return pictureStatic; }
    // The client area the picture is fitted into.
    QWidget* ClientArea() const { return client; }
    // The command of the dialog's menu with that id; nullptr for another id.
    QAction* Action(int id) const;
    // Runs a command of the dialog's menu when it is available, as its menu item does.
    void RunCommand(int id);
    // The right-click menu, built afresh: Copy, Paste, a separator, Load, Save As, a separator,
    // Delete, each enabled as in the menu.
    std::unique_ptr<QMenu> MakeContextMenu();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void BuildMenu(QMenuBar* bar);
    // Shows the picture's screen bitmap (none when empty) and fits it.
    void ShowPicture();
    void Fit();
    void UpdateCommands();
    static bool ClipboardOffersImage();
    void Copy();
    void Paste();

    PictureEditing editing;
    Picture& picture;
    QWidget* client = nullptr;
    QLabel* pictureStatic = nullptr;
    QAction* loadAction = nullptr;
    QAction* deleteAction = nullptr;
    QAction* saveAsAction = nullptr;
    QAction* copyAction = nullptr;
    QAction* pasteAction = nullptr;
};

} // namespace kvalitor
