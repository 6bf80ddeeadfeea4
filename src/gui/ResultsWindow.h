// Tools → Results: the attempts of the results folder as a table (sortable, filtered by exam
// and group, exported as CSV), a histogram of their scores with the pass mark, and the item
// analysis of their questions with a bar per answer. Everything it shows comes from core.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "core/results/AttemptRecord.h"

class QComboBox;
class QLabel;
class QTableWidget;
class QTreeWidget;
class QChartView;
class QBarSet;

namespace kvalitor {

class ResultsWindow : public QDialog {
    Q_OBJECT
public:
    explicit ResultsWindow(const QString& folder, QWidget* parent = nullptr);

    // Writes the attempts shown (as filtered) as CSV to `path`, ".csv" added when its name has no
    // extension, and says under the tables where the file went; false when it cannot be written.
    bool exportCsv(const QString& path);
    // The file the last export wrote, empty before one.
    QString exportedPath() const { return lastExport; }

    // The scores histogram's bars, for the tests: attempts per ten percent.
    QBarSet* histogramBars() const { return bars; }
    // The pass mark drawn in, or -1 when the attempts shown have none in common.
    int passMarkShown() const { return passMark; }

private:
    void loadFolder();
    void refresh();
    void fillAttempts(const std::vector<AttemptRecord>& shown);
    void fillChart(const std::vector<AttemptRecord>& shown);
    void fillQuestions(const std::vector<AttemptRecord>& shown);
    void exportClicked();
    std::vector<AttemptRecord> shownRecords() const;

    QString folder;
    std::vector<AttemptRecord> records;
    QComboBox* examFilter = nullptr;
    QComboBox* groupFilter = nullptr;
    QLabel* summary = nullptr;
    QLabel* skipped = nullptr;
    QLabel* exported = nullptr;
    QString lastExport;
    QTableWidget* attempts = nullptr;
    QChartView* chartView = nullptr;
    QBarSet* bars = nullptr;
    int passMark = -1;
    QTreeWidget* questions = nullptr;
};

} // namespace kvalitor
