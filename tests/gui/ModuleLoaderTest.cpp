// The printing and Results modules as the program loads them: from their files, using the
// program's own code, and, when a module cannot be loaded, a message that names it while the
// exam and its result stay as they were. This program does not link the modules.
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QPrinter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include "ModalDriver.h"
#include "ProgramHarness.h"
#include "core/commands/CommandTable.h"
#include "core/exam/AttemptState.h"
#include "gui/ModuleLoader.h"
#include "gui/Modules.h"
#include "gui/ResourceIds.h"

using namespace kvalitor;
using namespace kvalitor::testing;

class ModuleLoaderTest : public QObject {
    Q_OBJECT

private slots:
    void modulesLoadFromTheirFolder();
    void missingModuleIsToldAndNothingIsLost_data();
    void missingModuleIsToldAndNothingIsLost();
};

void ModuleLoaderTest::modulesLoadFromTheirFolder() {
    // Beside the program first, then the installed library folder.
    const QString program = QCoreApplication::applicationDirPath();
    QCOMPARE(ModuleFolders(),
             QStringList({program, QDir::cleanPath(program + QStringLiteral("/../lib/kvalitor"))}));

    // Found in the second folder when the first does not hold it; every symbol resolved.
    QTemporaryDir empty;
    const QStringList folders = {empty.path(), QStringLiteral(KVALITOR_MODULES)};
    QString error;
    void* results = LoadModuleEntry(QStringLiteral("libkvalitor_results.so"),
                                    "kvalitor_results_module", folders, error);
    QVERIFY2(results, qPrintable(error));
    int shownId = 0;
    WhenModal([&shownId](QWidget* modal) {
        shownId = res::IdOf(modal);
        modal->close();
    });
    reinterpret_cast<ResultsModule* (*)()>(results)()->ShowResults(empty.path(), nullptr);
    QCOMPARE(shownId, int(res::DlgResults));

    void* printing = LoadModuleEntry(QStringLiteral("libkvalitor_printing.so"),
                                     "kvalitor_printing_module", folders, error);
    QVERIFY2(printing, qPrintable(error));
    QString dialogClass;
    WhenModal([&dialogClass](QWidget* modal) {
        dialogClass = QString::fromLatin1(modal->metaObject()->className());
        modal->close();
    });
    QPrinter printer;
    QVERIFY(
        !reinterpret_cast<PrintingModule* (*)()>(printing)()->AskWithPrintDialog(printer, nullptr));
    QCOMPARE(dialogClass, QStringLiteral("QPrintDialog"));

    // A file that is not there: its name and where it was looked for.
    QVERIFY(!LoadModuleEntry(QStringLiteral("libkvalitor_none.so"), "kvalitor_none_module",
                             {empty.path()}, error));
    QCOMPARE(error, QStringLiteral("libkvalitor_none.so was not found in %1.").arg(empty.path()));
}

void ModuleLoaderTest::missingModuleIsToldAndNothingIsLost_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("start");
    const QString printing = QStringLiteral("Printing is not available: Kvalitor could not load "
                                            "its printing module.\n");
    QTest::newRow("print") << int(cmd::FilePrint) << printing;
    QTest::newRow("preview") << int(cmd::FilePrintPreview) << printing;
    QTest::newRow("pdf") << int(cmd::FileSavePdf) << printing;
    QTest::newRow("results") << int(cmd::Results)
                             << QStringLiteral("The Results window is not available: Kvalitor "
                                               "could not load its module.\n");
}

void ModuleLoaderTest::missingModuleIsToldAndNothingIsLost() {
    QFETCH(int, command);
    QFETCH(QString, start);
    // The modules are not beside this program, nor in a library folder above it.
    Machine machine;
    Program program(machine);
    QVERIFY(program.Start());
    ExamDocument& doc = program.Doc();
    doc.lastName = "Lind";
    doc.examName = "Physics basics";
    doc.lastScore = 70;
    state::EndAttempt(doc);
    program.GetSession().RefreshViews();
    int pdfAsked = 0;
    program.wiring->Printing().askPdfPath = [&pdfAsked](const QString&) {
        ++pdfAsked;
        return QStringLiteral("never.pdf");
    };

    QVERIFY(program.Enabled(command));
    QString told;
    AnswerNextMessage(told);
    program.Run(command);
    QVERIFY2(told.startsWith(start), qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("was not found in")), qPrintable(told));
    // Nothing was asked, printed or written, and the result is still on screen.
    QCOMPARE(pdfAsked, 0);
    QCOMPARE(program.printDialogs, 0);
    QVERIFY(!QFile::exists(QDir(machine.Cur()).filePath(QStringLiteral("never.pdf"))));
    QCOMPARE(doc.resultState, ResultState::Ended);
    QCOMPARE(doc.lastScore, 70);
    QVERIFY(program.Left(res::CtlResultMessage)->isVisible());
}

QTEST_MAIN(ModuleLoaderTest)
#include "ModuleLoaderTest.moc"
