/*
 * Tests the HTML form of the exam export. BuildExportHtml turns the document's questions into one
 * UTF-8 page: a section for each question, a list item for each answer, and true answers marked by
 * a class, all following the same ExportChoice as the text export. Each test starts from a fresh
 * ProgramRun and adds questions with AddQuestion. It then checks the page by counting or finding
 * fixed pieces of markup rather than comparing it whole. The tests cover codec conversion and
 * escaping, pictures embedded as bitmap data URLs, and ExportExam with kind 2 writing the page to
 * disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/exam/AttemptFixture.h"
#include "core/model/Dib.h"
#include "core/model/TestDibs.h"
#include "core/report/Export.h"
#include "core/report/HtmlExport.h"
#include "core/text/TextCodec.h"

using namespace kvalitor;
using namespace kvalitor::testing;

namespace {

// Counts non-overlapping hits: after each one the search resumes past the whole piece, so "aa"
// counts once in "aaa". No hit gives 0.
std::size_t Count(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos;
         at = text.find(piece, at + piece.size()))
        ++n;
    return n;
}

TEST(HtmlExport, PageFollowsTheChoices) {
    struct Case {
        ExportChoice choice;
        int current;
        int sections;
        int answerItems;
        int marked;
        bool severalNote;
    };
    // Numbers for two questions of 2 and 3 answers: 5 items in all; 3 marked (one true in Q1, two
    // in Q2). The "several" note appears only while Q2, which has several true answers, is on the
    // page with its answers.
    const Case cases[] = {
        {{true, true, false}, -1, 2, 5, 0, true},  // every question, answers, none marked
        {{true, true, true}, -1, 2, 5, 3, true},   // true answers marked
        {{true, false, true}, -1, 2, 0, 0, false}, // no answers: the mark counts for nothing
        {{false, true, true}, 0, 1, 2, 1, false},  // the current (single-answer) question
    };
    for (const Case& c : cases) {
        ProgramRun s;
        AddQuestion(*s.doc, "Q1", {1, 0});
        AddQuestion(*s.doc, "Q2", {0, 1, 1}).SetSingleAnswer(0);
        s.doc->currentQuestion = c.current;
        const std::string html = BuildExportHtml(*s.doc, c.choice);
        EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
        EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
        EXPECT_NE(html.find("@media print"), std::string::npos);
        EXPECT_EQ(Count(html, "<section class=\"question\">"), std::size_t(c.sections));
        // "<li" matches every answer item whatever its class, so this counts shown answers and the
        // next line counts only the marked ones.
        EXPECT_EQ(Count(html, "<li"), std::size_t(c.answerItems));
        EXPECT_EQ(Count(html, "<li class=\"true\">"), std::size_t(c.marked));
        EXPECT_EQ(html.find("Several answers may be true") != std::string::npos, c.severalNote);
        // Only the single-question case checks that the other question's text stays out of the
        // page.
        if (c.current == 0) {
            EXPECT_EQ(html.find("Q2"), std::string::npos);
        }
    }
    // No question current, or none at all: nothing to write.
    ProgramRun s;
    // A fresh ProgramRun has no questions, so even the default choice yields an empty string.
    EXPECT_EQ(BuildExportHtml(*s.doc, ExportChoice{}), "");
    AddQuestion(*s.doc, "Q1", {1, 0});
    s.doc->currentQuestion = -1;
    EXPECT_EQ(BuildExportHtml(*s.doc, ExportChoice{false, true, false}), "");
}

TEST(HtmlExport, TextsAreUtf8AndEscaped) {
    ProgramRun s;
    // The codec is set before the question is added, so the bytes below are taken as Windows-1251
    // and must come out as UTF-8.
    s.doc->SetCodec(TextCodec("CP1251"));
    // "Вопрос" and "Да" in Windows-1251.
    AddQuestion(*s.doc, "\xC2\xEE\xEF\xF0\xEE\xF1 <b>&amp;</b>\nline two", {1, 0});
    s.doc->GetQuestion(0)->SetAnswerText("\xC4\xE0 \"<script>alert(1)</script>\"", 0);
    s.doc->SetExamName("<i>Exam</i>");
    const std::string html = BuildExportHtml(*s.doc, ExportChoice{true, true, true});
    // The source's literal "&amp;" is escaped again to "&amp;amp;", tags become entities and the
    // newline becomes <br>.
    EXPECT_NE(html.find("Вопрос &lt;b&gt;&amp;amp;&lt;/b&gt;<br>line two"), std::string::npos);
    EXPECT_NE(html.find("<li class=\"true\">Да &quot;&lt;script&gt;alert(1)&lt;/script&gt;&quot;"),
              std::string::npos);
    EXPECT_NE(html.find("<title>&lt;i&gt;Exam&lt;/i&gt;</title>"), std::string::npos);
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    // 0xC2 is the first byte of the Windows-1251 question text, so finding it would mean that text
    // was copied without conversion.
    EXPECT_EQ(html.find('\xC2'), std::string::npos); // no Windows-1251 byte left
}

TEST(HtmlExport, PictureIsEmbeddedAsABitmapFile) {
    ProgramRun s;
    // Rgb2x2 is a whole 2 x 2 bitmap; the seven bytes "damaged" are too short even for a 12-byte
    // header.
    AddQuestion(*s.doc, "Q1", {1, 0}).picture.TakeDib(testdibs::Rgb2x2());
    AddQuestion(*s.doc, "Q2", {1, 0}).picture.TakeDib(std::string("damaged"));
    const std::string html = BuildExportHtml(*s.doc, ExportChoice{});
    // The damaged picture is left out rather than written as a broken image.
    EXPECT_EQ(Count(html, "<img "), 1u);
    const std::string url = PictureDataUrl(testdibs::Rgb2x2());
    // The URL must wrap a full bitmap file, not the bare DIB, so its base64 data starts with the
    // encoding of the file header's first two bytes.
    ASSERT_EQ(url.rfind("data:image/bmp;base64,Qk", 0), 0u); // "BM"
    EXPECT_NE(html.find("src=\"" + url + "\""), std::string::npos);
}

TEST(HtmlExport, HtmlKindWritesThePage) {
    ProgramRun s;
    AddQuestion(*s.doc, "Q1", {1, 0});
    AddQuestion(*s.doc, "Q2", {0, 1});
    const std::string path = s.dir / "exam.html";
    s.shell.questionChoices.push_back(ExportChoice{true, false, false});
    // Kind 2 selects HTML. The choice {true, false, false} means every question without answers,
    // so Q2 must appear and no answer text may.
    ExportExam(*s.session, path, 2);
    const std::string written = ReadBytes(path);
    EXPECT_NE(written.find("Q2"), std::string::npos);
    EXPECT_EQ(written.find("answer 1"), std::string::npos);
    EXPECT_TRUE(s.shell.messages.empty());
}

} // namespace
