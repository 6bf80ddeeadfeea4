#include "core/report/Export.h"

#include <utility>

#include "core/report/HtmlExport.h"
#include "core/report/ScoreReport.h"
#include "core/report/TextFile.h"
#include "core/session/Session.h"
#include "core/shell/StatusProgress.h"
#include "core/text/CodePageWords.h"

namespace kvalitor {

namespace {

// Appends the block in place: a large exam's text is then grown once, not copied per question.
void AppendQuestionBlock(std::string& t, const Question& q, int number, const ExportChoice& choice,
                         CodePageWords& words) {
    t += words(MessageId::ExportQuestion, {std::to_string(number)});
    t += "\n\n";
    t += q.GetText();
    t += "\n\n";
    if (choice.includeAnswers) {
        for (int k = 0; k < q.GetAnswerCount(); ++k) {
            const Answer& a = q.answers[static_cast<std::size_t>(k)];
            t += (choice.markTrueAnswers && a.IsTrue()) ? "*" : " ";
            t += std::to_string(k + 1);
            t += ") ";
            t += a.GetText();
            t += "\n";
        }
    }
    t += "\n\n\n";
}

// Room for every block, headings and numbering included (a long translated heading at most
// makes the text grow once more): growing a text of tens of megabytes by doubling copies it
// over and over into fresh pages.
std::size_t ExportTextRoom(const ExamDocument& doc, const ExportChoice& choice) {
    constexpr std::size_t HeadingRoom = 64;
    constexpr std::size_t AnswerRoom = 16;
    std::size_t room = 0;
    for (int i = 0; i < doc.GetQuestionCount(); ++i) {
        const Question& q = *doc.GetQuestion(i);
        room += HeadingRoom + q.GetText().size();
        if (choice.includeAnswers)
            for (const Answer& a : q.answers)
                room += AnswerRoom + a.GetText().size();
    }
    return room;
}

} // namespace

std::string ExportQuestionBlock(const Question& q, int number, const ExportChoice& choice) {
    CodePageWords words{TextCodec()};
    std::string t;
    AppendQuestionBlock(t, q, number, choice, words);
    return t;
}

std::string BuildExportText(const ExamDocument& doc, const ExportChoice& given, Shell* progress) {
    CodePageWords words(doc.Codec());
    return BuildExportText(doc, given, words, progress);
}

namespace {

// The questions the export holds, as [first, last): all of them, the current one, or none.
std::pair<int, int> ExportedQuestions(const ExamDocument& doc, const ExportChoice& choice) {
    if (choice.allQuestions)
        return {0, doc.GetQuestionCount()};
    if (doc.GetQuestion(doc.currentQuestion))
        return {doc.currentQuestion, doc.currentQuestion + 1};
    return {0, 0};
}

// Appends every block of the export to `text` in order, calling `appended` after each; stops at
// the first false from it.
template <class Appended>
bool AppendExportBlocks(const ExamDocument& doc, const ExportChoice& given, CodePageWords& words,
                        Shell* progress, std::string& text, const Appended& appended) {
    ExportChoice choice = given;
    choice.markTrueAnswers = choice.includeAnswers && choice.markTrueAnswers;
    const auto [first, last] = ExportedQuestions(doc, choice);
    for (int i = first; i < last; ++i) {
        AppendQuestionBlock(text, *doc.GetQuestion(i), i + 1, choice, words);
        if (progress)
            StepStatusProgress(*progress);
        if (!appended())
            return false;
    }
    return true;
}

} // namespace

std::string BuildExportText(const ExamDocument& doc, const ExportChoice& given,
                            CodePageWords& words, Shell* progress) {
    std::string text;
    if (given.allQuestions)
        text.reserve(ExportTextRoom(doc, given));
    AppendExportBlocks(doc, given, words, progress, text, [] { return true; });
    return text;
}

bool WriteExportText(Shell& shell, const std::string& path, const ExamDocument& doc,
                     const ExportChoice& choice, CodePageWords& words, Shell* progress) {
    const auto [first, last] = ExportedQuestions(doc, choice);
    if (path.empty() || first == last)
        return false;
    constexpr std::size_t PieceBytes = std::size_t{64} << 10;
    return WriteTextFile(shell, path, [&](const auto& put) {
        std::string piece;
        piece.reserve(2 * PieceBytes);
        const auto flush = [&] {
            const bool ok = put(piece);
            piece.clear();
            return ok;
        };
        const bool whole = AppendExportBlocks(doc, choice, words, progress, piece,
                                              [&] { return piece.size() < PieceBytes || flush(); });
        return whole && (piece.empty() || flush());
    });
}

void ExportExam(Session& session, const std::string& path, int kind) {
    ExamDocument& doc = session.Doc();
    Shell& shell = session.GetShell();
    std::optional<ExportChoice> choice = shell.SelectQuestions();
    if (!choice)
        return;
    BeginStatusProgress(shell, doc.GetQuestionCount(), MessageId::StatusSave);
    shell.BeginWaitCursor();
    if (kind == 1) {
        CodePageWords words(doc.Codec());
        if (WriteExportText(shell, path, doc, *choice, words, &shell))
            ToldAboutReplacedLetters(shell, words);
    } else if (kind == 2) {
        // The page is UTF-8 whatever the exam's code page, so no letter is lost on the way.
        WriteTextFile(shell, path, BuildExportHtml(doc, *choice, &shell), true);
    }
    EndStatusProgress(shell, ModeWord(doc.mode));
    shell.EndWaitCursor();
}

} // namespace kvalitor
