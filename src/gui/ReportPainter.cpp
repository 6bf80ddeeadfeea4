/*
 * Turns the report page's layout, kept in page units of 0.1 mm, into device pixels for Qt
 * printers. PixelsPerUnit gives the scale from the printer's resolution, and PageQFont builds a
 * pixel-sized font from a page font at that scale. DeviceMeasure lets core measure text with those
 * same fonts on the same device, so the runs from LayoutForPrinter fit what PaintReportPage later
 * draws. PrintReportPage wraps the painting in a painter's begin and end.
 */
#include "gui/ReportPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/model/ExamDocument.h"
#include "core/session/Session.h"
#include "core/style/FontRecord.h"
#include "platform/TextConversion.h"

namespace kvalitor {

namespace {

// One inch is 25.4 mm, which is 254 units, so at 1200 dpi one unit is 1200 / 254 ≈ 4.72 device
// pixels.
constexpr double UnitsPerInch = 254.0; // page units are 0.1 mm

int Pixels(double units, double pixelsPerUnit) {
    // Rounded to the nearest pixel and never below 1, so a font never gets a zero pixel size: 0.1
    // units at 4.72 gives 0.47, which rounds to 0 and becomes 1.
    return std::max(1, static_cast<int>(std::lround(units * pixelsPerUnit)));
}

} // namespace

QFont PageQFont(const PageFont& font, double pixelsPerUnit) {
    QFont f;
    // The face name's bytes are read as UTF-8, not through the document's codec.
    f.setFamilies(
        {QString::fromUtf8(font.faceName.data(), static_cast<qsizetype>(font.faceName.size()))});
    // A negative height asks for that character height; the page uses no other kind.
    const int height = font.height != 0 ? std::abs(font.height) : -FontRecord::DefaultHeight;
    // For example, a 40-unit (4 mm) height at 4.72 pixels per unit gives 189 pixels.
    f.setPixelSize(Pixels(height, pixelsPerUnit));
    f.setWeight(font.bold ? QFont::Bold : QFont::Normal);
    f.setItalic(font.italic);
    // Widths measured are the widths painted, at any resolution.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

DeviceMeasure::DeviceMeasure(QPaintDevice* device, double pixelsPerUnit, TextCodec codec)
    : device(device), scale(pixelsPerUnit), codec(std::move(codec)) {}

TextExtent DeviceMeasure::Measure(const PageFont& font, const std::string& text) const {
    const QFontMetricsF metrics(PageQFont(font, scale), device);
    const double width = metrics.horizontalAdvance(ToQString(codec, text));
    // Device pixels go back to page units: a width of 945 pixels at 4.72 pixels per unit is 200
    // units.
    return {static_cast<int>(std::lround(width / scale)),
            static_cast<int>(std::lround(metrics.height() / scale))};
}

double PixelsPerUnit(const QPrinter& printer) {
    return printer.resolution() / UnitsPerInch;
}

std::vector<TextRun> LayoutForPrinter(QPrinter& printer, Session& session) {
    const ExamDocument& doc = session.Doc();
    const double scale = PixelsPerUnit(printer);
    const DeviceMeasure measure(&printer, scale, doc.Codec());
    // The printable width in whole millimetres.
    const double widthMm = printer.pageLayout().paintRect(QPageLayout::Millimeter).width();
    return LayoutReportPage(doc, ReportHeadingFace(session.GetStyle(), doc),
                            session.GetClock().Today(), ReportPageWidth(widthMm), measure);
}

void PaintReportPage(QPainter& painter, QPrinter& printer, Session& session) {
    const double scale = PixelsPerUnit(printer);
    painter.setPen(Qt::black);
    for (const TextRun& run : LayoutForPrinter(printer, session)) {
        const QFont font = PageQFont(run.font, scale);
        painter.setFont(font);
        // A run's y is the top of its text; Qt draws on the baseline.
        const QFontMetricsF metrics(font, &printer);
        // Coordinates are scaled the same way as the font, so a run at x = 200 lands 945 pixels in
        // at 1200 dpi.
        painter.drawText(QPointF(run.x * scale, run.y * scale + metrics.ascent()),
                         ToQString(session.Doc().Codec(), run.text));
    }
}

bool PrintReportPage(QPrinter& printer, Session& session) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    PaintReportPage(painter, printer, session);
    // The result of end() is returned, so a job that fails while finishing is also reported as not
    // printed.
    return painter.end();
}

} // namespace kvalitor
