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

    // The results; valid after OK.
    bool AllQuestions() const { return allQuestions; }
    bool IncludeAnswers() const { return includeAnswers; }
    bool MarkTrueAnswers() const { return markTrueAnswers; }

public slots:
    void accept() override;

private:
    void ChooseAll(bool all);

    QRadioButton* allButton = nullptr;
    QRadioButton* currentButton = nullptr;
    QCheckBox* includeBox = nullptr;
    QCheckBox* markBox = nullptr;
    bool allQuestions = true;
    bool includeAnswers = true;
    bool markTrueAnswers = false;
};

} // namespace kvalitor
