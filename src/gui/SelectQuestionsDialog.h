// The select-questions dialog (res::DlgSelectQuestions, "Select Questions For..."): which questions
// an export writes, and whether it writes their answers and marks the true ones.
#pragma once

#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace kvalitor {

class SelectQuestionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SelectQuestionsDialog(QWidget* parent = nullptr);

    // The results, each 0 or 1; valid after OK.
    int AllQuestions() const { return allQuestions; }
    int IncludeAnswers() const { return includeAnswers; }
    int MarkTrueAnswers() const { return markTrueAnswers; }

public slots:
    void accept() override;

private:
    void ChooseAll(bool all);

    QRadioButton* allButton = nullptr;
    QRadioButton* currentButton = nullptr;
    QCheckBox* includeBox = nullptr;
    QCheckBox* markBox = nullptr;
    int allQuestions = 1;
    int includeAnswers = 1;
    int markTrueAnswers = 0;
};

} // namespace kvalitor
