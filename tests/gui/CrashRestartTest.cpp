// The real program is killed (-9) during an attempt right after the candidate's clicks, started
// again, and its working copy read with kvalitor-cli dump: every click is there, in the order
// the candidate saw.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "core/model/DocumentState.h"
#include "core/model/ExamDocument.h"
#include "core/session/Session.h"
#include "core/settings/AdminPassword.h"
#include "core/settings/SettingsCache.h"
#include "fakes/TestSession.h"
#include "platform/TextConversion.h"

namespace {

using namespace kvalitor;

// Bounds for a program on a loaded machine; no result depends on them.
constexpr int StartBoundMs = 120'000;

class CrashRestartTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir home;

    // The environment of one user's profile (`profile` names its folders).
    QProcessEnvironment Environment(const QString& profile = {}) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"),
                   home.filePath(QStringLiteral("config") + profile));
        env.insert(QStringLiteral("XDG_DATA_HOME"),
                   home.filePath(QStringLiteral("data") + profile));
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), home.filePath(QStringLiteral("machine")));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        return env;
    }

    // Starts the program, lets it click, and returns what it shows once every click is on the
    // disk; the program is then killed as a power cut would.
    QJsonObject RunAndKill(const QStringList& args, const QString& profile = {}) {
        QProcess program;
        Start(program, args, profile);
        return StateAndKill(program);
    }

    void Start(QProcess& program, const QStringList& args, const QString& profile = {}) {
        program.setProcessEnvironment(Environment(profile));
        program.setWorkingDirectory(home.path());
        program.start(QStringLiteral(KVALITOR_DRIVE), args);
    }

    QJsonObject StateAndKill(QProcess& program) {
        if (!program.waitForStarted(StartBoundMs))
            return {};
        QByteArray line;
        while (!line.startsWith("state ")) {
            if (!program.canReadLine() && !program.waitForReadyRead(StartBoundMs))
                break;
            if (program.canReadLine())
                line = program.readLine().trimmed();
            if (line.startsWith("cannot") || line.startsWith("not started"))
                break;
        }
        program.kill(); // SIGKILL: nothing of the program's own ending runs
        program.waitForFinished(StartBoundMs);
        if (!line.startsWith("state ")) {
            qWarning("program said: %s; errors: %s", line.constData(),
                     program.readAllStandardError().constData());
            return {};
        }
        return QJsonDocument::fromJson(line.mid(6)).object();
    }

    // A small exam of six questions in the home folder.
    QString WriteExam(const QString& name) {
        const QString exam = home.filePath(name);
        fakes::TestSession writer;
        ExamDocument& doc = writer.Doc();
        doc.examName = "Physics";
        doc.autoSaveMinutes = 30;
        doc.timeOutMinutes = 60;
        for (int i = 0; i < 6; ++i) {
            Question& q = *doc.AddQuestion();
            q.SetText("Question " + std::to_string(i + 1));
            for (int k = 0; k < 3; ++k) {
                q.AddAnswer();
                q.SetAnswerText("Answer " + std::to_string(k + 1) + " of " + std::to_string(i + 1),
                                k);
            }
            q.SetAnswerTrue(1, i % 3);
        }
        QFile file(exam);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        const std::string bytes = writer.session->StoreToBytes();
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return exam;
    }

private slots:
    void initTestCase() { QVERIFY(home.isValid()); }

    // Two users' profiles share one folder for working copies (a lab's machine-wide setting)
    // and start the same exam at the same moment: each attempt gets a copy of its own.
    void twoProfilesStartingAtOnceGetCopiesOfTheirOwn() {
        const QString exam = WriteExam(QStringLiteral("t3.exm"));
        QVERIFY(!exam.isEmpty());
        const QString shared = home.filePath(QStringLiteral("shared"));
        QVERIFY(QDir().mkpath(shared));
        {
            QSettings machine(
                home.filePath(QStringLiteral("machine/Dravelin Kvalitor/Kvalitor.ini")),
                QSettings::IniFormat);
            machine.setValue(QStringLiteral("Paths/Temporary files"), shared);
        }
        QProcess first;
        QProcess second;
        Start(first, {exam}, QStringLiteral("A"));
        Start(second, {exam}, QStringLiteral("B"));
        const QJsonObject a = StateAndKill(first);
        const QJsonObject b = StateAndKill(second);
        QVERIFY(!a.isEmpty() && !b.isEmpty());
        const QString copyA = a[QStringLiteral("workingCopy")].toString();
        const QString copyB = b[QStringLiteral("workingCopy")].toString();
        QVERIFY2(copyA != copyB, qPrintable(copyA));
        for (const QString& copy : {copyA, copyB}) {
            QCOMPARE(QFileInfo(copy).absolutePath(), QDir(shared).absolutePath());
            QVERIFY2(QFileInfo(copy).size() > 0, qPrintable(copy));
        }
    }

    // The program is killed, and its attempt's start moved back as if `minutesDown` minutes had
    // passed on the wall clock before it starts again: the resumed attempt has used them, or
    // ended at once when its limit (60 minutes) passed meanwhile; a lab that counts only the time
    // the program ran says so in the machine-wide file.
    void aKilledAttemptsClockRunsOnWhileItIsDown_data() {
        QTest::addColumn<QString>("machineRule");
        QTest::addColumn<int>("minutesDown");
        QTest::addColumn<int>("resumedMinute");
        QTest::addColumn<int>("resumedMode");
        QTest::newRow("wall clock")
            << QString() << 25 << 26 << static_cast<int>(DocumentMode::Exam);
        QTest::newRow("limit passed while down")
            << QString() << 61 << 61 << static_cast<int>(DocumentMode::Idle);
        QTest::newRow("counted while open")
            << QStringLiteral("While open") << 25 << 1 << static_cast<int>(DocumentMode::Exam);
    }
    void aKilledAttemptsClockRunsOnWhileItIsDown() {
        QFETCH(QString, machineRule);
        QFETCH(int, minutesDown);
        QFETCH(int, resumedMinute);
        QFETCH(int, resumedMode);
        const QString profile = QStringLiteral("clock-") + QString::number(minutesDown) +
                                (machineRule.isEmpty() ? QString() : QStringLiteral("-open"));
        const QString exam = WriteExam(QStringLiteral("clock.exm"));
        QVERIFY(!exam.isEmpty());
        QSettings machine(home.filePath(QStringLiteral("machine/Dravelin Kvalitor/Kvalitor.ini")),
                          QSettings::IniFormat);
        const QString ruleKey = QStringLiteral("Start/Attempt clock");
        if (machineRule.isEmpty())
            machine.remove(ruleKey);
        else
            machine.setValue(ruleKey, machineRule);
        machine.sync();

        QProcess first;
        Start(first, {exam, QStringLiteral("--clicks"), QStringLiteral("1,next")}, profile);
        const QJsonObject killed = StateAndKill(first);
        QVERIFY(!killed.isEmpty());
        QCOMPARE(killed[QStringLiteral("minutes")].toInt(), 1);
        {
            QSettings user(home.filePath(QStringLiteral("config") + profile +
                                         QStringLiteral("/Dravelin Kvalitor/Kvalitor.ini")),
                           QSettings::IniFormat);
            QStringList stamp =
                user.value(QStringLiteral("State/Attempt")).toString().split(QLatin1Char(' '));
            QVERIFY2(stamp.size() >= 3, qPrintable(stamp.join(QLatin1Char(' '))));
            stamp[1] = QString::number(stamp[1].toLongLong() - 60LL * minutesDown);
            user.setValue(QStringLiteral("State/Attempt"), stamp.join(QLatin1Char(' ')));
        }

        QProcess second;
        Start(second, {}, profile);
        const QJsonObject resumed = StateAndKill(second);
        machine.remove(ruleKey);
        QVERIFY(!resumed.isEmpty());
        QCOMPARE(resumed[QStringLiteral("minutes")].toInt(), resumedMinute);
        QCOMPARE(resumed[QStringLiteral("mode")].toInt(), resumedMode);
    }

    void clicksSurviveAKill() {
        // A small exam of six questions.
        const QString exam = WriteExam(QStringLiteral("physics.exm"));
        QVERIFY(!exam.isEmpty());

        // The exam named on the command line starts at once; the candidate clicks.
        const QJsonObject clicked = RunAndKill(
            {exam, QStringLiteral("--clicks"), QStringLiteral("1,next,2,remember,next,0")});
        QVERIFY(!clicked.isEmpty());
        QCOMPARE(clicked[QStringLiteral("current")].toInt(), 2);
        const QJsonArray questions = clicked[QStringLiteral("questions")].toArray();
        QCOMPARE(questions.size(), 6);

        // Started again without arguments, the program resumes the attempt as it was.
        const QJsonObject resumed = RunAndKill({});
        QVERIFY(!resumed.isEmpty());
        QCOMPARE(resumed, clicked);

        // The working copy holds every click.
        QProcess cli;
        cli.setProcessEnvironment(Environment());
        cli.start(QStringLiteral(KVALITOR_CLI),
                  {QStringLiteral("dump"), clicked[QStringLiteral("workingCopy")].toString()});
        QVERIFY(cli.waitForFinished(StartBoundMs));
        QCOMPARE(cli.exitCode(), 0);
        const QJsonObject dumped = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
        QCOMPARE(dumped[QStringLiteral("currentQuestion")].toInt(), 2);
        const QJsonArray copy = dumped[QStringLiteral("questions")].toArray();
        QCOMPARE(copy.size(), questions.size());
        int marked = 0;
        for (qsizetype i = 0; i < copy.size(); ++i) {
            const QJsonObject seen = questions[i].toObject();
            const QJsonObject held = copy[i].toObject();
            QCOMPARE(held[QStringLiteral("text")], seen[QStringLiteral("text")]);
            QCOMPARE(held[QStringLiteral("remembered")], seen[QStringLiteral("remembered")]);
            const QJsonArray answers = held[QStringLiteral("answers")].toArray();
            const QJsonArray seenAnswers = seen[QStringLiteral("answers")].toArray();
            const QJsonArray seenMarks = seen[QStringLiteral("marks")].toArray();
            QCOMPARE(answers.size(), seenAnswers.size());
            for (qsizetype k = 0; k < answers.size(); ++k) {
                const QJsonObject a = answers[k].toObject();
                QCOMPARE(a[QStringLiteral("text")], seenAnswers[k]);
                QCOMPARE(a[QStringLiteral("marked")], seenMarks[k]);
                marked += a[QStringLiteral("marked")].toInt();
            }
        }
        QCOMPARE(marked, 3);
        QCOMPARE(questions[1].toObject()[QStringLiteral("remembered")].toInt(), 1);
    }

    // A user ran the program before the lab's administrator set a password for the whole
    // machine: that start wrote "no password" into the user's own file. The next start is
    // locked all the same.
    void aMachineWidePasswordLocksAUserWhoStartedBefore() {
        const QString profile = QStringLiteral("L");
        const QJsonObject before = RunAndKill({}, profile);
        QVERIFY(!before.isEmpty());
        QVERIFY(before[QStringLiteral("unlocked")].toBool());
        QFile own(home.filePath(QStringLiteral("config") + profile +
                                QStringLiteral("/Dravelin Kvalitor/Kvalitor.ini")));
        QVERIFY(own.open(QIODevice::ReadOnly));
        QVERIFY(own.readAll().contains("Password=NULL"));

        MemorySettingsBackend hashing;
        SettingsCache made(hashing);
        made.AddEntry("Start", "Password", "NULL");
        QVERIFY(SetAdminPassword(made, "lab-secret"));
        const QString machineFile =
            home.filePath(QStringLiteral("machine/Dravelin Kvalitor/Kvalitor.ini"));
        QSettings(machineFile, QSettings::IniFormat)
            .setValue(QStringLiteral("Start/Password"),
                      QString::fromStdString(made.GetValue("Start", "Password")));
        const QJsonObject after = RunAndKill({}, profile);
        QSettings(machineFile, QSettings::IniFormat).remove(QStringLiteral("Start/Password"));
        QVERIFY(!after.isEmpty());
        QVERIFY(!after[QStringLiteral("unlocked")].toBool());
    }
};

} // namespace

QTEST_GUILESS_MAIN(CrashRestartTest)
#include "CrashRestartTest.moc"
