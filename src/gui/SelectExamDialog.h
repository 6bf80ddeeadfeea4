// The select-exam dialog (res::DlgSelectExam, "Select exam"): the exams found in the exam
// directory, one row each (ID, name, file), and the candidate's personal data. The dialog takes
// values in and gives them out; whether OK may close it is asked of `okCheck`.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

class QLineEdit;
class QTreeWidget;

namespace kvalitor {

class TextCodec;

class SelectExamDialog : public QDialog {
    Q_OBJECT
public:
    // Asked on OK and on a double click on a row; true closes the dialog with OK.
    using OkCheck = std::function<bool(SelectExamDialog& dialog)>;

    explicit SelectExamDialog(QWidget* parent = nullptr);

    void SetOkCheck(OkCheck check) { okCheck = std::move(check); }
    // Refuses typed characters that `codec`'s code page cannot hold.
    void SetCodec(const TextCodec& codec);

    void AddRow(const QString& examId, const QString& examName, const QString& fileName);
    int RowCount() const;
    QString RowFileName(int row) const;
    // The list's selection mark, -1 when no row is selected.
    int SelectedRow() const;
    void SelectRow(int row);

    // The candidate's data: first name, last name, group, phone.
    void SetCandidate(const QString& firstName, const QString& lastName, const QString& group,
                      const QString& phone);
    QString FirstName() const;
    QString LastName() const;
    QString Group() const;
    QString Phone() const;

    // The exam chosen, set by the OK check; empty until then.
    void SetSelectedPath(const QString& path) { selectedPath = path; }
    QString SelectedPath() const { return selectedPath; }

    // Column widths for a list `width` pixels wide: a quarter, then three quarters twice.
    static std::array<int, 3> ColumnWidths(int width);
    static constexpr int PhoneDigits = 7;

    QTreeWidget* List() const { return list; }

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QTreeWidget* list = nullptr;
    QLineEdit* firstName = nullptr;
    QLineEdit* lastName = nullptr;
    QLineEdit* group = nullptr;
    QLineEdit* phone = nullptr;
    QString selectedPath;
    OkCheck okCheck;
};

} // namespace kvalitor
