#include "core/report/ReportPage.h"

#include <cmath>

#include "core/exam/Evaluation.h"
#include "core/exam/PaneRules.h"
#include "core/model/ExamDocument.h"
#include "core/report/ScoreReport.h"
#include "core/style/FontRecord.h"
#include "core/style/Style.h"
#include "core/text/CodePageWords.h"

namespace kvalitor {

using namespace reportpage;

int ReportPageWidth(double printableWidthMm) {
    // The width a printer reports in whole millimetres.
    return printableWidthMm > 0 ? 10 * static_cast<int>(std::floor(printableWidthMm)) : 0;
}

bool ReportPageHasContent(const ExamDocument& doc) {
    return doc.Layout() == FileLayout::New && doc.resultState == ResultState::Ended;
}

std::string ReportHeadingFace(const Style& style, const ExamDocument& doc) {
    const bool review = PaneViewFor(doc.mode, doc.resultState) == PaneView::Review;
    const std::string face = (review ? style.mistakesFont : style.questionFont).GetFaceName();
    // A record without a face name would leave the choice to the font matcher.
    return face.empty() ? FontRecord::DefaultFaceName : face;
}

namespace {

// A label is followed by a colon and two blanks; the parts of one line by five blanks.
constexpr const char* Separator = ":  ";
constexpr const char* FiveBlanks = "     ";

std::string Labelled(const std::string& label, const std::string& value) {
    return label + Separator + value;
}

class PageWriter {
public:
    PageWriter(const PageMeasure& measure, int pageWidth) : measure(measure), width(pageWidth) {}

    // Measures `text` in `font`; the caller places it.
    TextRun Run(int step, std::string text, const PageFont& font) const {
        TextRun run;
        run.step = step;
        run.text = std::move(text);
        run.font = font;
        const TextExtent e = measure.Measure(font, run.text);
        run.width = e.width;
        run.height = e.height;
        return run;
    }
    // Both give the left end: a centred text's middle is the page's middle, a right-aligned
    // text ends at the right margin.
    int Centred(const TextRun& run) const { return (width - run.width) / 2; }
    int RightAligned(const TextRun& run) const { return width - run.width - RightMargin; }

    std::vector<TextRun> runs;
    int y = 0; // the running top

    void Add(TextRun run, RunAlignment alignment, int x, int top) {
        run.alignment = alignment;
        run.x = x;
        run.y = top;
        runs.push_back(std::move(run));
    }

private:
    const PageMeasure& measure;
    int width;
};

} // namespace

std::vector<TextRun> LayoutReportPage(const ExamDocument& doc, const std::string& headingFace,
                                      const LocalDate& date, int pageWidth,
                                      const PageMeasure& measure) {
    if (!ReportPageHasContent(doc))
        return {};
    PageWriter page(measure, pageWidth);
    // The runs are exam text: the labels are worded into the exam's code page.
    CodePageWords words(doc.Codec());

    // Steps 1 to 3: the owner, small and italic in the font record's default face.
    const PageFont owner{FontRecord::DefaultFaceName, -30, false, true};
    const std::string ownerLines[] = {
        Labelled(words(MessageId::ReportOrganization), doc.organization),
        Labelled(words(MessageId::ReportAddress), doc.address),
        Labelled(words(MessageId::ReportPhone), doc.ownerPhone) + FiveBlanks +
            Labelled(words(MessageId::ReportEmail), doc.email),
    };
    int step = 1;
    for (const std::string& text : ownerLines) {
        TextRun run = page.Run(step++, text, owner);
        page.y += run.height + 5;
        page.Add(std::move(run), RunAlignment::Left, LeftMargin, page.y);
    }

    // Step 4: the heading, in the question font's face, which stays from here on.
    const std::string& face = headingFace;
    {
        TextRun run = page.Run(4, words(MessageId::ReportHeading), PageFont{face, -60, true, true});
        page.y += run.height + 80;
        const int x = page.Centred(run);
        const int height = run.height;
        page.Add(std::move(run), RunAlignment::Centred, x, page.y);
        page.y += height;
    }

    // Steps 5 to 9: a bold label and its italic value beside it; gaps are the label's.
    const PageFont label{face, -40, true, false};
    const PageFont value{face, -40, false, true};
    struct Field {
        MessageId label;
        std::string value;
        int gap;
    };
    step = 5;
    const Field fields[] = {
        {MessageId::ReportCandidate, doc.firstName + "  " + doc.lastName, 150},
        {MessageId::ReportGroup, doc.group, 20},
        {MessageId::ReportPhone, doc.phone, 20},
        {MessageId::ReportExam, doc.examName, 80},
        {MessageId::ReportDate, FormatReportDate(date), 20},
    };
    for (const Field& f : fields) {
        TextRun labelRun = page.Run(step, words(f.label) + Separator, label);
        page.y += labelRun.height + f.gap;
        const int valueX = labelRun.width + LeftMargin + ValueGap;
        page.Add(std::move(labelRun), RunAlignment::Left, LeftMargin, page.y);
        page.Add(page.Run(step, f.value, value), RunAlignment::Left, valueX, page.y);
        ++step;
    }

    // Step 10: the score line.
    const PageFont bold{face, -40, true, false};
    {
        const std::string text =
            Labelled(words(MessageId::ReportRequiredScore), std::to_string(PassMark(doc)) + "%") +
            FiveBlanks +
            Labelled(words(MessageId::ReportAnswered), std::to_string(doc.lastScore) + "%") +
            FiveBlanks + Labelled(words(MessageId::ReportGrade), GradeText(doc));
        TextRun run = page.Run(10, text, bold);
        page.y += run.height + 80;
        page.Add(std::move(run), RunAlignment::Left, LeftMargin, page.y);
    }

    // Step 11: the examiner, ending at the right margin.
    {
        TextRun run = page.Run(11, Labelled(words(MessageId::ReportExaminer), doc.examiner), bold);
        page.y += run.height + 300;
        const int x = page.RightAligned(run);
        page.Add(std::move(run), RunAlignment::Right, x, page.y);
    }

    // Step 12: the program's name at a fixed height.
    {
        TextRun run = page.Run(12, Footer, PageFont{face, -30, false, true});
        const int x = page.Centred(run);
        page.Add(std::move(run), RunAlignment::Centred, x, FooterTop);
    }
    return std::move(page.runs);
}

std::string ReportPdfFileName(const ExamDocument& doc) {
    std::string name = ReportFileName(doc);
    const std::string txt = ".txt";
    if (name.size() >= txt.size() && name.compare(name.size() - txt.size(), txt.size(), txt) == 0)
        name.resize(name.size() - txt.size());
    return name + ".pdf";
}

} // namespace kvalitor
