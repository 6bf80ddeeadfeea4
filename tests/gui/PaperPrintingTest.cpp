// File > Print Exam Papers...: the papers and their key painted into a PDF read back with
// pdftotext, the key file saved for scoring, and a cancel that writes nothing.
#include <QPdfWriter>
#include <QProcess>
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
    const QString pdf = dir.filePath(QStringLiteral("papers.pdf"));
    const QString keyPath = dir.filePath(QStringLiteral("quiz.key.json"));
    QString suggested;
    PaperPrinting printing;
    printing.askVariants = [](QWidget*) { return std::optional<int>(3); };
    printing.askKeyPath = [&](QWidget*, const QString& offered) {
        suggested = offered;
        return keyPath;
    };
    printing.show = [&](QWidget*, const std::function<void(QPagedPaintDevice&)>& paint) {
        QPdfWriter writer(pdf);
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

    const QString text = PdfText(pdf);
    for (const PaperKeyVariant& v : key->variants) {
        const QString heading = QStringLiteral("Variant ") + QString::fromStdString(v.code);
        // The variant's two pages (questions, answer sheet) and its part of the key.
        QCOMPARE(text.count(heading), 3);
        // The first question of the variant follows its heading.
        const qsizetype at = text.indexOf(heading);
        QVERIFY(text.indexOf(QStringLiteral("1. ") + QString::fromUtf8(v.questions[0].text), at) >
                at);
    }
    QVERIFY(text.contains(QStringLiteral("Answer sheet")));
    QVERIFY(text.contains(QStringLiteral("Answer key")));
    QVERIFY(text.contains(QStringLiteral("Several answers may be true")));
    QVERIFY(text.contains(QStringLiteral("Вопрос Bravo")));
}

void PaperPrintingTest::cancelWritesNothing() {
    QTemporaryDir dir;
    fakes::TestSession t;
    FillExam(t.Doc());
    bool shown = false;
    PaperPrinting printing;
    printing.show = [&](QWidget*, const std::function<void(QPagedPaintDevice&)>&) { shown = true; };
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
