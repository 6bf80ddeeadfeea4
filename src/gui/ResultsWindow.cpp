/*
 * Shows the attempt records of a results folder in a dialog with three tabs: a sortable table of
 * attempts, a score histogram and a per-question analysis tree. The folder is read once, in the
 * constructor, into records; the exam and group combo boxes then choose which of those records
 * shownRecords passes on. Each change of either combo calls refresh, which analyses the shown
 * records again and rebuilds the summary and all three tabs. Export CSV writes the same shown
 * records. The constructor fills the combos before connecting their signals, then refreshes once.
 */
#include "gui/ResultsWindow.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBrush>
#include <QChart>
#include <QChartView>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPen>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <set>

#include "core/format/FileIo.h"
#include "core/format/FileNames.h"
#include "core/results/ItemAnalysis.h"
#include "core/results/ResultsCsv.h"
#include "core/results/ResultsFolder.h"
#include "core/text/Messages.h"
#include "gui/ResourceIds.h"
#include "platform/TextConversion.h"

namespace kvalitor {

namespace {

// Record and statistics strings are read as UTF-8 here, not through an exam's code page.
QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A cell that sorts by its number, not by its text.
class NumberCell : public QTableWidgetItem {
public:
    // A table cell whose text is for reading and whose value is for sorting: as text, "10/10"
    // sorts before "9/10", but by value 9 comes first.
    NumberCell(double v, const QString& text) : QTableWidgetItem(text), value(v) {}
    bool operator<(const QTableWidgetItem& other) const override {
        // Against a cell of another type, the comparison falls back to Qt's text comparison.
        if (auto* n = dynamic_cast<const NumberCell*>(&other))
            return value < n->value;
        return QTableWidgetItem::operator<(other);
    }
    double value;
};

QString Number(const std::optional<double>& value, int digits) {
    // A missing value is shown as an en dash; 0.4567 with two digits becomes "0.46".
    return value ? QString::number(*value, 'f', digits) : QStringLiteral("–");
}

// The columns of the attempts table, in the same order as its header labels.
enum AttemptColumn {
    ColEnded,
    ColExam,
    ColLast,
    ColFirst,
    ColGroup,
    ColRight,
    ColScore,
    ColPassed
};
// The columns of the questions tree; QCount is their number, not a column.
enum QuestionColumn { QText, QAsked, QRight, QDifficulty, QBiserial, QUpperLower, QFlags, QCount };

} // namespace

ResultsWindow::ResultsWindow(const QString& resultsFolder, QWidget* parent)
    : QDialog(parent), folder(resultsFolder) {
    // Object names built from ids let res::FindById reach the window and each control marked this
    // way.
    res::SetId(this, res::DlgResults);
    setWindowTitle(tr("Results"));
    resize(900, 600);

    examFilter = new QComboBox(this);
    res::SetId(examFilter, res::ResultsExam);
    groupFilter = new QComboBox(this);
    res::SetId(groupFilter, res::ResultsGroup);
    auto* exportButton = new QPushButton(tr("Export CSV..."), this);
    res::SetId(exportButton, res::ResultsExport);
    auto* filters = new QHBoxLayout;
    auto* examLabel = new QLabel(tr("Exam:"), this);
    examLabel->setBuddy(examFilter);
    auto* groupLabel = new QLabel(tr("Group:"), this);
    groupLabel->setBuddy(groupFilter);
    filters->addWidget(examLabel);
    filters->addWidget(examFilter, 1);
    filters->addWidget(groupLabel);
    filters->addWidget(groupFilter, 1);
    filters->addWidget(exportButton);

    summary = new QLabel(this);
    res::SetId(summary, res::ResultsSummary);
    skipped = new QLabel(this);
    res::SetId(skipped, res::ResultsSkipped);
    skipped->setWordWrap(true);
    exported = new QLabel(this);
    res::SetId(exported, res::ResultsExported);
    exported->setWordWrap(true);
    exported->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Hidden until the first export succeeds.
    exported->hide();

    attempts = new QTableWidget(this);
    res::SetId(attempts, res::ResultsAttempts);
    attempts->setAccessibleName(tr("Attempts"));
    attempts->setColumnCount(8);
    attempts->setHorizontalHeaderLabels({tr("Ended"), tr("Exam"), tr("Last name"), tr("First name"),
                                         tr("Group"), tr("Right"), tr("Score"), tr("Passed")});
    // The table is read-only and selects whole rows.
    attempts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    attempts->setSelectionBehavior(QAbstractItemView::SelectRows);
    attempts->verticalHeader()->hide();
    attempts->horizontalHeader()->setStretchLastSection(true);

    chartView = new QChartView(this);
    res::SetId(chartView, res::ResultsChart);
    chartView->setAccessibleName(tr("Score chart"));
    // The chart is drawn on the view's inner area, which takes the focus on its own.
    chartView->viewport()->setAccessibleName(tr("Score chart"));
    chartView->setRenderHint(QPainter::Antialiasing);

    questions = new QTreeWidget(this);
    res::SetId(questions, res::ResultsQuestions);
    questions->setAccessibleName(tr("Questions"));
    questions->setColumnCount(QCount);
    questions->setHeaderLabels({tr("Question / answer"), tr("Asked"), tr("Right"), tr("Difficulty"),
                                tr("Point-biserial"), tr("Upper-lower"), tr("Flags")});
    questions->header()->setSectionResizeMode(QText, QHeaderView::Stretch);
    // The text column stretches, so the last column does not; fillQuestions sizes the other
    // columns to their contents.
    questions->header()->setStretchLastSection(false);

    auto* tabs = new QTabWidget(this);
    tabs->setAccessibleName(tr("Results"));
    tabs->addTab(attempts, tr("Attempts"));
    tabs->addTab(chartView, tr("Scores"));
    tabs->addTab(questions, tr("Questions"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(summary);
    layout->addWidget(tabs, 1);
    layout->addWidget(skipped);
    layout->addWidget(exported);
    layout->addWidget(buttons);

    // Filling the combos changes their current index. Connecting the signals only afterwards keeps
    // loadFolder from starting refresh while the combos are half filled; the single refresh below
    // then runs with both complete.
    loadFolder();
    connect(examFilter, &QComboBox::currentIndexChanged, this, &ResultsWindow::refresh);
    connect(groupFilter, &QComboBox::currentIndexChanged, this, &ResultsWindow::refresh);
    connect(exportButton, &QPushButton::clicked, this, &ResultsWindow::exportClicked);
    refresh();
}

void ResultsWindow::loadFolder() {
    // The records are copied once; changing the filters never reads the folder again.
    const ResultsFolder read = ReadResultsFolder(PathToCore(folder));
    records = read.records;
    // The "All" entries carry an empty string as their data, and that empty string is what
    // shownRecords passes for them.
    examFilter->addItem(tr("All exams"), QString());
    for (const std::string& id : ExamIdsOf(records))
        examFilter->addItem(Utf8(id), Utf8(id));
    // One exam: it is the one analysed.
    if (examFilter->count() == 2)
        examFilter->setCurrentIndex(1);
    groupFilter->addItem(tr("All groups"), QString());
    for (const std::string& g : GroupsOf(records))
        groupFilter->addItem(Utf8(g), Utf8(g));

    QStringList lines;
    // There is one line for an unreadable folder and one line for each skipped file with its
    // reason; the label is hidden when there are none.
    if (!read.readable)
        lines << tr("The folder %1 cannot be read.").arg(folder);
    for (const SkippedFile& s : read.skipped)
        lines << QCoreApplication::translate("Messages", MessageText(MessageId::RecordSkipped))
                     .arg(Utf8(s.fileName),
                          QCoreApplication::translate("Messages", MessageText(s.why)));
    skipped->setText(lines.join(QLatin1Char('\n')));
    skipped->setVisible(!lines.isEmpty());
}

std::vector<AttemptRecord> ResultsWindow::shownRecords() const {
    // toStdString gives UTF-8, the same encoding Utf8 read the ids and groups from, so the filter
    // strings match the records' own strings.
    return FilterRecords(records, examFilter->currentData().toString().toStdString(),
                         groupFilter->currentData().toString().toStdString());
}

void ResultsWindow::refresh() {
    const std::vector<AttemptRecord> shown = shownRecords();
    const ExamStats stats = AnalyseAttempts(shown);
    // The mean and standard deviation get one decimal place; KR-20 gets two, or a dash when it has
    // no value.
    summary->setText(tr("Attempts: %1   Mean: %2%   Standard deviation: %3   KR-20: %4")
                         .arg(stats.attempts)
                         .arg(QString::number(stats.mean, 'f', 1),
                              QString::number(stats.sd, 'f', 1), Number(stats.kr20, 2)));
    fillAttempts(shown);
    fillChart(shown);
    fillQuestions(shown);
}

void ResultsWindow::fillAttempts(const std::vector<AttemptRecord>& shown) {
    // With sorting on, each setItem could move the row being filled, and later cells would land in
    // the wrong rows. Sorting is turned back on after the loop, which re-sorts by the current
    // column.
    attempts->setSortingEnabled(false);
    attempts->setRowCount(static_cast<int>(shown.size()));
    int row = 0;
    for (const AttemptRecord& r : shown) {
        // Local time to read; sorted by the moment, the record's UTC time in the tool tip.
        auto* ended = new NumberCell(static_cast<double>(r.endedSeconds),
                                     Utf8(FormatLocalTime(r.endedSeconds)));
        ended->setToolTip(Utf8(FormatUtcTime(r.endedSeconds)));
        attempts->setItem(row, ColEnded, ended);
        attempts->setItem(row, ColExam, new QTableWidgetItem(Utf8(r.examId)));
        attempts->setItem(row, ColLast, new QTableWidgetItem(Utf8(r.lastName)));
        attempts->setItem(row, ColFirst, new QTableWidgetItem(Utf8(r.firstName)));
        attempts->setItem(row, ColGroup, new QTableWidgetItem(Utf8(r.group)));
        // The cell sorts by the number right and shows right/asked: 7 right of 10 asked shows
        // "7/10".
        attempts->setItem(
            row, ColRight,
            new NumberCell(r.RightCount(),
                           QStringLiteral("%1/%2").arg(r.RightCount()).arg(r.questionsAsked)));
        // The score is shown with a percent sign but sorted by the number itself, so "100%" comes
        // after "95%".
        attempts->setItem(row, ColScore,
                          new NumberCell(r.score, QStringLiteral("%1%").arg(r.score)));
        attempts->setItem(row, ColPassed, new QTableWidgetItem(r.passed ? tr("yes") : tr("no")));
        ++row;
    }
    attempts->setSortingEnabled(true);
    attempts->resizeColumnsToContents();
}

void ResultsWindow::fillChart(const std::vector<AttemptRecord>& shown) {
    const ExamStats stats = AnalyseAttempts(shown);
    // A new chart is built on each call; the chart it replaces is deleted at the end.
    auto* chart = new QChart;
    chart->setTitle(tr("Scores"));
    chart->legend()->hide();

    // bars is kept in a member. highest starts at 1, so the count axis never spans 0 to 0 when
    // every bucket is empty.
    bars = new QBarSet(tr("Attempts"));
    QStringList categories;
    int highest = 1;
    for (std::size_t i = 0; i < stats.distribution.size(); ++i) {
        *bars << stats.distribution[i];
        highest = std::max(highest, stats.distribution[i]);
        const int from = static_cast<int>(i) * 10;
        // Bucket i is labelled from i × 10 to i × 10 + 9, so index 3 reads "30–39"; index 9 reads
        // "90–100" so that a full score has a label.
        categories << QStringLiteral("%1–%2").arg(from).arg(i == 9 ? 100 : from + 9);
    }
    auto* series = new QBarSeries;
    // A width of 1.0 makes neighbouring bars touch, as in a histogram.
    series->setBarWidth(1.0);
    series->append(bars);
    chart->addSeries(series);

    auto* categoryAxis = new QBarCategoryAxis;
    categoryAxis->append(categories);
    categoryAxis->setTitleText(tr("Score, %"));
    auto* countAxis = new QValueAxis;
    countAxis->setRange(0, highest);
    countAxis->setTickType(QValueAxis::TicksDynamic);
    // Ticks come every 5 above 10 attempts and every 1 otherwise: a highest count of 23 gives
    // ticks at 0, 5, 10, 15 and 20.
    countAxis->setTickInterval(highest > 10 ? 5 : 1);
    countAxis->setLabelFormat(QStringLiteral("%d"));
    countAxis->setTitleText(tr("Attempts"));
    chart->addAxis(categoryAxis, Qt::AlignBottom);
    chart->addAxis(countAxis, Qt::AlignLeft);
    series->attachAxis(categoryAxis);
    series->attachAxis(countAxis);

    // The pass mark, when the attempts shown share one, as a line over the bars: a hidden
    // percent axis spans the same width as the ten categories.
    std::set<int> marks;
    for (const AttemptRecord& r : shown)
        marks.insert(r.passMark);
    // The value is -1 when no attempts are shown or their pass marks differ: marks of 60 and 70
    // together draw no line.
    passMark = marks.size() == 1 ? *marks.begin() : -1;
    if (passMark >= 0) {
        auto* percentAxis = new QValueAxis;
        percentAxis->setRange(0, 100);
        percentAxis->setVisible(false);
        chart->addAxis(percentAxis, Qt::AlignTop);
        auto* line = new QLineSeries;
        line->setName(tr("Pass mark"));
        // A vertical line runs from 0 up to the highest count at the pass mark's percent; a mark
        // of 60 sits six tenths of the way across the plot.
        line->append(passMark, 0);
        line->append(passMark, highest);
        line->setPen(QPen(Qt::red, 3));
        chart->addSeries(line);
        line->attachAxis(percentAxis);
        line->attachAxis(countAxis);
    }
    QChart* old = chartView->chart();
    // QChartView does not delete the chart it releases, so the old chart is deleted here after the
    // swap.
    chartView->setChart(chart);
    delete old;
}

void ResultsWindow::fillQuestions(const std::vector<AttemptRecord>& shown) {
    // A modifiable copy, because its questions are reordered below.
    ExamStats stats = AnalyseAttempts(shown);
    // The hardest first, so that they are the first thing seen.
    std::stable_sort(
        stats.questions.begin(), stats.questions.end(),
        [](const QuestionStats& a, const QuestionStats& b) { return a.difficulty < b.difficulty; });
    questions->clear();
    for (const QuestionStats& q : stats.questions) {
        auto* item = new QTreeWidgetItem(questions);
        item->setText(QText, Utf8(q.text));
        item->setToolTip(QText, Utf8(q.key));
        item->setText(QAsked, QString::number(q.asked));
        item->setText(QRight, QString::number(q.right));
        item->setText(QDifficulty, QString::number(q.difficulty, 'f', 2));
        item->setText(QBiserial, Number(q.pointBiserial, 2));
        item->setText(QUpperLower, Number(q.upperLowerIndex, 2));
        QStringList flags;
        if (q.nobodyRight)
            flags << tr("nobody right");
        if (q.everybodyRight)
            flags << tr("everybody right");
        if (q.distractorBeatsKey)
            flags << tr("a wrong answer beats the right one among the best");
        item->setText(QFlags, flags.join(QStringLiteral(", ")));
        // The hard and the suspect questions stand out.
        if (q.difficulty < 0.3 || q.distractorBeatsKey || q.nobodyRight)
            for (int c = 0; c < QCount; ++c)
                item->setBackground(c, QBrush(QColor(255, 220, 220)));
        for (const AnswerStats& a : q.answers) {
            auto* child = new QTreeWidgetItem(item);
            // A check mark marks the right answer; each wrong answer gets a blank indent instead.
            child->setText(QText, (a.isTrue ? QStringLiteral("✓ ") : QStringLiteral("   ")) +
                                      Utf8(a.text));
            child->setText(QAsked, QString::number(a.chosen));
            auto* bar = new QProgressBar;
            // The maximum is at least 1, because a 0 to 0 range would turn the bar into a busy
            // indicator for a question that was never asked.
            bar->setRange(0, std::max(1, q.asked));
            bar->setValue(a.chosen);
            // %v is replaced by the bar's value, which is the number of people who chose this
            // answer.
            bar->setFormat(tr("%v chose it"));
            // The bar sits in the Right column of the answer's row, and the tree takes ownership
            // of it.
            questions->setItemWidget(child, QRight, bar);
        }
        item->setExpanded(true);
    }
    // Column 0 stretches, so only columns 1 onward are sized to their contents.
    for (int c = 1; c < QCount; ++c)
        questions->resizeColumnToContents(c);
}

bool ResultsWindow::exportCsv(const QString& path) {
    // The chosen path goes through core's WithDefaultExtension with "csv"; the resulting target is
    // the file that is written, remembered and reported.
    const QString target = PathFromCore(WithDefaultExtension(PathToCore(path), "csv"));
    if (!fileio::WriteFileAtomic(PathToCore(target), ResultsToCsv(shownRecords())))
        return false;
    lastExport = target;
    exported->setText(tr("The attempts shown were exported to %1").arg(target));
    exported->show();
    return true;
}

void ResultsWindow::exportClicked() {
    // The dialog opens in the results folder.
    QFileDialog dialog(this, tr("Export CSV"), folder, tr("CSV files (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog adds the extension too, and asks before replacing the file so named.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // Cancelling, or accepting with no file selected, does nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    if (!exportCsv(path))
        QMessageBox::warning(this, windowTitle(), tr("Cannot write the file %1.").arg(path));
}

} // namespace kvalitor
