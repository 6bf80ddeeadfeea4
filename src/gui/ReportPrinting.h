// The ways the score report page leaves the program: printed on the default printer (the Print
// command and the end of an attempt), shown in a print preview, or saved as a PDF file.
//
// Printing goes to the default printer without a dialog. A machine without one (no printing
// system, or no printer set up) gets the print dialog instead, whose "Print to File (PDF)" is
// always offered. A print that fails says so in the status bar and changes nothing else.
//
// The pages are made by the printing module (gui/Modules.h), loaded at the first command.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace kvalitor {

class Session;
class MainFrame;
class GuiShell;

class ReportPrinting {
public:
    explicit ReportPrinting(GuiShell& shell);

    void SetFrame(MainFrame* frame) { this->frame = frame; }

    // The machine's printers, replaceable for tests (the defaults ask the printing module).
    // The default printer's name; empty when there is none.
    std::function<QString()> defaultPrinterName;
    // The print dialog over `printer`; true when the user chose to print.
    std::function<bool(QPrinter& printer)> askPrinter;
    // The file a PDF is saved to, `suggested` offered; empty when cancelled.
    std::function<QString(const QString& suggested)> askPdfPath;

    // The page on the default printer, or through the print dialog when there is none.
    // True when it was printed; false when it failed or the dialog was cancelled.
    bool Print(Session& session);
    // The page in a print preview window.
    void Preview(Session& session);
    // The page as a PDF file of the user's choice. True when a file was written.
    bool SaveAsPdf(Session& session);

    // Where a PDF of the page is offered: beside the score reports, under the report's name.
    static QString SuggestedPdfPath(Session& session);
    // The print dialog over `printer`, with printing to a file offered.
    static bool AskWithPrintDialog(QPrinter& printer, QWidget* parent);

    // For the printing module: a notice in the status bar, the window its dialogs belong to,
    // and the shell of the windows.
    void Say(const QString& text);
    QWidget* Parent() const;
    GuiShell& GetShell() { return shell; }

private:
    GuiShell& shell;
    MainFrame* frame = nullptr;
};

} // namespace kvalitor
