// The score report page as it leaves the running program: a PDF of it read back with pdftotext
// and compared with the page's layout, the print at the end of an attempt on a machine without a
// printer, a print that fails, and the preview.
#include <QComboBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QtTest>

#include "ModalDriver.h"
#include "ProgramHarness.h"
#include "core/commands/CommandTable.h"
#include "core/exam/AttemptState.h"
#include "core/report/ReportPage.h"
#include "gui/ReportPainter.h"
#include "gui/ReportPrinting.h"
#include "gui/SelectExamDialog.h"

using namespace kvalitor;
using namespace kvalitor::testing;

// Each slot builds its own Machine and Program, so no state passes from one test to the next.
class ReportPrintTest : public QObject {
    Q_OBJECT

private slots:
    // Each row below runs the test once, with the grading mode, the score and the grade text that
    // run 14 must end with.
    void pdfHoldsEveryTextInOrderAtItsPlace_data();
    void pdfHoldsEveryTextInOrderAtItsPlace();
    void attemptEndOffersThePrintDialogWithoutAPrinter();
    void failedPrintIsToldInTheStatusBar();
    void previewShowsThePage();
    void pageCommandsFollowTheResult();
};

namespace {

// One word of pdftotext's bbox output; only the left and top edges are kept, in the points
// pdftotext reports.
struct Word {
    QString text;
    double xMin = 0;
    double yMin = 0;
};

// The words of a PDF as pdftotext -bbox finds them, in its reading order.
std::vector<Word> PdfWords(const QString& pdf) {
    QProcess run;
    // "-" sends the XHTML to standard output. A missing pdftotext, a run longer than 60 s or a
    // non-zero exit gives an empty list, which the caller fails on with a message.
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!run.waitForFinished(60000) || run.exitCode() != 0)
        return {};
    // Static, so the pattern is compiled once. The captures are xMin, yMin and the word text; xMax
    // and yMax are matched only to anchor the tag.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"));
    std::vector<Word> words;
    const QString out = QString::fromUtf8(run.readAllStandardOutput());
    for (auto it = word.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString text = m.captured(3);
        // "&amp;" is undone last, so a word written as "&amp;lt;" comes back as "&lt;" and not as
        // "<".
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.push_back({text, m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return words;
}

// A finished attempt of the newer layout, its result on screen.
void FinishAttemptOf(Session& session, bool levels, int score) {
    ExamDocument& doc = session.Doc();
    doc.organization = "Dravelin Kvalitor";
    doc.address = "1 Long Road";
    doc.ownerPhone = "555 0100";
    doc.email = "exams@example.org";
    doc.examiner = "Dr. Hale";
    doc.firstName = "Anna";
    doc.lastName = "Lind";
    doc.group = "Group 7";
    doc.phone = "5550123";
    doc.examName = "Physics basics";
    // levels true selects the four-level grading that the "four levels" data row expects to read
    // as "3 (Low)".
    doc.levelsEvaluation = levels ? 1 : 0;
    doc.lastScore = score;
    state::EndAttempt(doc);
    session.RefreshViews();
}

QString StatusMessage(Program& program) {
    return program.Frame().statusBar()->currentMessage();
}

// Picks `fileName` in the select-exam dialog as Anna Lind and starts the attempt.
void StartAttempt(Program& program, const QString& fileName) {
    // Registered before the command runs, because the dialog is modal and Run does not return
    // while it is open. Any other modal is closed so the test cannot hang on it.
    WhenModal([fileName](QWidget* modal) {
        auto* dialog = qobject_cast<SelectExamDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        // Every row whose file name matches is selected; if none matches, the dialog keeps its own
        // selection.
        for (int row = 0; row < dialog->RowCount(); ++row)
            if (dialog->RowFileName(row) == fileName)
                dialog->SelectRow(row);
        dialog->SetCandidate(QStringLiteral("Anna"), QStringLiteral("Lind"),
                             QStringLiteral("Group 7"), QStringLiteral("5550123"));
        res::FindById<QPushButton>(dialog, res::IdOk)->click();
    });
    program.Run(cmd::Exam);
}

} // namespace

void ReportPrintTest::pdfHoldsEveryTextInOrderAtItsPlace_data() {
    QTest::addColumn<bool>("levels");
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("grade");
    QTest::newRow("passed") << false << 80 << QStringLiteral("5 (Hight)");
    QTest::newRow("failed") << false << 40 << QStringLiteral("2 (Failure)");
    QTest::newRow("four levels") << true << 55 << QStringLiteral("3 (Low)");
}

void ReportPrintTest::pdfHoldsEveryTextInOrderAtItsPlace() {
    QFETCH(bool, levels);
    QFETCH(int, score);
    QFETCH(QString, grade);
    Machine machine;
    Program program(machine);
    QVERIFY(program.Start());
    ExamDocument& doc = program.Doc();
    // doc is a reference to the program's document, so it sees the changes made here and supplies
    // the codec used below.
    FinishAttemptOf(program.GetSession(), levels, score);

    const QString pdf = machine.dir.filePath(QStringLiteral("page.pdf"));
    QString offered;
    // Replaces the file dialog: the suggested path is recorded, and the PDF always goes to the
    // machine's folder.
    program.wiring->Printing().askPdfPath = [&](const QString& suggested) {
        offered = suggested;
        return pdf;
    };
    QVERIFY(program.Enabled(cmd::FileSavePdf));
    program.Run(cmd::FileSavePdf);
    // The suggestion is the candidate's last name with .pdf, in the work folder.
    QCOMPARE(offered, QDir(program.WorkDir()).filePath(QStringLiteral("Lind.pdf")));
    QVERIFY(QFile::exists(pdf));
    QCOMPARE(StatusMessage(program),
             QStringLiteral("The score report page was saved to %1.").arg(pdf));

    // The runs of the layout for a printer like the one that wrote the file.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The layout is computed again for a PDF printer of the same resolution, so its runs should
    // match what was written to the file. There are 17 runs; run 14 holds the grade and run 15 the
    // examiner.
    const std::vector<TextRun> runs = LayoutForPrinter(printer, program.GetSession());
    QCOMPARE(runs.size(), std::size_t(17));
    QCOMPARE(QString::fromStdString(runs[14].text).section(QStringLiteral("Grade:  "), 1), grade);
    const QRectF printable = printer.pageLayout().paintRect(QPageLayout::Point);
    // W is ten times the printable width in whole millimetres, whatever the resolution: the
    // right-aligned examiner ends 20 mm inside it.
    const double widthMm = printer.pageLayout().paintRect(QPageLayout::Millimeter).width();
    // For example, a printable width of 190.6 mm truncates to 190, giving W = 1900, so the
    // examiner must end at 1700 units.
    QCOMPARE(runs[15].x + runs[15].width, 10 * int(widthMm) - 200);
    // A unit is a tenth of a millimetre and an inch is 254 of them, so 1700 units come to about
    // 481.9 points.
    constexpr double PointsPerUnit = 72.0 / 254.0;

    const std::vector<Word> words = PdfWords(pdf);
    QVERIFY2(!words.empty(), "pdftotext (poppler-utils) read nothing");
    // A cursor that only moves forward. Words pdftotext finds between the expected ones are
    // skipped, but an expected word found earlier cannot be reused, so order is enforced.
    std::size_t at = 0;
    for (const TextRun& run : runs) {
        // Run text is decoded with the document's codec and split on spaces as pdftotext splits
        // words. Empty parts from double spaces, as in "Grade:  ", are dropped.
        const QStringList expected =
            ToQString(doc.Codec(), run.text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < expected.size(); ++i) {
            while (at < words.size() && words[at].text != expected[i])
                ++at;
            QVERIFY2(at < words.size(),
                     qPrintable(QStringLiteral("missing or out of order: ") + expected[i]));
            // Only the first word of a run is placed; the rest are checked for presence and order.
            if (i == 0) {
                // The text starts where the layout put it, scaled to the page.
                const double x = printable.left() + run.x * PointsPerUnit;
                const double y = printable.top() + run.y * PointsPerUnit;
                // The magnitude of the font height is taken, so a negative height still widens the
                // tolerance.
                const double size = std::abs(run.font.height) * PointsPerUnit;
                QVERIFY2(
                    std::abs(words[at].xMin - x) < 1.5,
                    qPrintable(expected[i] +
                               QStringLiteral(" x %1, expected %2").arg(words[at].xMin).arg(x)));
                // The vertical tolerance grows with the font: a 100-unit font is about 28.3 points
                // and adds about 4.2 points to the base 1.5.
                QVERIFY2(
                    std::abs(words[at].yMin - y) < 1.5 + size * 0.15,
                    qPrintable(expected[i] +
                               QStringLiteral(" y %1, expected %2").arg(words[at].yMin).arg(y)));
            }
            // Moves past the matched word, so a word repeated in the layout must appear again in
            // the PDF.
            ++at;
        }
    }
}

void ReportPrintTest::attemptEndOffersThePrintDialogWithoutAPrinter() {
    Machine machine;
    Program program(machine);
    QVERIFY(program.Start());
    // The real print dialog is used, parented to the frame, so the handler below can recognise it
    // as a QPrintDialog.
    program.wiring->Printing().askPrinter = [&program](QPrinter& printer) {
        return ReportPrinting::AskWithPrintDialog(printer, &program.Frame());
    };
    // Two questions, each answered Yes or No, with answer 0 as the correct one.
    WriteExamFile(QDir(program.ExamDir()).filePath(QStringLiteral("two.exm")), "Two",
                  {{"One?", {"Yes", "No"}, {0}}, {"Two?", {"Yes", "No"}, {0}}});
    StartAttempt(program, QStringLiteral("two.exm"));
    QVERIFY(program.Doc().examRunning);
    // Only the first question is answered before the attempt is ended.
    program.Choose(QStringLiteral("Yes"));

    QString asked;
    // Records the confirmation text and answers Yes; it is set before TheEnd because the message
    // box is modal.
    AnswerNextMessage(asked, QMessageBox::Yes);
    program.Run(cmd::TheEnd);
    QCOMPARE(asked, QStringLiteral("Are you sure?"));
    // The attempt has ended and its report is written before anything is printed.
    QCOMPARE(program.Doc().resultState, ResultState::Ended);
    const QString report = QDir(program.WorkDir()).filePath(QStringLiteral("Lind.txt"));
    QVERIFY(QFile::exists(report));

    // Then the print dialog, since no printer is the default; a PDF file is one choice.
    QStringList choices;
    bool shown = false;
    // Set after Run returns because the print dialog comes later; QTRY_VERIFY below waits for it
    // to appear.
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        shown = true;
        // The items of every combo box are collected, since the printer choice is looked up among
        // them by its text.
        for (QComboBox* box : dialog->findChildren<QComboBox*>())
            for (int i = 0; i < box->count(); ++i)
                choices << box->itemText(i);
        // Accepting with the defaults writes to the PDF file, which the checks below wait for.
        dialog->accept();
    });
    QTRY_VERIFY(shown);
    QVERIFY2(choices.contains(QStringLiteral("Print to File (PDF)")),
             qPrintable(choices.join(QStringLiteral(", "))));
    const QString pdf = QDir(program.WorkDir()).filePath(QStringLiteral("Lind.pdf"));
    QTRY_VERIFY(QFile::exists(pdf));
    QCOMPARE(StatusMessage(program),
             QStringLiteral("The score report page was saved to %1.").arg(pdf));
    const std::vector<Word> words = PdfWords(pdf);
    // Only the last name is looked for; the layout of the page is checked in the first test.
    QVERIFY(std::any_of(words.begin(), words.end(),
                        [](const Word& w) { return w.text == QStringLiteral("Lind"); }));
    // The result stays on screen.
    QCOMPARE(program.Doc().mode, DocumentMode::Idle);
    QVERIFY(program.Left(res::CtlResultMessage)->isVisible());
}

void ReportPrintTest::failedPrintIsToldInTheStatusBar() {
    Machine machine;
    Program program(machine);
    QVERIFY(program.Start());
    FinishAttemptOf(program.GetSession(), true, 70);

    // Cancelling the dialog of a machine without a printer prints nothing, and says so.
    program.Run(cmd::FilePrint);
    QCOMPARE(program.printDialogs, 1);
    QCOMPARE(StatusMessage(program), QStringLiteral("The score report page was not printed."));

    // A default printer that cannot take the job.
    program.wiring->Printing().defaultPrinterName = [] {
        return QStringLiteral("Kvalitor test printer that is not there");
    };
    program.Run(cmd::FilePrint);
    QCOMPARE(program.printDialogs, 1);
    QCOMPARE(StatusMessage(program), QStringLiteral("The score report page could not be printed."));
    QCOMPARE(program.Doc().resultState, ResultState::Ended);
    QVERIFY(program.Left(res::CtlResultMessage)->isVisible());
}

void ReportPrintTest::previewShowsThePage() {
    Machine machine;
    Program program(machine);
    QVERIFY(program.Start());
    FinishAttemptOf(program.GetSession(), false, 90);
    bool previewed = false;
    // Every modal is closed; previewed is true only if the one that opened was a print preview.
    WhenModal([&](QWidget* modal) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
        previewed = preview != nullptr;
        modal->close();
    });
    program.Run(cmd::FilePrintPreview);
    QVERIFY(previewed);
}

void ReportPrintTest::pageCommandsFollowTheResult() {
    Machine machine;
    Program program(machine);
    QVERIFY(program.Start());
    // The three commands that need a page: none before a result, all three after one.
    const int page[] = {cmd::FilePrint, cmd::FilePrintPreview, cmd::FileSavePdf};
    for (int id : page)
        QVERIFY(!program.Enabled(id));
    FinishAttemptOf(program.GetSession(), false, 90);
    for (int id : page)
        QVERIFY(program.Enabled(id));
    QVERIFY(!program.Enabled(cmd::FilePrintSetup));
    // An exam of the older layout has no page.
    program.Doc().successPercent = 70;
    for (int id : page)
        QVERIFY(!program.Enabled(id));
}

// Creates the application and runs the slots; the .moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(ReportPrintTest)
#include "ReportPrintTest.moc"
