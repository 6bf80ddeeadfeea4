// The printing module (gui/Modules.h): the score report page and the exam papers on Qt's
// printers. Loaded at the first printing command, so the program starts without Qt's printing
// support and the printing system's libraries.
#include <QCoreApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "core/model/ExamDocument.h"
#include "core/session/Session.h"
#include "gui/GuiShell.h"
#include "gui/MainFrame.h"
#include "gui/Modules.h"
#include "gui/PaperPrinting.h"
#include "gui/ReportPainter.h"
#include "gui/ReportPrinting.h"
#include "platform/TextConversion.h"

namespace kvalitor {

namespace {

// This uses the same translation context as ReportPrinting.cpp, so both files share one set of
// translations.
QString Tr(const char* text) {
    return QCoreApplication::translate("ReportPrinting", text);
}

// The job's name in the printer queue.
QString JobName(const ExamDocument& doc) {
    // The translated title is followed by the document's last name, or by the exam name when no
    // last name is set.
    return Tr(QT_TRANSLATE_NOOP("ReportPrinting", "Kvalitor score report")) +
           QStringLiteral(" - ") +
           ToQString(doc.Codec(), doc.lastName.empty() ? doc.examName : doc.lastName);
}

class QtPrinting : public PrintingModule {
public:
    QString DefaultPrinterName() override { return QPrinterInfo::defaultPrinterName(); }

    bool AskWithPrintDialog(QPrinter& printer, QWidget* parent) override {
        QPrintDialog dialog(&printer, parent);
        // The dialog offers printing to a file, and the result is true only when the user accepts.
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        return dialog.exec() == QDialog::Accepted;
    }

    bool PrintReport(ReportPrinting& how, Session& session) override {
        // HighResolution makes the printer use the device's own resolution, and PixelsPerUnit
        // scales page units to that resolution.
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(JobName(session.Doc()));
        const QString name = how.defaultPrinterName ? how.defaultPrinterName() : QString();
        if (name.isEmpty()) {
            // Nowhere to send it without asking: the dialog, where a PDF file is one choice.
            printer.setOutputFileName(ReportPrinting::SuggestedPdfPath(session));
            if (!how.askPrinter || !how.askPrinter(printer)) {
                how.Say(Tr(
                    QT_TRANSLATE_NOOP("ReportPrinting", "The score report page was not printed.")));
                return false;
            }
        } else {
            printer.setPrinterName(name);
        }
        // Reached with either the named default printer or whatever the dialog chose; a job that
        // cannot be started or finished gives a notice and returns false.
        if (!PrintReportPage(printer, session)) {
            how.Say(Tr(QT_TRANSLATE_NOOP("ReportPrinting",
                                         "The score report page could not be printed.")));
            return false;
        }
        // A PDF output format means the dialog sent the page to a file, so the notice names that
        // file; otherwise it names the printer.
        how.Say(
            printer.outputFormat() == QPrinter::PdfFormat
                ? Tr(QT_TRANSLATE_NOOP("ReportPrinting", "The score report page was saved to %1."))
                      .arg(printer.outputFileName())
                : Tr(QT_TRANSLATE_NOOP("ReportPrinting", "The score report page was sent to %1."))
                      .arg(printer.printerName()));
        return true;
    }

    void PreviewReport(ReportPrinting& how, Session& session) override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(JobName(session.Doc()));
        QPrintPreviewDialog dialog(&printer, how.Parent());
        // The session is captured by reference, which holds because exec() blocks inside this call
        // until the dialog closes. Each repaint lays the page out again.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&session](QPrinter* target) {
                             // The painter begins on the target here and ends when it goes out of
                             // scope.
                             QPainter painter(target);
                             PaintReportPage(painter, *target, session);
                         });
        dialog.exec();
    }

    bool SaveReportAsPdf(ReportPrinting& how, Session& session, const QString& path) override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(JobName(session.Doc()));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        if (!PrintReportPage(printer, session)) {
            // Unlike a failed print, a failed PDF is reported in a message box through the shell,
            // not in the status bar.
            how.GetShell().ShowMessage(
                Tr(QT_TRANSLATE_NOOP("ReportPrinting", "The PDF file %1 could not be written."))
                    .arg(path),
                MessageButtons::Ok, MessageIcon::Warning);
            return false;
        }
        how.Say(Tr(QT_TRANSLATE_NOOP("ReportPrinting", "The score report page was saved to %1."))
                    .arg(path));
        return true;
    }

    bool PrintPapers(Session& session, QWidget* parent, std::uint32_t seed) override {
        PaperPrinting papers;
        return papers.Run(session, parent, seed);
    }
};

} // namespace

} // namespace kvalitor

kvalitor::PrintingModule* kvalitor_printing_module() {
    // A function-local static, built on the first call and returned to every later caller.
    static kvalitor::QtPrinting module;
    return &module;
}
