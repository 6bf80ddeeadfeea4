#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>

#include "gui/CAboutDlg.h"
#include "gui/CMainFrame.h"
#include "gui/ResourceIds.h"
#include "gui/ScreenshotTour.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Dravelin Kvalitor"));
    QApplication::setApplicationName(QStringLiteral("Kvalitor"));

    kvalitor::CMainFrame frame;
    // Until the document is bound, only the application's own commands are available.
    frame.SetCommandEnabled(
        [](int id) { return id == kvalitor::res::CmdAbout || id == kvalitor::res::CmdExit; });
    frame.SetCommandHandler([&frame](int id) {
        if (id == kvalitor::res::CmdAbout)
            kvalitor::ShowAboutBox(&frame);
        else if (id == kvalitor::res::CmdExit)
            frame.close();
    });
    // Fill the screen even where no window manager honours the maximised state.
    if (const QScreen* screen = frame.screen())
        frame.setGeometry(screen->availableGeometry());
    frame.showMaximized();

    // Hidden option for the documentation: walk the main views and save screenshots.
    const QStringList args = QApplication::arguments();
    const auto tour = args.indexOf(QStringLiteral("--screenshot-tour"));
    if (tour > 0 && tour + 1 < args.size()) {
        const QString dir = args.at(tour + 1);
        QTimer::singleShot(500, &frame, [&frame, dir] {
            QApplication::exit(kvalitor::RunScreenshotTour(frame, QDir(dir)) ? 0 : 1);
        });
    }
    return app.exec();
}
