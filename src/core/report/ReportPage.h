// The printed score report page: every text of the page with its font and its place, worked out
// here so that a test can read it; the windows only paint the runs on a printer or a PDF.
//
// Positions and font heights are in page units of 0.1 mm from the top left of the printable
// area, so the page looks the same on every printer: the page width W is ten times the printable
// width in millimetres.
#pragma once

#include <string>
#include <vector>

#include "core/shell/Clock.h"

namespace kvalitor {

class ExamDocument;
class Style;

// The font of a run. `height` is a font height as the font record keeps it: negative asks for
// that character height in page units.
struct PageFont {
    std::string faceName;
    int height = 0;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const PageFont&, const PageFont&) = default;
};

enum class RunAlignment { Left, Centred, Right };

// The extent of a text in a font: its width and its line height, in page units.
struct TextExtent {
    int width = 0;
    int height = 0;
};

// Measures texts on the device the page goes to.
class PageMeasure {
public:
    virtual ~PageMeasure() = default;
    // `text` is in the exam's code page.
    virtual TextExtent Measure(const PageFont& font, const std::string& text) const = 0;
};

// One text of the page. `x` is always the left end of the text and `y` its top; `alignment`
// says how `x` was found (from the left margin, centred on the page, or ending at the right
// margin).
struct TextRun {
    int step = 0; // 1 to 12, in drawing order
    std::string text;
    PageFont font;
    RunAlignment alignment = RunAlignment::Left;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

namespace reportpage {
constexpr int LeftMargin = 100;
constexpr int ValueGap = 30; // between a label and its value
constexpr int RightMargin = 200;
constexpr int FooterTop = 1900;
constexpr const char* Footer = "Kvalitorb";
} // namespace reportpage

// W: ten times the printable width in whole millimetres.
int ReportPageWidth(double printableWidthMm);

// The page has texts only for an exam of the newer layout whose result is shown.
bool ReportPageHasContent(const ExamDocument& doc);

// The face the heading and everything after it are written in: the question pane's question
// font, which is `style`'s mistakes font while the mistakes are reviewed.
std::string ReportHeadingFace(const Style& style, const ExamDocument& doc);

// The runs of the page in drawing order, the heading and what follows in `headingFace`; none
// when the page has no content.
std::vector<TextRun> LayoutReportPage(const ExamDocument& doc, const std::string& headingFace,
                                      const LocalDate& date, int pageWidth,
                                      const PageMeasure& measure);

// The name a saved PDF of the page is offered under: the report file's name with ".pdf".
std::string ReportPdfFileName(const ExamDocument& doc);

} // namespace kvalitor
