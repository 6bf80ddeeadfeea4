// A test-only program, never shipped: the desktop program's start-up on this machine's settings
// and folders (a private instance name, no desktop changes, no translation), which then clicks
// through the windows as a candidate would (--clicks 1,next,remember,...: a digit clicks that
// answer's mark), waits until every click is on the disk, prints what the candidate sees as one
// line "state {json}", and runs on until it is killed.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <iostream>

#include "core/format/JournalWriter.h"
#include "core/session/Session.h"
#include "core/shell/Clock.h"
#include "fakes/MachineFakes.h"
#include "gui/AppWiring.h"
#include "gui/MainFrame.h"
#include "gui/NavigationPane.h"
#include "gui/QuestionPane.h"
#include "gui/ResourceIds.h"
#include "platform/DataFolders.h"
#include "platform/QtSettingsBackend.h"
#include "platform/TextConversion.h"

namespace {

using namespace kvalitor;
using kvalitor::testing::NoDesktop;
using kvalitor::testing::NoTranslation;
using kvalitor::testing::OnlyCopy;

// Turns one --clicks token into a button. A number picks the answer mark with id RowMarkBase plus
// that number on the question canvas. "next" and "remember" pick the navigation pane's buttons,
// and any other token finds none. An absent, disabled or hidden button is not clicked and gives
// false, which stops the run.
bool Click(AppWiring& program, const QString& what) {
    MainFrame& frame = *program.Frame();
    QAbstractButton* button = nullptr;
    bool digit = false;
    const int k = what.toInt(&digit);
    if (digit)
        button = res::FindById<QAbstractButton>(frame.LeftPane()->Canvas(), res::RowMarkBase + k);
    else if (what == QStringLiteral("next"))
        button = res::FindById<QAbstractButton>(frame.RightPane(), res::CtlNext);
    else if (what == QStringLiteral("remember"))
        button = res::FindById<QAbstractButton>(frame.RightPane(), res::CtlRemember);
    if (!button || !button->isEnabled() || !button->isVisible())
        return false;
    button->click();
    return true;
}

// Builds the JSON that the restart test compares across runs and against the dump. Texts are
// decoded through the document's codec, and the mode is written as its integer value.
QJsonObject Seen(const ExamDocument& doc) {
    QJsonArray questions;
    for (const auto& q : doc.questions) {
        QJsonArray answers, marks;
        for (const Answer& a : q->answers) {
            answers.append(ToQString(doc.Codec(), a.text));
            marks.append(a.marked);
        }
        questions.append(QJsonObject{{QStringLiteral("text"), ToQString(doc.Codec(), q->GetText())},
                                     {QStringLiteral("answers"), answers},
                                     {QStringLiteral("marks"), marks},
                                     {QStringLiteral("remembered"), q->remembered}});
    }
    return QJsonObject{{QStringLiteral("workingCopy"), PathFromCore(doc.GetPathName())},
                       {QStringLiteral("mode"), static_cast<int>(DocumentMode{doc.mode})},
                       {QStringLiteral("current"), doc.currentQuestion},
                       {QStringLiteral("minutes"), doc.elapsedMinutes},
                       {QStringLiteral("unlocked"), doc.unlocked},
                       {QStringLiteral("questions"), questions}};
}

} // namespace

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    // These names place the settings file that the restart test edits directly between runs.
    QApplication::setOrganizationName(QStringLiteral("Dravelin Kvalitor"));
    QApplication::setApplicationName(QStringLiteral("Kvalitor"));
    QStringList args = QApplication::arguments();
    args.removeFirst();
    QStringList clicks;
    // The --clicks token and its value are removed before the remaining arguments reach the
    // program, so only the exam path passes through.
    if (const auto at = args.indexOf(QStringLiteral("--clicks")); at >= 0 && at + 1 < args.size()) {
        clicks = args.at(at + 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        args.remove(at, 2);
    }

    StartContext start;
    for (const QString& arg : args)
        start.arguments.push_back(PathToCore(arg));
    start.currentDir = PathToCore(QDir::currentPath());
    start.systemTempDir = PathToCore(QDir::tempPath());
    start.dataDir = PathToCore(UserDataFolder());

    QtSettingsBackend settings;
    // A private instance name, so this run does not find or disturb a normal copy of the program.
    OnlyCopy instance{"kvalitor-drive"};
    NoDesktop desktop;
    NoTranslation translation;
    SystemClock clock;
    AppWiring program(AppMachine{settings, instance, desktop, translation, clock, std::cout});
    // The restart test watches for this line and gives up on the run when it appears.
    if (!program.Start(start)) {
        std::cout << "not started" << std::endl;
        return program.Finish();
    }
    // Runs once the event loop starts, after the windows exist. A failed click prints "cannot
    // click" and skips the state line.
    QTimer::singleShot(0, program.Frame(), [&program, clicks] {
        for (const QString& what : clicks)
            if (!Click(program, what)) {
                std::cout << "cannot click " << what.toStdString() << std::endl;
                return;
            }
        Session& session = *program.GetSession();
        // Waits until the journal has written every click; only then is the state printed, because
        // the test kills the program as soon as it reads it.
        session.Journal().WaitIdle();
        std::cout << "state "
                  << QJsonDocument(Seen(session.Doc())).toJson(QJsonDocument::Compact).toStdString()
                  << std::endl;
    });
    // Runs until killed. On a normal exit, a non-zero code from Qt wins over the result of Finish.
    const int code = QApplication::exec();
    const int exitCode = program.Finish();
    return code != 0 ? code : exitCode;
}
