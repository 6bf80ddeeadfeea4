/*
 * Builds the Public, Evaluation and Owner pages of the exam's Settings sheet, and the sheet that
 * adds its pages in the order SettingsPages gives for the document. Each page keeps one cycle:
 * Fill takes a values struct from core and puts it in the boxes, with text converted through the
 * document's codec and numbers passed as digit strings. User edits call MarkChanged. Apply gathers
 * the boxes back into the struct, hands it to core, refills the boxes with `filling` set so they
 * show what core stored, then clears the changed mark. The helpers at the top build labelled text
 * boxes and number boxes with an UpDown and a range label.
 */
#include "gui/SettingsSheet.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <tuple>

#include "core/commands/ExamSettings.h"
#include "core/model/ExamDocument.h"
#include "core/session/Session.h"
#include "gui/CodePageInput.h"
#include "gui/ResourceIds.h"
#include "gui/SheetIds.h"
#include "platform/TextConversion.h"

namespace kvalitor {

namespace {

// A text box of the exam's code page, with its id, accessible name and label.
QLineEdit* TextBox(QWidget* page, QLabel* label, int id, const TextCodec& codec) {
    auto* box = new QLineEdit(page);
    res::SetId(box, id);
    // The accessible name is the label text without its mnemonic marker: "Exam &name" gives "Exam
    // name".
    box->setAccessibleName(label->text().remove(QLatin1Char('&')));
    label->setBuddy(box);
    RefuseForeignCharacters(box, codec);
    return box;
}

// A number box with its up-down, in a row of its own.
QLineEdit* NumberBox(QWidget* page, QLabel* label, int id, int digits, int upDownId, int minimum,
                     int maximum, UpDown** upDownOut = nullptr) {
    auto* box = new QLineEdit(page);
    res::SetId(box, id);
    box->setAccessibleName(label->text().remove(QLatin1Char('&')));
    label->setBuddy(box);
    AcceptDigitsOnly(box, digits);
    // Wide enough for four zeros plus 16 pixels, which leaves room for the three digits these
    // boxes take.
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    // The UpDown gets the box as its buddy and the page as its parent; WithUpDown later finds it
    // by that buddy.
    auto* upDown = new UpDown(box, upDownId, minimum, maximum, page);
    if (upDownOut)
        *upDownOut = upDown;
    return box;
}

// The box, its up-down control and, when given, the values it takes: a value outside them is
// corrected when the page is applied, and the page says so beforehand.
QWidget* WithUpDown(QWidget* page, QLineEdit* box, const QString& range = {}) {
    auto* row = new QWidget(page);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(box);
    // Every UpDown on the page whose buddy is this box is moved into this row, to the right of the
    // box.
    for (UpDown* upDown : page->findChildren<UpDown*>())
        if (upDown->Buddy() == box)
            layout->addWidget(upDown);
    if (!range.isEmpty()) {
        layout->addSpacing(6);
        auto* label = new QLabel(range, row);
        label->setAccessibleName(box->accessibleName() + QLatin1Char(' ') + range);
        layout->addWidget(label);
    }
    layout->addStretch();
    return row;
}

QString Range(int minimum, int maximum) {
    // Free functions have no tr, so the text is translated in the page's context: Range(15, 180)
    // gives "15 to 180".
    return QCoreApplication::translate("PublicPageWidget", "%1 to %2").arg(minimum).arg(maximum);
}

std::string Bytes(const ExamDocument& doc, const QLineEdit* box) {
    // Text the codec cannot convert is stored as an empty string.
    return FromQString(doc.Codec(), box->text()).value_or(std::string());
}

std::string Digits(const QLineEdit* box) {
    // No codec is needed here, since these boxes accept digits only.
    return box->text().toStdString();
}

} // namespace

PublicPageWidget::PublicPageWidget(Session& owner, QWidget* parent)
    : SheetPage(parent), session(owner), doc(owner.Doc()) {
    auto* grid = new QGridLayout(this);
    int row = 0;
    auto* nameLabel = new QLabel(tr("Exam &name"), this);
    name = TextBox(this, nameLabel, res::CtlExamName, doc.Codec());
    auto* idLabel = new QLabel(tr("&ID"), this);
    id = TextBox(this, idLabel, res::CtlExamId, doc.Codec());
    // The ID is kept in capitals.
    connect(id, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int at = id->cursorPosition();
        id->setText(text.toUpper());
        // setText moves the cursor to the end; putting back the old position keeps typing in the
        // middle of the ID working.
        id->setCursorPosition(at);
    });
    auto* timeLabel = new QLabel(tr("&Time Out (min)"), this);
    // Time out takes up to 3 digits within 15 to 180; auto save takes 2 digits within 5 to 30.
    timeOut = NumberBox(this, timeLabel, res::CtlTimeOut, 3, res::CtlTimeOutUpDown, 15, 180);
    auto* autoLabel = new QLabel(tr("Aut&o Save (min)"), this);
    autoSave = NumberBox(this, autoLabel, res::CtlAutoSave, 2, res::CtlAutoSaveUpDown, 5, 30);
    successLabel = new QLabel(tr("&Success has (%)"), this);
    res::SetId(successLabel, res::CtlSuccessLabel);
    // The success up-down is kept so that Fill can enable or disable it together with its box and
    // label.
    success = NumberBox(this, successLabel, res::CtlSuccess, 3, res::CtlSuccessUpDown, 30, 100,
                        &successUpDown);
    auto* maxLabel = new QLabel(tr("&Maximum Questions"), this);
    // The up-down runs from 0 to 120, but the range label below allows only 0 (meaning all) or 2
    // to 120.
    maxQuestions =
        NumberBox(this, maxLabel, res::CtlMaxQuestions, 3, res::CtlMaxQuestionsUpDown, 0, 120);

    // One grid row per label and field; the number fields come wrapped with their up-down and
    // range text.
    const std::pair<QLabel*, QWidget*> rows[] = {
        {nameLabel, name},
        {idLabel, id},
        {timeLabel, WithUpDown(this, timeOut, Range(15, 180))},
        {autoLabel, WithUpDown(this, autoSave, Range(5, 30))},
        {successLabel, WithUpDown(this, success, Range(30, 100))},
        {maxLabel, WithUpDown(this, maxQuestions, tr("0 (all), or %1").arg(Range(2, 120)))},
    };
    for (const auto& [label, field] : rows) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    // The stretch on the row after the last one keeps the rows at the top of the page.
    grid->setRowStretch(row, 1);
    // textEdited is not sent by setText, so Fill does not mark the page changed.
    for (QLineEdit* box : {name, id, timeOut, autoSave, success, maxQuestions})
        connect(box, &QLineEdit::textEdited, this, [this] { MarkChanged(); });
}

void PublicPageWidget::Fill() {
    const PublicPageValues page = FillPublicPage(doc);
    name->setText(ToQString(doc.Codec(), page.examName));
    id->setText(ToQString(doc.Codec(), page.examId));
    timeOut->setText(QString::fromStdString(page.timeOut));
    autoSave->setText(QString::fromStdString(page.autoSave));
    success->setText(QString::fromStdString(page.success));
    // Core's successEnabled sets whether the box, up-down and label are usable; Apply reads it
    // back from success->isEnabled().
    for (QWidget* w : std::initializer_list<QWidget*>{success, successUpDown, successLabel})
        w->setEnabled(page.successEnabled);
    maxQuestions->setText(QString::fromStdString(page.maxQuestions));
}

bool PublicPageWidget::Apply(bool applyButton) {
    // Apply writes this page every time; OK only when it changed.
    if (!applyButton && !Changed())
        return true;
    PublicPageValues page;
    page.examName = Bytes(doc, name);
    page.examId = Bytes(doc, id);
    page.timeOut = Digits(timeOut);
    page.autoSave = Digits(autoSave);
    page.successEnabled = success->isEnabled();
    page.success = Digits(success);
    page.maxQuestions = Digits(maxQuestions);
    // Unlike the other pages, the public values go through the session and not straight to the
    // document.
    ApplyPublicPage(session, page);
    // The refill shows values as core kept them, e.g. an out-of-range time out after core has
    // corrected it.
    filling = true;
    Fill();
    filling = false;
    ClearChanged();
    return true;
}

EvaluationPageWidget::EvaluationPageWidget(ExamDocument& doc, QWidget* parent)
    : SheetPage(parent), doc(doc) {
    auto* type = new QGroupBox(tr("Type evaluation"), this);
    successFailure = new QRadioButton(tr("S&uaccess/Failure"), type);
    res::SetId(successFailure, res::CtlTypeSuccessFailure);
    levels = new QRadioButton(tr("&Levels"), type);
    res::SetId(levels, res::CtlTypeLevels);
    auto* typeLayout = new QHBoxLayout(type);
    typeLayout->addWidget(successFailure);
    typeLayout->addWidget(levels);
    typeLayout->addStretch();
    // Both buttons share the group box, so Qt keeps them exclusive; a click re-evaluates which
    // rows are usable and marks the page changed.
    for (QRadioButton* b : {successFailure, levels})
        connect(b, &QRadioButton::clicked, this, [this] {
            ShowEnabling();
            MarkChanged();
        });

    auto* grid = new QGridLayout(this);
    grid->addWidget(type, 0, 0, 1, 4);
    // Builds one grid row: percent label, number box with up-down and range text, "Signature"
    // label and signature box. Middle and low rows go into levelRows. It returns the percent
    // label, the field and the signature label so the failure row can adjust them.
    const auto addRow = [&](int row, const QString& percentText, int percentId, int upDownId,
                            int minimum, int maximum, int signatureId, QLineEdit** percent,
                            QLineEdit** signature, bool levelRow, const QString& range) {
        auto* percentLabel = new QLabel(percentText, this);
        *percent = NumberBox(this, percentLabel, percentId, 3, upDownId, minimum, maximum, nullptr);
        auto* signatureLabel = new QLabel(tr("Signature"), this);
        *signature = TextBox(this, signatureLabel, signatureId, doc.Codec());
        (*signature)
            ->setAccessibleName(percentLabel->text().remove(QLatin1Char('&')) + QLatin1Char(' ') +
                                tr("Signature"));
        QWidget* percentField = WithUpDown(this, *percent, range);
        grid->addWidget(percentLabel, row, 0);
        grid->addWidget(percentField, row, 1);
        grid->addWidget(signatureLabel, row, 2);
        grid->addWidget(*signature, row, 3);
        // The High row is left out, so it stays editable in both evaluation types.
        if (levelRow)
            levelRows << percentLabel << percentField << signatureLabel << *signature;
        return std::tuple{percentLabel, percentField, signatureLabel};
    };
    // High outside its range becomes 70; middle and low outside theirs become 10 below the
    // level above them.
    addRow(1, tr("&High evaluation has (%)"), res::CtlHighPercent, res::CtlHighUpDown, 30, 100,
           res::CtlHighSignature, &high, &highSignature, false, Range(30, 100));
    addRow(2, tr("&Middle evaluation has (%)"), res::CtlMiddlePercent, res::CtlMiddleUpDown, 20, 99,
           res::CtlMiddleSignature, &middle, &middleSignature, true, tr("20 to below High"));
    addRow(3, tr("L&ow evaluation has (%)"), res::CtlLowPercent, res::CtlLowUpDown, 10, 98,
           res::CtlLowSignature, &low, &lowSignature, true, tr("10 to below Middle"));
    // The failure row's percent is never typed: what is below the low level fails.
    QLineEdit* failurePercent = nullptr;
    // The failure percent box exists only for its layout; its pointer stays local and is never
    // read or filled.
    const auto [failureLabel, failureField, failureSignatureLabel] =
        addRow(4, tr("&Failure has (%)"), res::CtlFailurePercent, res::CtlFailureUpDown, 0, 100,
               res::CtlFailureSignature, &failurePercent, &failureSignature, false, QString());
    // levelRows gets the failure label and signature but not this field, so ShowEnabling never
    // turns the failure percent on.
    failureField->setEnabled(false);
    levelRows << failureLabel << failureSignatureLabel << failureSignature;
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(5, 1);
    // Only user edits of these seven boxes mark the page; the unused failure percent box is left
    // out.
    for (QLineEdit* box :
         {high, highSignature, middle, middleSignature, low, lowSignature, failureSignature})
        connect(box, &QLineEdit::textEdited, this, [this] { MarkChanged(); });
}

void EvaluationPageWidget::ShowEnabling() {
    // Core decides from the checked type whether the level rows are usable.
    const bool enabled = LevelRowsEnabled(levels->isChecked());
    for (QWidget* w : levelRows)
        w->setEnabled(enabled);
}

void EvaluationPageWidget::Fill() {
    const EvaluationPageValues page = FillEvaluationPage(doc);
    high->setText(QString::fromStdString(page.high));
    highSignature->setText(ToQString(doc.Codec(), page.highSignature));
    middle->setText(QString::fromStdString(page.middle));
    middleSignature->setText(ToQString(doc.Codec(), page.middleSignature));
    low->setText(QString::fromStdString(page.low));
    lowSignature->setText(ToQString(doc.Codec(), page.lowSignature));
    failureSignature->setText(ToQString(doc.Codec(), page.failureSignature));
    (page.levels ? levels : successFailure)->setChecked(true);
    ShowEnabling();
}

// This page ignores the Apply button: it writes only when something changed, unlike the Public
// page.
bool EvaluationPageWidget::Apply(bool) {
    if (!Changed())
        return true;
    EvaluationPageValues page;
    page.high = Digits(high);
    page.highSignature = Bytes(doc, highSignature);
    page.middle = Digits(middle);
    page.middleSignature = Bytes(doc, middleSignature);
    page.low = Digits(low);
    page.lowSignature = Bytes(doc, lowSignature);
    page.failureSignature = Bytes(doc, failureSignature);
    page.levels = levels->isChecked();
    ApplyEvaluationPage(doc, page);
    filling = true;
    Fill();
    filling = false;
    ClearChanged();
    return true;
}

OwnerPageWidget::OwnerPageWidget(ExamDocument& doc, QWidget* parent) : SheetPage(parent), doc(doc) {
    auto* grid = new QGridLayout(this);
    // QT_TR_NOOP only marks the texts for translation; tr(text) below translates them when the
    // labels are made.
    const std::pair<const char*, int> texts[] = {
        {QT_TR_NOOP("O&rganization"), res::CtlOrganization},
        {QT_TR_NOOP("&Phone"), res::CtlOwnerPhone},
        {QT_TR_NOOP("E-&mail"), res::CtlEmail},
        {QT_TR_NOOP("A&ddress"), res::CtlAddress},
        {QT_TR_NOOP("E&xaminer"), res::CtlExaminer},
    };
    // Kept in the same order as texts, so the row number picks the member each new box is stored
    // in.
    QLineEdit** boxes[] = {&organization, &phone, &email, &address, &examiner};
    int row = 0;
    for (const auto& [text, boxId] : texts) {
        auto* label = new QLabel(tr(text), this);
        *boxes[row] = TextBox(this, label, boxId, doc.Codec());
        connect(*boxes[row], &QLineEdit::textEdited, this, [this] { MarkChanged(); });
        grid->addWidget(label, row, 0);
        grid->addWidget(*boxes[row], row, 1);
        ++row;
    }
    withoutPassword = new QCheckBox(tr("&Testing Without Password"), this);
    res::SetId(withoutPassword, res::CtlTestingWithoutPassword);
    printReport = new QCheckBox(tr("Print Report After Te&sting"), this);
    res::SetId(printReport, res::CtlPrintReport);
    onlyForward = new QCheckBox(tr("Only &Forward"), this);
    res::SetId(onlyForward, res::CtlOnlyForward);
    // The check boxes go below the text rows in the field column, with row still counting on.
    for (QCheckBox* box : {withoutPassword, printReport, onlyForward}) {
        connect(box, &QCheckBox::clicked, this, [this] { MarkChanged(); });
        grid->addWidget(box, row++, 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row, 1);
}

void OwnerPageWidget::Fill() {
    const OwnerPageValues page = FillOwnerPage(doc);
    printReport->setChecked(page.printReportAfterTesting);
    onlyForward->setChecked(page.onlyForward);
    // Check boxes set by setChecked send no clicked signal, so filling them does not mark the page
    // changed.
    withoutPassword->setChecked(page.testingWithoutPassword);
    organization->setText(ToQString(doc.Codec(), page.organization));
    email->setText(ToQString(doc.Codec(), page.email));
    examiner->setText(ToQString(doc.Codec(), page.examiner));
    phone->setText(ToQString(doc.Codec(), page.ownerPhone));
    address->setText(ToQString(doc.Codec(), page.address));
}

// Writes only when changed; the Apply button flag is not used.
bool OwnerPageWidget::Apply(bool) {
    if (!Changed())
        return true;
    OwnerPageValues page;
    page.organization = Bytes(doc, organization);
    page.ownerPhone = Bytes(doc, phone);
    page.email = Bytes(doc, email);
    page.address = Bytes(doc, address);
    page.examiner = Bytes(doc, examiner);
    page.testingWithoutPassword = withoutPassword->isChecked();
    page.printReportAfterTesting = printReport->isChecked();
    page.onlyForward = onlyForward->isChecked();
    ApplyOwnerPage(doc, page);
    filling = true;
    Fill();
    filling = false;
    ClearChanged();
    return true;
}

SettingsSheet::SettingsSheet(Session& session, NewStyleEditor newStyle, QWidget* parent)
    : PropertySheet(tr("Settings"), parent) {
    // Style and Password are the shared pages, built in their exam-settings variant.
    for (SettingsPage kind : SettingsPages(session.Doc())) {
        switch (kind) {
        case SettingsPage::Style:
            AddPage(new StylePageWidget(session, SheetKind::ExamSettings, newStyle, this),
                    res::DlgStylePage, tr("St&yle"));
            break;
        case SettingsPage::Password:
            AddPage(new PasswordPageWidget(session, SheetKind::ExamSettings, this),
                    res::DlgPasswordPage, tr("Pass&word"));
            break;
        case SettingsPage::Public:
            AddPage(new PublicPageWidget(session, this), res::DlgPublicPage, tr("Pu&blic"));
            break;
        case SettingsPage::Evaluation:
            AddPage(new EvaluationPageWidget(session.Doc(), this), res::DlgEvaluationPage,
                    tr("E&valuation"));
            break;
        case SettingsPage::Owner:
            AddPage(new OwnerPageWidget(session.Doc(), this), res::DlgOwnerPage, tr("Own&er"));
            break;
        }
    }
    // Starts at least 560 by 380 pixels, larger if the pages ask for more.
    resize(sizeHint().expandedTo(QSize(560, 380)));
}

} // namespace kvalitor
