// File > Print Exam Papers...: the papers and their key painted as two jobs into PDFs read back
// with pdftotext, the key file saved for scoring outside the exam folder, and a cancel that
// writes nothing.
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "core/exam/AttemptFixture.h"
#include "fakes/TestSession.h"
#include "gui/PaperPrinting.h"
#include "platform/TextConversion.h"

using namespace kvalitor;

class PaperPrintingTest : public QObject {
    Q_OBJECT

private slots:
    void papersAndKeyArePaintedAndTheKeySaved();
    void theKeyStaysOutOfTheExamFolder();
    void cancelWritesNothing();
};

namespace {

QString PdfText(const QString& pdf) {
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!run.waitForFinished(60000) || run.exitCode() != 0)
        return {};
    return QString::fromUtf8(run.readAllStandardOutput()).simplified();
}

void FillExam(ExamDocument& doc) {
    doc.SetCodec(TextCodec("CP1251"));
    doc.SetExamName("Physics quiz");
    testing::AddQuestion(doc, "Alpha question", {1, 0, 0});
    testing::AddQuestion(doc, "\xC2\xEE\xEF\xF0\xEE\xF1 Bravo", {0, 1}); // Вопрос
    testing::AddQuestion(doc, "Charlie question", {1, 0, 1}).SetSingleAnswer(0);
}

} // namespace

void PaperPrintingTest::papersAndKeyArePaintedAndTheKeySaved() {
    QTemporaryDir dir;
    fakes::TestSession t;
    FillExam(t.Doc());
    const QString keyPath = dir.filePath(QStringLiteral("quiz.key.json"));
    QString suggested;
    PaperPrinting printing;
    printing.askVariants = [](QWidget*) { return std::optional<int>(3); };
    printing.askKeyPath = [&](QWidget*, const QString& offered) {
        suggested = offered;
        return keyPath;
    };
    // Each job into a PDF of its own.
    QStringList jobs, pdfs;
    printing.show = [&](QWidget*, const QString& title,
                        const std::function<void(QPagedPaintDevice&)>& paint) {
        jobs << title;
        pdfs << dir.filePath(QStringLiteral("job%1.pdf").arg(pdfs.size() + 1));
        QPdfWriter writer(pdfs.back());
        writer.setPageSize(QPageSize(QPageSize::A4));
        paint(writer);
    };
    QVERIFY(printing.Run(*t.session, nullptr, 512));
    QVERIFY(suggested.endsWith(QStringLiteral("exam-512.key.json")));

    QFile keyFile(keyPath);
    QVERIFY(keyFile.open(QIODevice::ReadOnly));
    std::string why;
    const auto key = PaperKeyFromJson(keyFile.readAll().toStdString(), why);
    QVERIFY2(key, why.c_str());
    QCOMPARE(key->variants.size(), std::size_t(3));

    // The papers first, then the key as a job of its own: the papers hold no key page.
    QCOMPARE(jobs, (QStringList{QStringLiteral("Exam papers"), QStringLiteral("Answer key")}));
    const QString papers = PdfText(pdfs[0]);
    const QString keyText = PdfText(pdfs[1]);
    for (const PaperKeyVariant& v : key->variants) {
        const QString heading = QStringLiteral("Variant ") + QString::fromStdString(v.code);
        // The variant's two pages (questions, answer sheet), and its part of the key.
        QCOMPARE(papers.count(heading), 2);
        QCOMPARE(keyText.count(heading), 1);
        // The first question of the variant follows its heading.
        const qsizetype at = papers.indexOf(heading);
        QVERIFY(papers.indexOf(QStringLiteral("1. ") + QString::fromUtf8(v.questions[0].text), at) >
                at);
    }
    QVERIFY(papers.contains(QStringLiteral("Answer sheet")));
    QVERIFY(!papers.contains(QStringLiteral("Answer key")));
    QVERIFY(keyText.contains(QStringLiteral("Answer key")));
    QVERIFY(!keyText.contains(QStringLiteral("Answer sheet")));
    QVERIFY(papers.contains(QStringLiteral("Several answers may be true")));
    QVERIFY(papers.contains(QStringLiteral("Вопрос Bravo")));
}

// The key gives every answer away: it is offered a folder outside the exam folder, where
// candidates pick their exams (here the user's documents, so home is offered), and a place
// inside that folder is refused and asked again.
void PaperPrintingTest::theKeyStaysOutOfTheExamFolder() {
    QTemporaryDir dir;
    fakes::TestSession t;
    FillExam(t.Doc());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(!documents.isEmpty());
    QVERIFY(!QDir::homePath().startsWith(documents));
    t.options->AddEntry("Paths", "Exam", PathToCore(documents));
    QStringList offered, warnings;
    const QString inside = documents + QStringLiteral("/sub/../key.json");
    const QString outside = dir.filePath(QStringLiteral("key.json"));
    QStringList answers{inside, outside};
    PaperPrinting printing;
    printing.askVariants = [](QWidget*) { return std::optional<int>(1); };
    printing.askKeyPath = [&](QWidget*, const QString& suggested) {
        offered << suggested;
        return answers.takeFirst();
    };
    printing.warn = [&](QWidget*, const QString& text) { warnings << text; };
    int jobs = 0;
    printing.show = [&](QWidget*, const QString&, const std::function<void(QPagedPaintDevice&)>&) {
        ++jobs;
    };
    QVERIFY(printing.Run(*t.session, nullptr, 7));
    QCOMPARE(offered.size(), 2);
    QCOMPARE(offered[0], QDir::homePath() + QStringLiteral("/exam-7.key.json"));
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings[0].contains(documents), qPrintable(warnings[0]));
    QVERIFY(!QFile::exists(documents + QStringLiteral("/key.json")));
    QVERIFY(QFile::exists(outside));
    QCOMPARE(jobs, 2);
}

void PaperPrintingTest::cancelWritesNothing() {
    QTemporaryDir dir;
    fakes::TestSession t;
    FillExam(t.Doc());
    bool shown = false;
    PaperPrinting printing;
    printing.show = [&](QWidget*, const QString&, const std::function<void(QPagedPaintDevice&)>&) {
        shown = true;
    };
    // No number of variants, then no key file chosen.
    printing.askVariants = [](QWidget*) { return std::optional<int>(); };
    QVERIFY(!printing.Run(*t.session, nullptr, 1));
    printing.askVariants = [](QWidget*) { return std::optional<int>(2); };
    printing.askKeyPath = [](QWidget*, const QString&) { return QString(); };
    QVERIFY(!printing.Run(*t.session, nullptr, 1));
    QVERIFY(!shown);
    QVERIFY(QDir(dir.path()).isEmpty());
}

QTEST_MAIN(PaperPrintingTest)
#include "PaperPrintingTest.moc"
