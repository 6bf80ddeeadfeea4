#include "gui/ScreenshotTour.h"

#include <QApplication>
#include <QMenuBar>
#include <QPainter>

#include "gui/CAboutDlg.h"
#include "gui/CMainFrame.h"
#include "gui/CPasswordDlg.h"

namespace kvalitor {

namespace {

void Settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

bool Save(QWidget& widget, const QDir& dir, const QString& name) {
    Settle();
    return widget.grab().save(dir.filePath(name), "PNG");
}

template <typename Dialog>
bool SaveDialog(CMainFrame& frame, const QDir& dir, const QString& name) {
    Dialog dialog(&frame);
    dialog.show();
    const bool saved = Save(dialog, dir, name);
    dialog.close();
    return saved;
}

} // namespace

bool RunScreenshotTour(CMainFrame& frame, const QDir& dir) {
    if (!dir.mkpath(QStringLiteral(".")))
        return false;
    bool ok = Save(frame, dir, QStringLiteral("main-window.png"));
    ok = SaveDialog<CAboutDlg>(frame, dir, QStringLiteral("about.png")) && ok;
    ok = SaveDialog<CPasswordDlg>(frame, dir, QStringLiteral("password.png")) && ok;
    return ok;
}

} // namespace kvalitor
