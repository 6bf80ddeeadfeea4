/*
 * Routes the report's Print, Preview and Save as PDF commands to the printing module, which is
 * looked up at each command and does the painting. The constructor fills the three replaceable
 * hooks with defaults that ask that module or a file dialog. The module calls back through Say and
 * Parent, and both use the frame given by SetFrame, so until that call notices are dropped and
 * dialogs have no parent.
 */
#include "gui/ReportPrinting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStatusBar>

#include "core/report/ReportPage.h"
#include "core/session/Session.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/SettingsCache.h"
#include "gui/MainFrame.h"
#include "gui/ModuleLoader.h"
#include "gui/Modules.h"
#include "platform/TextConversion.h"

namespace kvalitor {

namespace {

constexpr int NoticeMs = 15000;

QString Tr(const char* text) {
    return QCoreApplication::translate("ReportPrinting", text);
}

} // namespace

ReportPrinting::ReportPrinting(GuiShell& shell) : shell(shell) {
    // When the module cannot be loaded, the name is empty, and the printing module then goes to
    // the print dialog as if there were no default printer; the load error is discarded.
    defaultPrinterName = [] {
        QString error;
        PrintingModule* module = LoadPrintingModule(error);
        return module ? module->DefaultPrinterName() : QString();
    };
    // Parent() is read when the hook runs, so a frame set after construction is still used.
    askPrinter = [this](QPrinter& printer) { return AskWithPrintDialog(printer, Parent()); };
    askPdfPath = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(
            Parent(), Tr(QT_TRANSLATE_NOOP("ReportPrinting", "Save as PDF")), suggested,
            Tr(QT_TRANSLATE_NOOP("ReportPrinting", "PDF files (*.pdf)")));
    };
}

bool ReportPrinting::AskWithPrintDialog(QPrinter& printer, QWidget* parent) {
    QString error;
    PrintingModule* module = LoadPrintingModule(error);
    return module && module->AskWithPrintDialog(printer, parent);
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
    // When the temporary folder is unset or is not an existing folder, the home folder is used
    // instead.
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        dir = QDir::homePath();
    return QDir(dir).filePath(PathFromCore(ReportPdfFileName(session.Doc())));
}

bool ReportPrinting::Print(Session& session) {
    PrintingModule* module = PrintingOrSay(shell);
    return module && module->PrintReport(*this, session);
}

void ReportPrinting::Preview(Session& session) {
    if (PrintingModule* module = PrintingOrSay(shell))
        module->PreviewReport(*this, session);
}

bool ReportPrinting::SaveAsPdf(Session& session) {
    // Told before a file is chosen that could not be written.
    PrintingModule* module = PrintingOrSay(shell);
    if (!module)
        return false;
    // With no hook the path is empty, so nothing is saved and false is returned.
    QString path = askPdfPath ? askPdfPath(SuggestedPdfPath(session)) : QString();
    if (path.isEmpty())
        return false;
    // Only a name with no suffix gets .pdf: "scores" becomes "scores.pdf", while "scores.txt" is
    // kept as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    return module->SaveReportAsPdf(*this, session, path);
}

} // namespace kvalitor
