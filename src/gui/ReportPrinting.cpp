#include "gui/ReportPrinting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStatusBar>

#include "core/model/ExamDocument.h"
#include "core/report/ReportPage.h"
#include "core/session/Session.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/SettingsCache.h"
#include "gui/GuiShell.h"
#include "gui/MainFrame.h"
#include "gui/ReportPainter.h"
#include "platform/TextConversion.h"

namespace kvalitor {

namespace {

constexpr int NoticeMs = 15000;

QString Tr(const char* text) {
    return QCoreApplication::translate("ReportPrinting", text);
}

// The job's name in the printer queue.
QString JobName(const ExamDocument& doc) {
    return Tr(QT_TRANSLATE_NOOP("ReportPrinting", "Kvalitor score report")) +
           QStringLiteral(" - ") +
           ToQString(doc.Codec(), doc.lastName.empty() ? doc.examName : doc.lastName);
}

} // namespace

ReportPrinting::ReportPrinting(GuiShell& shell) : shell(shell) {
    defaultPrinterName = [] { return QPrinterInfo::defaultPrinterName(); };
    askPrinter = [this](QPrinter& printer) { return AskWithPrintDialog(printer, Parent()); };
    askPdfPath = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(
            Parent(), Tr(QT_TRANSLATE_NOOP("ReportPrinting", "Save as PDF")), suggested,
            Tr(QT_TRANSLATE_NOOP("ReportPrinting", "PDF files (*.pdf)")));
    };
}

bool ReportPrinting::AskWithPrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

QWidget* ReportPrinting::Parent() const {
    return frame;
}

void ReportPrinting::Say(const QString& text) {
    if (frame)
        frame->statusBar()->showMessage(text, NoticeMs);
}

QString ReportPrinting::SuggestedPdfPath(Session& session) {
    QString dir = PathFromCore(settings::TemporaryFolder(session.Options()));
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        dir = QDir::homePath();
    return QDir(dir).filePath(PathFromCore(ReportPdfFileName(session.Doc())));
}

bool ReportPrinting::Print(Session& session) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(JobName(session.Doc()));
    const QString name = defaultPrinterName ? defaultPrinterName() : QString();
    if (name.isEmpty()) {
        // Nowhere to send it without asking: the dialog, where a PDF file is one choice.
        printer.setOutputFileName(SuggestedPdfPath(session));
        if (!askPrinter || !askPrinter(printer)) {
            Say(Tr(QT_TRANSLATE_NOOP("ReportPrinting", "The score report page was not printed.")));
            return false;
        }
    } else {
        printer.setPrinterName(name);
    }
    if (!PrintReportPage(printer, session)) {
        Say(Tr(QT_TRANSLATE_NOOP("ReportPrinting", "The score report page could not be printed.")));
        return false;
    }
    Say(printer.outputFormat() == QPrinter::PdfFormat
            ? Tr(QT_TRANSLATE_NOOP("ReportPrinting", "The score report page was saved to %1."))
                  .arg(printer.outputFileName())
            : Tr(QT_TRANSLATE_NOOP("ReportPrinting", "The score report page was sent to %1."))
                  .arg(printer.printerName()));
    return true;
}

void ReportPrinting::Preview(Session& session) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(JobName(session.Doc()));
    QPrintPreviewDialog dialog(&printer, Parent());
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&session](QPrinter* target) {
                         QPainter painter(target);
                         PaintReportPage(painter, *target, session);
                     });
    dialog.exec();
}

bool ReportPrinting::SaveAsPdf(Session& session) {
    QString path = askPdfPath ? askPdfPath(SuggestedPdfPath(session)) : QString();
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(JobName(session.Doc()));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    if (!PrintReportPage(printer, session)) {
        shell.ShowMessage(
            Tr(QT_TRANSLATE_NOOP("ReportPrinting", "The PDF file %1 could not be written."))
                .arg(path),
            MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    Say(Tr(QT_TRANSLATE_NOOP("ReportPrinting", "The score report page was saved to %1."))
            .arg(path));
    return true;
}

} // namespace kvalitor
