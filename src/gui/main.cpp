#include <QApplication>
#include <QDir>
#include <QTimer>
#include <iostream>

#include "core/shell/Clock.h"
#include "gui/AppWiring.h"
#include "gui/MainFrame.h"
#include "platform/DesktopRegistration.h"
#include "platform/QtSettingsBackend.h"
#include "platform/SingleInstance.h"
#include "platform/TextConversion.h"
#include "platform/Translation.h"
#ifdef KVALITOR_SCREENSHOT_TOUR
#include "gui/ScreenshotTour.h"
#endif

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Dravelin Kvalitor"));
    QApplication::setApplicationName(QStringLiteral("Kvalitor"));

    QStringList args = QApplication::arguments();
    args.removeFirst();
#ifdef KVALITOR_SCREENSHOT_TOUR
    // The tour's program only: walk the main views and save screenshots. The option is not part
    // of the command line the start-up sees.
    QString tourDir;
    if (const auto at = args.indexOf(QStringLiteral("--screenshot-tour"));
        at >= 0 && at + 1 < args.size()) {
        tourDir = QDir(args.at(at + 1)).absolutePath();
        args.remove(at, 2);
    }
#endif

    kvalitor::StartContext start;
    for (const QString& arg : args)
        start.arguments.push_back(kvalitor::PathToCore(arg));
    start.currentDir = kvalitor::PathToCore(QDir::currentPath());
    start.systemTempDir = kvalitor::PathToCore(QDir::tempPath());

    kvalitor::QtSettingsBackend settings;
    kvalitor::SingleInstance instance;
    kvalitor::DesktopRegistration desktop;
    kvalitor::Translation translation;
    kvalitor::SystemClock clock;
    kvalitor::AppWiring program(
        kvalitor::AppMachine{settings, instance, desktop, translation, clock, std::cout});
    if (!program.Start(start))
        return program.Finish();

#ifdef KVALITOR_SCREENSHOT_TOUR
    if (!tourDir.isEmpty()) {
        QTimer::singleShot(500, program.Frame(), [&program, tourDir] {
            QApplication::exit(kvalitor::RunScreenshotTour(program, QDir(tourDir)) ? 0 : 1);
        });
    }
#endif
    const int code = QApplication::exec();
    const int exitCode = program.Finish();
    return code != 0 ? code : exitCode;
}
