// The results window over a folder of records: the same numbers as the item analysis, the
// filters, the sorting, the CSV export and the skipped files.
#include <QBarSet>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>
#include <algorithm>
#include <filesystem>

#include "core/results/ClassOfSix.h"
#include "core/results/ResultsCsv.h"
#include "fakes/Files.h"
#include "fakes/TempFolder.h"
#include "gui/ResourceIds.h"
#include "gui/ResultsWindow.h"

using namespace kvalitor;
using namespace kvalitor::testing;

class ResultsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheNumbersOfTheAnalysis();
    void filtersSortsAndExports();
    void endsShowInLocalTimeAndSortByTheMoment();
    void anExportWithoutExtensionGetsCsvAndSaysWhereItWent();
};

namespace {

// Six records plus cut.json, a record with a header but no content, which the window must list as
// skipped.
QString FolderOfSix(const fakes::TempFolder& dir) {
    const std::string folder = dir / "Results";
    WriteClassOfSix(folder);
    fakes::WriteBytes(folder + "/cut.json", "{\"format\": \"kvalitor-attempt\", \"version\": 1}");
    return QString::fromStdString(folder);
}

// A linear search over the top-level rows by their first column; it returns null when no row
// matches, which QVERIFY2 reports by name.
QTreeWidgetItem* QuestionItem(QTreeWidget* tree, const QString& text) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == text)
            return tree->topLevelItem(i);
    return nullptr;
}

} // namespace

void ResultsWindowTest::showsTheNumbersOfTheAnalysis() {
    fakes::TempFolder dir;
    ResultsWindow window(FolderOfSix(dir));
    auto* exam = res::FindById<QComboBox>(&window, res::ResultsExam);
    QVERIFY(exam);
    QCOMPARE(exam->currentText(), QStringLiteral("PH-1")); // the one exam is chosen
    auto* attempts = res::FindById<QTableWidget>(&window, res::ResultsAttempts);
    QCOMPARE(attempts->rowCount(), 6);
    auto* summary = res::FindById<QLabel>(&window, res::ResultsSummary);
    // Two attempts each at 25, 50 and 75 give a mean of 300/6 = 50. The squared deviations sum to
    // 4 × 625 = 2500, and 2500/6 ≈ 416.7, so the deviation shown is about 20.4, taken over all
    // six.
    QCOMPARE(summary->text(), QStringLiteral("Attempts: 6   Mean: 50.0%   Standard deviation: "
                                             "20.4   KR-20: 0.11"));
    auto* skipped = res::FindById<QLabel>(&window, res::ResultsSkipped);
    QCOMPARE(skipped->text(), QStringLiteral("Skipped cut.json: damaged attempt record"));

    // The histogram: two attempts each at 25, 50 and 75 percent; the pass mark at 50.
    QBarSet* bars = window.histogramBars();
    // Ten bars of ten percent each: 25 falls in bar 2, 50 in bar 5 and 75 in bar 7.
    QCOMPARE(bars->count(), 10);
    const QList<int> expected = {0, 0, 2, 0, 0, 2, 0, 2, 0, 0};
    for (int i = 0; i < 10; ++i)
        QCOMPARE(static_cast<int>(bars->at(i)), expected[i]);
    QCOMPARE(window.passMarkShown(), 50);

    // The question table: the numbers worked out by hand, a bar per answer.
    auto* tree = res::FindById<QTreeWidget>(&window, res::ResultsQuestions);
    QCOMPARE(tree->topLevelItemCount(), 4);
    struct Row {
        const char* text;
        const char* difficulty;
        const char* biserial;
        const char* upperLower;
        QList<int> chosen;
        bool flagged;
    };
    // Difficulty is the share who answered correctly: 6/6, 3/6, 2/6 and 1/6. Q1, answered
    // correctly by everyone, has no biserial and shows a dash. Q1 and Q4 are flagged.
    const Row rows[] = {
        {"Q1", "1.00", "–", "0.00", {6, 0, 0}, true},
        {"Q2", "0.50", "0.33", "1.00", {3, 2, 1}, false},
        {"Q3", "0.33", "0.50", "1.00", {2, 2, 2}, false},
        {"Q4", "0.17", "-0.42", "0.00", {1, 4, 1}, true},
    };
    for (const Row& row : rows) {
        QTreeWidgetItem* q = QuestionItem(tree, QString::fromLatin1(row.text));
        QVERIFY2(q, row.text);
        QCOMPARE(q->text(3), QString::fromLatin1(row.difficulty));
        QCOMPARE(q->text(4), QString::fromUtf8(row.biserial));
        QCOMPARE(q->text(5), QString::fromLatin1(row.upperLower));
        QCOMPARE(!q->text(6).isEmpty(), row.flagged);
        // Each question has three answer rows. Each bar's maximum is the six attempts, and its
        // value is how many chose that answer.
        QCOMPARE(q->childCount(), 3);
        for (int a = 0; a < 3; ++a) {
            auto* bar = qobject_cast<QProgressBar*>(tree->itemWidget(q->child(a), 2));
            QVERIFY(bar);
            QCOMPARE(bar->value(), row.chosen[a]);
            QCOMPARE(bar->maximum(), 6);
        }
    }
    QVERIFY(QuestionItem(tree, QStringLiteral("Q4"))->text(6).contains(QStringLiteral("beats")));
    // The hardest question comes first.
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Q4"));
}

void ResultsWindowTest::filtersSortsAndExports() {
    fakes::TempFolder dir;
    ResultsWindow window(FolderOfSix(dir));
    auto* group = res::FindById<QComboBox>(&window, res::ResultsGroup);
    auto* attempts = res::FindById<QTableWidget>(&window, res::ResultsAttempts);
    // Filtering to G-2 leaves three attempts, one of them in the 50 percent bar.
    group->setCurrentIndex(group->findText(QStringLiteral("G-2")));
    QCOMPARE(attempts->rowCount(), 3);
    QCOMPARE(window.histogramBars()->at(5), 1.0);

    // Column 6 sorts the scores from the lowest to the highest.
    attempts->sortItems(6, Qt::AscendingOrder); // by score
    QCOMPARE(attempts->item(0, 6)->text(), QStringLiteral("25%"));
    QCOMPARE(attempts->item(2, 6)->text(), QStringLiteral("50%"));
    QCOMPARE(attempts->item(2, 3)->text(), QStringLiteral("Dmitri"));

    const QString csv = QString::fromStdString(dir / "g2.csv");
    // Only the rows shown are exported; they are the last three records of the class, in their
    // original order.
    QVERIFY(window.exportCsv(csv));
    const std::vector<AttemptRecord> all = ClassOfSix();
    QCOMPARE(fakes::ReadBytes(csv.toStdString()),
             ResultsToCsv(std::vector<AttemptRecord>(all.begin() + 3, all.end())));
    // Fails when the target folder does not exist.
    QVERIFY(!window.exportCsv(QString::fromStdString(dir / "missing/g2.csv")));
}

void ResultsWindowTest::endsShowInLocalTimeAndSortByTheMoment() {
    fakes::TempFolder dir;
    ResultsWindow window(FolderOfSix(dir));
    auto* attempts = res::FindById<QTableWidget>(&window, res::ResultsAttempts);
    // The rows are compared with the records sorted by endedSeconds, so the column must order by
    // the moment and not by the local-time text. The tooltip holds the UTC time.
    attempts->sortItems(0, Qt::DescendingOrder);
    std::vector<AttemptRecord> all = ClassOfSix();
    std::sort(all.begin(), all.end(), [](const AttemptRecord& a, const AttemptRecord& b) {
        return a.endedSeconds > b.endedSeconds;
    });
    QCOMPARE(attempts->rowCount(), static_cast<int>(all.size()));
    for (int row = 0; row < attempts->rowCount(); ++row) {
        const AttemptRecord& r = all[static_cast<std::size_t>(row)];
        QCOMPARE(attempts->item(row, 0)->text(),
                 QString::fromStdString(FormatLocalTime(r.endedSeconds)));
        QCOMPARE(attempts->item(row, 0)->toolTip(),
                 QString::fromStdString(FormatUtcTime(r.endedSeconds)));
        QCOMPARE(attempts->item(row, 3)->text(), QString::fromStdString(r.firstName));
    }
    // The time is shown to the minute, with no seconds.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d$"))
                .match(attempts->item(0, 0)->text())
                .hasMatch());
}

// A name typed without an extension is written as a .csv file; a name with one is kept. The
// window says where the file went; nothing before an export, and a failed one (which the
// caller words) leaves the last word as it was.
void ResultsWindowTest::anExportWithoutExtensionGetsCsvAndSaysWhereItWent() {
    fakes::TempFolder dir;
    ResultsWindow window(FolderOfSix(dir));
    window.show();
    auto* said = res::FindById<QLabel>(&window, res::ResultsExported);
    QVERIFY(said);
    QVERIFY(!said->isVisible());
    // An upper-case .CSV and a .txt are kept as typed. The dot in "v1.2" is in the folder name, so
    // that name still gets .csv.
    const struct {
        std::string typed;
        std::string written;
    } cases[] = {
        {dir / "class", dir / "class.csv"},
        {dir / "class.CSV", dir / "class.CSV"},
        {dir / "class.txt", dir / "class.txt"},
        {dir / "v1.2/class", dir / "v1.2/class.csv"},
    };
    // The folder must exist before the loop, since an export into a missing folder fails.
    std::filesystem::create_directory(dir / "v1.2");
    for (const auto& c : cases) {
        const QString typed = QString::fromStdString(c.typed);
        const QString written = QString::fromStdString(c.written);
        QVERIFY2(window.exportCsv(typed), c.typed.c_str());
        QCOMPARE(window.exportedPath(), written);
        QVERIFY(std::filesystem::exists(c.written));
        QVERIFY(said->isVisible());
        QCOMPARE(said->text(), QStringLiteral("The attempts shown were exported to ") + written);
    }
    // No file is left under the name as typed, without the extension.
    QVERIFY(!std::filesystem::exists(dir / "class"));
    QVERIFY(!window.exportCsv(QString::fromStdString(dir / "missing/g2")));
    // The failed export leaves the path of the last successful one.
    QCOMPARE(window.exportedPath(), QString::fromStdString(dir / "v1.2/class.csv"));
}

QTEST_MAIN(ResultsWindowTest)
#include "ResultsWindowTest.moc"
