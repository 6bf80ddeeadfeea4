#include "gui/ScreenshotTour.h"

#include <QApplication>
#include <QMenuBar>
#include <QPainter>

#include "gui/CAboutDlg.h"
#include "gui/CMainFrame.h"
#include "gui/CPasswordDlg.h"
#include "gui/Images.h"
#include "gui/ResourceIds.h"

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

// Every picture the program draws for itself, at twice the size, on one sheet.
bool SaveImageSheet(const QDir& dir, const QString& name) {
    constexpr qreal scale = 2.0;
    QImage sheet(QSize(640, 330) * scale, QImage::Format_ARGB32);
    sheet.setDevicePixelRatio(scale);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int x = 8;
    for (int id : res::DigitBitmaps) {
        painter.drawPixmap(x, 8, images::LoadBitmap(id, scale));
        x += 32;
    }
    x = 8;
    for (int slot = 0; slot < images::ToolbarImageCount; ++slot) {
        painter.drawPixmap(x, 56, images::ToolbarImage(slot).pixmap(QSize(32, 32), scale));
        x += 40;
    }
    x = 8;
    for (int id :
         {res::IcoIndefinite, res::IcoRememberedAnswered, res::IcoAnswered, res::IcoRemembered}) {
        painter.drawPixmap(x, 104, images::LoadIcon(id).pixmap(QSize(16, 16), scale));
        painter.drawPixmap(x + 20, 104, images::LoadIcon(id).pixmap(QSize(32, 32), scale));
        x += 60;
    }
    painter.drawPixmap(x + 10, 104, images::LoadIcon(res::IcoApp).pixmap(QSize(64, 64), scale));
    x = 8;
    for (int id :
         {res::BmpPassword, res::BmpNumberDecoration, res::BmpNoPicture, res::BmpHasPicture}) {
        const QPixmap p = images::LoadBitmap(id, scale);
        painter.drawPixmap(x, 184, p);
        x += static_cast<int>(p.deviceIndependentSize().width()) + 16;
    }
    painter.fillRect(QRect(8, 244, 381, 82), QBrush(images::Texture(scale)));
    painter.end();
    return sheet.save(dir.filePath(name), "PNG");
}

} // namespace

bool RunScreenshotTour(CMainFrame& frame, const QDir& dir) {
    if (!dir.mkpath(QStringLiteral(".")))
        return false;
    bool ok = Save(frame, dir, QStringLiteral("main-window.png"));
    ok = SaveDialog<CAboutDlg>(frame, dir, QStringLiteral("about.png")) && ok;
    ok = SaveDialog<CPasswordDlg>(frame, dir, QStringLiteral("password.png")) && ok;
    ok = SaveImageSheet(dir, QStringLiteral("images.png")) && ok;
    return ok;
}

} // namespace kvalitor
