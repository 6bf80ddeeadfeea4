// The parts of the program that only some commands need live in modules of their own, loaded on
// first use, so that the program starts without their libraries: the printed pages (Qt's
// printing support, CUPS) and the Results window (Qt's charts, OpenGL). Each module exports one
// function, `extern "C"`, that returns its object; the object lives as long as the program.
#pragma once

#include <QString>
#include <cstdint>

class QPrinter;
class QWidget;

namespace kvalitor {

class Session;
class ReportPrinting;

// libkvalitor_printing.so: the score report page and the exam papers.
class PrintingModule {
public:
    virtual ~PrintingModule() = default;

    // The machine's default printer; empty when there is none.
    virtual QString DefaultPrinterName() = 0;
    // The print dialog over `printer`, with printing to a file offered; true: print.
    virtual bool AskWithPrintDialog(QPrinter& printer, QWidget* parent) = 0;
    // The report page's ways out, with the printers and the texts `how` gives
    // (ReportPrinting's Print, Preview and SaveAsPdf).
    virtual bool PrintReport(ReportPrinting& how, Session& session) = 0;
    virtual void PreviewReport(ReportPrinting& how, Session& session) = 0;
    virtual bool SaveReportAsPdf(ReportPrinting& how, Session& session, const QString& path) = 0;
    // File → Print Exam Papers…, with the papers mixed from `seed`.
    virtual bool PrintPapers(Session& session, QWidget* parent, std::uint32_t seed) = 0;
};

// libkvalitor_results.so: Tools → Results.
class ResultsModule {
public:
    virtual ~ResultsModule() = default;

    // The window over the records of `folder`, modal over `parent`, until it is closed.
    virtual void ShowResults(const QString& folder, QWidget* parent) = 0;
};

} // namespace kvalitor

extern "C" {
// The entries the modules export.
kvalitor::PrintingModule* kvalitor_printing_module();
kvalitor::ResultsModule* kvalitor_results_module();
}
