// The exam's Settings sheet: Style, Password and Public always; Evaluation and Owner for the
// newer file layout. The pages bind boxes to core's page rules.
#pragma once

#include "gui/PropertySheet.h"
#include "gui/SharedPages.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace kvalitor {

class ExamDocument;
class Session;

// Public page: exam name, ID, time out, auto save, success percent and maximum questions.
class PublicPageWidget : public SheetPage {
    Q_OBJECT
public:
    PublicPageWidget(Session& session, QWidget* parent);
    void Fill() override;
    bool Apply(bool applyButton) override;

private:
    // Used by Apply, which hands the public values to the session.
    Session& session;
    // Gives the codec for the name and ID boxes.
    ExamDocument& doc;
    QLineEdit* name;
    QLineEdit* id;
    QLineEdit* timeOut;
    QLineEdit* autoSave;
    QLineEdit* success;
    // Label and up-down are kept so Fill can enable or disable them with the success box.
    QLabel* successLabel;
    UpDown* successUpDown;
    QLineEdit* maxQuestions;
};

// Evaluation page: success/failure or levels, with a percent and a signature for each level.
class EvaluationPageWidget : public SheetPage {
    Q_OBJECT
public:
    EvaluationPageWidget(ExamDocument& doc, QWidget* parent);
    void Fill() override;
    bool Apply(bool applyButton) override;

private:
    // Enables the level rows when core's rule allows it for the checked type.
    void ShowEnabling();

    ExamDocument& doc;
    QRadioButton* successFailure;
    QRadioButton* levels;
    QLineEdit* high;
    QLineEdit* highSignature;
    QLineEdit* middle;
    QLineEdit* middleSignature;
    QLineEdit* low;
    QLineEdit* lowSignature;
    QLineEdit* failureSignature;
    // What only "Levels" makes editable.
    QList<QWidget*> levelRows;
};

// Owner page: organization and contact text, plus three testing options.
class OwnerPageWidget : public SheetPage {
    Q_OBJECT
public:
    OwnerPageWidget(ExamDocument& doc, QWidget* parent);
    void Fill() override;
    bool Apply(bool applyButton) override;

private:
    ExamDocument& doc;
    QLineEdit* organization;
    QLineEdit* phone;
    QLineEdit* email;
    QLineEdit* address;
    QLineEdit* examiner;
    QCheckBox* withoutPassword;
    QCheckBox* printReport;
    QCheckBox* onlyForward;
};

// Adds the pages core lists for the open exam.
class SettingsSheet : public PropertySheet {
    Q_OBJECT
public:
    SettingsSheet(Session& session, NewStyleEditor newStyle, QWidget* parent);
};

} // namespace kvalitor
