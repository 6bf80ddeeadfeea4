/*
 * Starts the GUI program. The command line is read for help, version and language before any Qt
 * object exists; then a display is required and the QApplication is made. The remaining arguments,
 * plus the working, temporary, data and sample-exam folders, go into a StartContext. The platform
 * services are built on main's stack and handed to AppWiring, and they stay alive until after
 * Finish. The exit status is the event loop's when nonzero, otherwise the one Finish returns.
 */
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "core/shell/Clock.h"
#include "gui/AppWiring.h"
#include "gui/MainFrame.h"
#include "platform/CommandLine.h"
#include "platform/DataFolders.h"
#include "platform/DesktopRegistration.h"
#include "platform/DisplayCheck.h"
#include "platform/QtSettingsBackend.h"
#include "platform/SingleInstance.h"
#include "platform/TextConversion.h"
#include "platform/Translation.h"
#ifdef KVALITOR_SCREENSHOT_TOUR
#include "gui/ScreenshotTour.h"
#endif

namespace {

// The words of the command line that are ours: Qt's own options (with their values) and the
// hidden screenshot option are left out. Read before QApplication exists, so that --help and
// --version work on a machine without a display.
std::vector<std::string> OwnWords(int argc, char** argv) {
    // These Qt options consume the next word when written without '='. Example: '-platform
    // vnc:port=5900 exam' keeps only 'exam'.
    static const std::set<std::string> withValue = {
        "platform",    "platformpluginpath", "platformtheme",  "plugin",  "qwindowgeometry",
        "qwindowicon", "qwindowtitle",       "session",        "display", "geometry",
        "style",       "stylesheet",         "screenshot-tour"};
    // Qt options that take no value; they are dropped.
    static const std::set<std::string> alone = {"reverse", "widgetcount", "nograb", "dograb",
                                                "sync"};
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        std::string name = word;
        // One or two leading dashes are stripped to get the option name. A word without a dash
        // gets an empty name and is always kept.
        if (name.rfind("--", 0) == 0)
            name.erase(0, 2);
        else if (name.rfind('-', 0) == 0)
            name.erase(0, 1);
        else
            name.clear();
        // With '=', the value is in the same word, so nothing more is skipped. The word is still
        // dropped below when its name is a Qt option.
        if (const auto eq = name.find('='); eq != std::string::npos)
            name.erase(eq); // -style=fusion
        else if (withValue.count(name)) {
            // When a value-taking option is the last word, the increment simply ends the loop.
            ++i; // its value
            continue;
        }
        // Unknown options such as '--lang=ru' or '-x' are kept, for the program's parser to accept
        // or refuse.
        if (name.empty() || (!withValue.count(name) && !alone.count(name)))
            words.push_back(std::move(word));
    }
    return words;
}

} // namespace

int main(int argc, char** argv) {
    const kvalitor::CommandLine line = kvalitor::ParseProgramCommandLine(OwnWords(argc, argv));
    // Help, version and bad options end here with the parser's text: on stdout for exit 0, on
    // stderr otherwise.
    if (!line.run) {
        (line.exitCode == 0 ? std::cout : std::cerr) << line.text;
        return line.exitCode;
    }
    // Receives the whole command line, Qt options included, unlike the parser above.
    if (!kvalitor::HasDisplay(std::vector<std::string>(argv + 1, argv + argc),
                              kvalitor::ProcessEnvironment)) {
        std::cerr << kvalitor::NoDisplayText("kvalitor");
        return 1;
    }

    // The names are set before the settings backend and the other services below are constructed.
    QApplication qtApp(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Dravelin Kvalitor"));
    QApplication::setApplicationName(QStringLiteral("Kvalitor"));

    QStringList args = QApplication::arguments();
    args.removeFirst();
#ifdef KVALITOR_SCREENSHOT_TOUR
    // The tour's program only: walk the main views and save screenshots. The option is not part
    // of the command line the start-up sees.
    QString tourDir;
    // Both the option and its folder are removed, so the start-up never sees them. A trailing
    // option without a folder is left in place.
    if (const auto at = args.indexOf(QStringLiteral("--screenshot-tour"));
        at >= 0 && at + 1 < args.size()) {
        tourDir = QDir(args.at(at + 1)).absolutePath();
        args.remove(at, 2);
    }
#endif

    kvalitor::StartContext start;
    std::vector<std::string> words;
    for (const QString& arg : args)
        words.push_back(kvalitor::PathToCore(arg));
    // The language was already handled by the parser; it is taken out of the start arguments and
    // given to Translation below.
    start.arguments = kvalitor::WithoutLanguageOption(words);
    start.currentDir = kvalitor::PathToCore(QDir::currentPath());
    start.systemTempDir = kvalitor::PathToCore(QDir::tempPath());
    start.dataDir = kvalitor::PathToCore(kvalitor::UserDataFolder());
    start.sampleExamDir = kvalitor::PathToCore(kvalitor::SampleExamFolder());

    kvalitor::QtSettingsBackend settings;
    kvalitor::SingleInstance instance;
    kvalitor::DesktopRegistration desktop;
    desktop.SetWritesUserCopies(kvalitor::RunsFromBuildTree());
    kvalitor::Translation translation(kvalitor::Translation::DefaultDirectories(),
                                      QString::fromStdString(line.language));
    kvalitor::SystemClock clock;
    kvalitor::AppWiring program(
        kvalitor::AppMachine{settings, instance, desktop, translation, clock, std::cout});
    // A failed start skips the event loop and returns whatever Finish reports.
    if (!program.Start(start))
        return program.Finish();

#ifdef KVALITOR_SCREENSHOT_TOUR
    if (!tourDir.isEmpty()) {
        // The frame is the timer's context, so the tour does not run if the frame is gone before
        // the 500 ms delay. The tour's result becomes the event loop's exit code.
        QTimer::singleShot(500, program.Frame(), [&program, tourDir] {
            QApplication::exit(kvalitor::RunScreenshotTour(program, QDir(tourDir)) ? 0 : 1);
        });
    }
#endif
    const int code = QApplication::exec();
    const int exitCode = program.Finish();
    return code != 0 ? code : exitCode;
}
