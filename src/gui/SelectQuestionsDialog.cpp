/*
 * Builds the select-questions dialog: two radio buttons choose all questions or only the current
 * one, and a frame holds "Include Answers" and "Mark True Answers". ChooseAll keeps the radio pair
 * exclusive and stores the choice in allQuestions at once. The check boxes are read only in
 * accept, so IncludeAnswers and MarkTrueAnswers change only on OK. The constructor sets the fields
 * and the widgets to the same starting state: all questions, answers included, no marks.
 */
#include "gui/SelectQuestionsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/DialogButtons.h"
#include "gui/ResourceIds.h"

namespace kvalitor {

SelectQuestionsDialog::SelectQuestionsDialog(QWidget* parent) : QDialog(parent) {
    res::SetId(this, res::DlgSelectQuestions);
    setWindowTitle(tr("Select Questions For..."));

    // The two choices are set by the dialog itself, not grouped automatically.
    allButton = new QRadioButton(tr("All Questions"), this);
    res::SetId(allButton, res::CtlAllQuestions);
    allButton->setAutoExclusive(false);
    currentButton = new QRadioButton(tr("Current Question"), this);
    res::SetId(currentButton, res::CtlCurrentQuestion);
    currentButton->setAutoExclusive(false);
    // With auto-exclusivity off, clicking an already checked button unchecks it; ChooseAll then
    // checks it again, so exactly one of the pair stays checked.
    connect(allButton, &QRadioButton::clicked, this, [this] { ChooseAll(true); });
    connect(currentButton, &QRadioButton::clicked, this, [this] { ChooseAll(false); });

    auto* frame = new QGroupBox(this);
    includeBox = new QCheckBox(tr("Include Answers"), frame);
    res::SetId(includeBox, res::CtlIncludeAnswers);
    markBox = new QCheckBox(tr("Mark True Answers"), frame);
    res::SetId(markBox, res::CtlMarkTrueAnswers);
    // Fires only on clicks, not on setChecked, so the constructor enables markBox itself to match
    // the checked include box.
    connect(includeBox, &QCheckBox::clicked, this,
            [this] { markBox->setEnabled(includeBox->isChecked()); });
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(includeBox);
    frameLayout->addWidget(markBox);

    QDialogButtonBox* buttons = MakeOkCancel(this, Qt::Vertical, tr("OK"), tr("Cancel"));

    auto* choices = new QVBoxLayout;
    choices->addWidget(allButton);
    choices->addWidget(currentButton);
    choices->addWidget(frame);
    auto* row = new QHBoxLayout(this);
    row->addLayout(choices, 1);
    row->addWidget(buttons);

    allQuestions = true;
    includeAnswers = true;
    markTrueAnswers = false;
    allButton->setChecked(true);
    currentButton->setChecked(false);
    includeBox->setChecked(true);
    markBox->setChecked(false);
    markBox->setEnabled(true);
    // Fixed to the size the finished layout asks for, so the dialog cannot be resized.
    setFixedSize(sizeHint());
}

void SelectQuestionsDialog::ChooseAll(bool all) {
    allButton->setChecked(all);
    currentButton->setChecked(!all);
    allQuestions = all;
}

void SelectQuestionsDialog::accept() {
    includeAnswers = includeBox->isChecked();
    // Marks need answers: with include off and mark still checked, markTrueAnswers is false.
    markTrueAnswers = includeAnswers && markBox->isChecked();
    QDialog::accept();
}

} // namespace kvalitor
