/*
 * Lays out printable exam papers and answer keys as pages of positioned texts, rules, boxes and
 * pictures, measuring text through a PaperMeasure, with y growing downwards and texts placed by
 * baseline. For each variant, LayoutExamPapers creates a PageWriter whose new pages carry the
 * variant header. Each question is built as a Block with coordinates relative to its own top and
 * then placed at the writer's y. A tick-box answer sheet follows on a page of its own.
 * LayoutAnswerKeys uses its own header and fills four columns of true letters per variant.
 * WrapText breaks text at spaces and cuts overlong words between UTF-8 sequences.
 */
#include "core/report/PaperPages.h"

#include <algorithm>
#include <functional>

#include "core/model/ExamDocument.h"
#include "core/text/Messages.h"
#include "core/text/Utf8.h"

namespace kvalitor {

namespace {

using namespace paperpage;

// Content lies between Margin and Right across the page and between Margin and Bottom down it.
constexpr double Right = Width - Margin;
constexpr double Bottom = Height - Margin;
constexpr double TextWidthAll = Right - Margin;
constexpr double NumberIndent = 24; // the question's text after its number
constexpr double AnswerIndent = 24; // an answer's text after its letter
constexpr double PictureMaxHeight = 220;
constexpr double PointsPerPixel = 0.75; // a picture's pixel as on a 96 dpi screen

const PaperFont HeadFont{13, true, false};
const PaperFont LabelFont{11, false, false};
const PaperFont BodyFont{11, false, false};
const PaperFont NumberFont{11, true, false};
const PaperFont NoteFont{10, false, true};
const PaperFont TitleFont{14, true, false};

// A line advances 1.35 times the font size: 14.85 points for the 11-point body font.
double LineHeight(const PaperFont& font) {
    return font.size * 1.35;
}

// Pages being filled, from the top of each; a new page starts with `header`.
class PageWriter {
public:
    // The header callback draws a new page's heading and returns where its content begins; without
    // one, content starts at Margin.
    PageWriter(std::vector<PaperPage>& pages, std::function<double(PaperPage&)> header)
        : pages(pages), header(std::move(header)) {}

    void NewPage() {
        pages.emplace_back();
        y = header ? header(pages.back()) : Margin;
        fresh = true;
    }
    PaperPage& Page() { return pages.back(); }
    // Room for `height` more below y, starting a new page when there is none (unless the
    // page is still empty, where nothing would gain from a new one).
    void Need(double height) {
        if (pages.empty() || (y + height > Bottom && !fresh))
            NewPage();
        // After the first Need a page counts as used, so the next overflowing request opens a new
        // page, while a too-tall request on a still-fresh page stays on it.
        fresh = false;
    }
    double y = Margin;

private:
    std::vector<PaperPage>& pages;
    std::function<double(PaperPage&)> header;
    bool fresh = true;
};

void Text(PaperPage& page, std::string text, const PaperFont& font, double x, double baseline) {
    page.texts.push_back({std::move(text), font, x, baseline});
}

// The heading every page of a variant carries; returns where the page's content starts.
double VariantHeader(PaperPage& page, const std::string& examName, const std::string& code,
                     const PaperMeasure& measure) {
    double y = Margin + HeadFont.size;
    const std::string variant = WordLocal(MessageId::PaperVariant, {code});
    const double variantWidth = measure.TextWidth(variant, HeadFont);
    Text(page, variant, HeadFont, Right - variantWidth, y);
    // The exam's name takes what the variant leaves, on as many lines as it needs.
    const auto nameLines = WrapText(examName, TextWidthAll - variantWidth - 20, HeadFont, measure);
    for (std::size_t i = 0; i < nameLines.size(); ++i) {
        Text(page, nameLines[i], HeadFont, Margin, y);
        // y moves between name lines but not after the last, because the 28 below spaces the label
        // row from the last baseline.
        if (i + 1 < nameLines.size())
            y += LineHeight(HeadFont);
    }
    y += 28;
    // Lines to write the name and group on.
    const std::string name = WordLocal(MessageId::PaperName) + ":";
    const std::string group = WordLocal(MessageId::ReportGroup) + ":";
    const double nameWidth = measure.TextWidth(name, LabelFont);
    const double groupWidth = measure.TextWidth(group, LabelFont);
    const double groupX = Margin + TextWidthAll * 0.65;
    Text(page, name, LabelFont, Margin, y);
    // Each writing rule sits 2 points below its label, from 6 points past the label to 16 points
    // before the group column (at 65% of the text width), or to the right margin.
    page.rules.push_back({Margin + nameWidth + 6, y + 2, groupX - 16, y + 2});
    Text(page, group, LabelFont, groupX, y);
    page.rules.push_back({groupX + groupWidth + 6, y + 2, Right, y + 2});
    // A full-width rule 12 points below the labels closes the header, and content begins 20 points
    // under it.
    y += 12;
    page.rules.push_back({Margin, y, Right, y});
    return y + 20;
}

// A block placed as one piece: its texts and pictures with y relative to its top.
struct Block {
    // items serves only as a container here: its y values stay offsets from the block top until
    // Place shifts them onto a page.
    PaperPage items;
    double height = 0;
};

void AddLines(Block& block, const std::string& text, const PaperFont& font, double x, double width,
              const PaperMeasure& measure) {
    for (const std::string& line : WrapText(text, width, font, measure)) {
        block.items.texts.push_back({line, font, x, block.height + font.size});
        block.height += LineHeight(font);
    }
}

Block QuestionBlock(const ExamDocument& doc, const PaperQuestion& pq, int number,
                    const PaperMeasure& measure) {
    const TextCodec& codec = doc.Codec();
    const Question& q = *doc.GetQuestion(pq.source);
    Block b;
    // The number's baseline matches the first text line's, since both fonts are 11 points.
    b.items.texts.push_back({std::to_string(number) + ".", NumberFont, Margin, NumberFont.size});
    AddLines(b, codec.ToUtf8(q.GetText()), BodyFont, Margin + NumberIndent,
             TextWidthAll - NumberIndent, measure);
    // Pictures with a zero dimension are skipped, which also keeps the scale's divisions defined.
    if (auto image = q.GetPictureBitmap(); image && image->width > 0 && image->height > 0) {
        double w = image->width * PointsPerPixel;
        double h = image->height * PointsPerPixel;
        // Scale never enlarges and keeps the picture inside the column and 220 points tall. For
        // example, 200×400 pixels gives 150×300 points, and with a column wider than 110 points
        // the scale is 220/300, giving 110×220.
        const double scale =
            std::min({1.0, (TextWidthAll - NumberIndent) / w, PictureMaxHeight / h});
        w *= scale;
        h *= scale;
        b.height += 4;
        b.items.pictures.push_back({Margin + NumberIndent, b.height, w, h,
                                    std::make_shared<const DecodedImage>(std::move(*image))});
        b.height += h + 4;
    }
    if (!q.IsSingleAnswer())
        AddLines(b, WordLocal(MessageId::PaperSeveralTrue), NoteFont, Margin + NumberIndent,
                 TextWidthAll - NumberIndent, measure);
    b.height += 2;
    // Answers follow the variant's order, whose entries index q.answers; each answer's label comes
    // from its position k, not from its original index.
    for (std::size_t k = 0; k < pq.answerOrder.size(); ++k) {
        const Answer& a = q.answers[static_cast<std::size_t>(pq.answerOrder[k])];
        b.items.texts.push_back({AnswerLetter(static_cast<int>(k)) + ")", BodyFont,
                                 Margin + NumberIndent, b.height + BodyFont.size});
        AddLines(b, codec.ToUtf8(a.GetText()), BodyFont, Margin + NumberIndent + AnswerIndent,
                 TextWidthAll - NumberIndent - AnswerIndent, measure);
    }
    b.height += 12;
    return b;
}

// Places the block at the writer's y: whole when it fits a page, item by item otherwise.
void Place(PageWriter& writer, const Block& block) {
    // A block taller than the page span less 100 points is split over pages instead of being moved
    // whole.
    const double longest = Bottom - Margin - 100;
    if (block.height <= longest) {
        writer.Need(block.height);
        const double top = writer.y;
        for (const PaperText& t : block.items.texts)
            writer.Page().texts.push_back({t.text, t.font, t.x, t.y + top});
        for (const PaperPicture& p : block.items.pictures)
            writer.Page().pictures.push_back({p.x, p.y + top, p.width, p.height, p.image});
        writer.y = top + block.height;
        return;
    }
    // Taller than a page: its lines go on over as many pages as they need.
    writer.Need(0);
    double shift = writer.y; // block y -> page y for the items on the current page
    for (const PaperText& t : block.items.texts) {
        if (t.y + shift > Bottom) {
            writer.NewPage();
            // On a new page, the line's top (baseline minus font size) lands at the content start.
            // For example, with content at 120 and an 11-point line at block y 611, shift is 120 −
            // 600 = −480, so the baseline goes to 131.
            shift = writer.y - (t.y - t.font.size);
        }
        writer.Page().texts.push_back({t.text, t.font, t.x, t.y + shift});
    }
    for (const PaperPicture& p : block.items.pictures)
        writer.Page().pictures.push_back({p.x, p.y + shift, p.width, p.height, p.image});
    // The writer resumes 12 points below the last placed baseline; a block without texts leaves y
    // unchanged.
    writer.y = block.items.texts.empty() ? writer.y : writer.Page().texts.back().y + 12;
}

void AnswerSheet(PageWriter& writer, const ExamDocument& doc, const PaperVariant& v,
                 const PaperMeasure& measure) {
    constexpr double BoxSize = 11;
    constexpr double Column = 22;
    constexpr double RowHeight = 19;
    constexpr double FirstColumn = Margin + 40;
    // letters starts at 1 and takes the largest answer count of the variant, which sets how many
    // column heads are drawn.
    std::size_t letters = 1;
    for (const PaperQuestion& q : v.questions)
        letters = std::max(letters, q.answerOrder.size());
    // Each letter is centred over its box column by half the difference between box width and
    // letter width.
    const auto ColumnHeads = [&](double baseline) {
        for (std::size_t k = 0; k < letters; ++k) {
            const std::string letter = AnswerLetter(static_cast<int>(k));
            Text(writer.Page(), letter, NumberFont,
                 FirstColumn + Column * static_cast<double>(k) +
                     (BoxSize - measure.TextWidth(letter, NumberFont)) / 2,
                 baseline);
        }
    };
    // The sheet always starts a new page, which carries the variant header.
    writer.NewPage();
    Text(writer.Page(), WordLocal(MessageId::PaperAnswerSheet), TitleFont, Margin,
         writer.y + TitleFont.size);
    writer.y += LineHeight(TitleFont) + 4;
    Text(writer.Page(), WordLocal(MessageId::PaperSheetHint), NoteFont, Margin,
         writer.y + NoteFont.size);
    writer.y += LineHeight(NoteFont) + 10;
    ColumnHeads(writer.y + NumberFont.size);
    writer.y += RowHeight;
    (void)doc;
    for (std::size_t i = 0; i < v.questions.size(); ++i) {
        // When a row would cross Bottom, the column heads are repeated at the top of the new page.
        if (writer.y + RowHeight > Bottom) {
            writer.NewPage();
            ColumnHeads(writer.y + NumberFont.size);
            writer.y += RowHeight;
        }
        const std::string number = std::to_string(i + 1);
        // The number is right-aligned 14 points left of the first box, with its baseline 1 point
        // above the box's bottom edge.
        Text(writer.Page(), number, NumberFont,
             FirstColumn - 14 - measure.TextWidth(number, NumberFont), writer.y + BoxSize - 1);
        // Each row gets as many boxes as that question has answers.
        for (std::size_t k = 0; k < v.questions[i].answerOrder.size(); ++k)
            writer.Page().boxes.push_back(
                {FirstColumn + Column * static_cast<double>(k), writer.y, BoxSize});
        writer.y += RowHeight;
    }
}

} // namespace

std::vector<std::string> WrapText(const std::string& text, double width, const PaperFont& font,
                                  const PaperMeasure& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // <= makes empty text, or text ending in a newline, still yield a final empty line: "a\n"
    // gives "a" and "".
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string paragraph = text.substr(start, end - start);
        // A CR before the newline is dropped, so CRLF text wraps like LF text.
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.pop_back();
        std::string line;
        std::size_t at = 0;
        while (at < paragraph.size()) {
            const std::size_t blank = paragraph.find(' ', at);
            const std::string word =
                paragraph.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
            at = blank == std::string::npos ? paragraph.size() : blank + 1;
            // Consecutive spaces give empty words, each of which adds a space to the line while it
            // fits.
            const std::string tried = line.empty() ? word : line + " " + word;
            if (measure.TextWidth(tried, font) <= width) {
                line = tried;
                continue;
            }
            if (!line.empty())
                lines.push_back(line);
            line.clear();
            // A word wider than the line is cut between its letters.
            std::string piece;
            // A piece grows one UTF-8 sequence at a time, clamped to the word's end, so a letter
            // is never split; a piece keeps at least one sequence even when that alone is too
            // wide.
            for (std::size_t i = 0; i < word.size();) {
                const std::size_t n = std::min(
                    Utf8SequenceLength(static_cast<unsigned char>(word[i])), word.size() - i);
                const std::string next = piece + word.substr(i, n);
                if (!piece.empty() && measure.TextWidth(next, font) > width) {
                    lines.push_back(piece);
                    piece = word.substr(i, n);
                } else {
                    piece = next;
                }
                i += n;
            }
            // The last piece stays open as the current line, so the following words may join it.
            line = piece;
        }
        // Each paragraph contributes at least one line, an empty one when the paragraph is empty.
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::vector<PaperPage> LayoutExamPapers(const ExamDocument& doc,
                                        const std::vector<PaperVariant>& variants,
                                        const PaperMeasure& measure) {
    std::vector<PaperPage> pages;
    const std::string examName = doc.Codec().ToUtf8(doc.ExamName());
    for (const PaperVariant& v : variants) {
        // The writer and its header lambda live only for this variant, so every page of a variant
        // carries that variant's code.
        PageWriter writer(
            pages, [&](PaperPage& page) { return VariantHeader(page, examName, v.code, measure); });
        writer.NewPage();
        for (std::size_t i = 0; i < v.questions.size(); ++i)
            Place(writer, QuestionBlock(doc, v.questions[i], static_cast<int>(i) + 1, measure));
        AnswerSheet(writer, doc, v, measure);
    }
    return pages;
}

std::vector<PaperPage> LayoutAnswerKeys(const PaperKey& key, const PaperMeasure& measure) {
    std::vector<PaperPage> pages;
    // Rows are the question count divided by four, rounded up. With 10 questions there are 3 rows:
    // the columns hold 1–3, 4–6 and 7–9, and question 10 sits alone in the fourth.
    constexpr int Columns = 4;
    constexpr double ColumnWidth = TextWidthAll / Columns;
    PageWriter writer(pages, [&](PaperPage& page) {
        double y = Margin + TitleFont.size;
        Text(page, WordLocal(MessageId::PaperAnswerKey), TitleFont, Margin, y);
        for (const std::string& line :
             WrapText(key.examName, TextWidthAll - 150, HeadFont, measure)) {
            // The exam name starts 150 points right of the title and wraps in the remaining width;
            // y advances per line, so the rule falls below the last one.
            Text(page, line, HeadFont, Margin + 150, y);
            y += LineHeight(HeadFont);
        }
        page.rules.push_back({Margin, y, Right, y});
        return y + 16;
    });
    writer.NewPage();
    for (const PaperKeyVariant& v : key.variants) {
        // Asking for the heading plus two body lines keeps a variant heading from ending a page
        // alone.
        writer.Need(LineHeight(HeadFont) + LineHeight(BodyFont) * 2);
        Text(writer.Page(), WordLocal(MessageId::PaperVariant, {v.code}), HeadFont, Margin,
             writer.y + HeadFont.size);
        writer.y += LineHeight(HeadFont) + 4;
        const std::size_t rows = (v.questions.size() + Columns - 1) / Columns;
        // Column by column, so that the numbers run downwards as on the answer sheet.
        for (std::size_t r = 0; r < rows; ++r) {
            writer.Need(LineHeight(BodyFont));
            for (std::size_t c = 0; c < Columns; ++c) {
                const std::size_t i = c * rows + r;
                // break suffices because later columns in the same row have even higher indices.
                if (i >= v.questions.size())
                    break;
                const double x = Margin + ColumnWidth * static_cast<double>(c);
                const std::string number = std::to_string(i + 1) + ".";
                Text(writer.Page(), number, NumberFont, x, writer.y + BodyFont.size);
                Text(writer.Page(), TrueLetters(v.questions[i]), BodyFont, x + 30,
                     writer.y + BodyFont.size);
            }
            writer.y += LineHeight(BodyFont);
        }
        writer.y += 14;
    }
    return pages;
}

} // namespace kvalitor
