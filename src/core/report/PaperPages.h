// The pages of exam papers and of their answer key: every text, rule, box and picture with its
// place, worked out here so that tests read them and the PDF writers only paint.
//
// Units are PostScript points on an A4 page, from its top left; a text's y is its baseline.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/model/DibDecoder.h"
#include "core/report/PaperVariants.h"

namespace kvalitor {

class ExamDocument;

namespace paperpage {
constexpr double Width = 595.28;
constexpr double Height = 841.89;
constexpr double Margin = 50;
} // namespace paperpage

struct PaperFont {
    double size = 11;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const PaperFont&, const PaperFont&) = default;
};

struct PaperText {
    std::string text; // UTF-8
    PaperFont font;
    double x = 0;
    double y = 0; // baseline
};

struct PaperRule {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// An empty square for a mark.
struct PaperBox {
    double x = 0, y = 0, size = 0;
};

struct PaperPicture {
    double x = 0, y = 0, width = 0, height = 0;
    std::shared_ptr<const DecodedImage> image;
};

struct PaperPage {
    std::vector<PaperText> texts;
    std::vector<PaperRule> rules;
    std::vector<PaperBox> boxes;
    std::vector<PaperPicture> pictures;
};

// Measures texts with the fonts of the device the pages go to.
class PaperMeasure {
public:
    virtual ~PaperMeasure() = default;
    // The advance width of `text` (UTF-8) in points.
    virtual double TextWidth(const std::string& text, const PaperFont& font) const = 0;
};

// Every variant: its questions (each page headed with the exam's name, the variant's code and
// lines for the candidate's name and group), then its answer sheet, each variant from a new page.
std::vector<PaperPage> LayoutExamPapers(const ExamDocument& doc,
                                        const std::vector<PaperVariant>& variants,
                                        const PaperMeasure& measure);
// The key of every variant: the true letters of each question.
std::vector<PaperPage> LayoutAnswerKeys(const PaperKey& key, const PaperMeasure& measure);

// `text` broken into lines no wider than `width` (at blanks where it can, inside a word where
// the word alone is wider); a line feed always breaks.
std::vector<std::string> WrapText(const std::string& text, double width, const PaperFont& font,
                                  const PaperMeasure& measure);

} // namespace kvalitor
