// Paints the score report page that core lays out (core/report/ReportPage.h) on a printer, a PDF
// or a print preview. Page units are 0.1 mm; this file only turns them into device pixels.
#pragma once

#include <QFont>

#include "core/report/ReportPage.h"
#include "core/text/TextCodec.h"

class QPainter;
class QPaintDevice;
class QPrinter;

namespace kvalitor {

class Session;

// The font of a run on a device with `pixelsPerUnit` device pixels per page unit.
QFont PageQFont(const PageFont& font, double pixelsPerUnit);

// Measures texts in page units with the fonts a device paints them in.
class DeviceMeasure : public PageMeasure {
public:
    DeviceMeasure(QPaintDevice* device, double pixelsPerUnit, TextCodec codec);
    TextExtent Measure(const PageFont& font, const std::string& text) const override;

private:
    QPaintDevice* device;
    double scale;
    TextCodec codec;
};

// Device pixels per page unit (0.1 mm) of a printer.
double PixelsPerUnit(const QPrinter& printer);

// The runs of the document's report page as they fall on `printer`, dated today.
std::vector<TextRun> LayoutForPrinter(QPrinter& printer, Session& session);

// Paints the page with a painter already begun on `printer` (one page; nothing when the page
// has no content).
void PaintReportPage(QPainter& painter, QPrinter& printer, Session& session);

// Prints the one page on `printer`. False when the printer cannot be started (no such printer,
// a file that cannot be written).
bool PrintReportPage(QPrinter& printer, Session& session);

} // namespace kvalitor
