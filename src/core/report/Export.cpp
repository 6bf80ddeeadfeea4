#include "core/report/Export.h"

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

std::string BuildExportText(const ExamDocument& doc, const ExportChoice& given,
                            CodePageWords& words, Shell* progress) {
    ExportChoice choice = given;
    choice.markTrueAnswers = choice.includeAnswers && choice.markTrueAnswers;
    std::string text;
    if (choice.allQuestions) {
        text.reserve(ExportTextRoom(doc, choice));
        for (int i = 0; i < doc.GetQuestionCount(); ++i) {
            AppendQuestionBlock(text, *doc.GetQuestion(i), i + 1, choice, words);
            if (progress)
                StepStatusProgress(*progress);
        }
    } else if (const Question* q = doc.GetQuestion(doc.currentQuestion)) {
        AppendQuestionBlock(text, *q, doc.currentQuestion + 1, choice, words);
        if (progress)
            StepStatusProgress(*progress);
    }
    return text;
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
        if (WriteTextFile(shell, path, BuildExportText(doc, *choice, words, &shell), true))
            ToldAboutReplacedLetters(shell, words);
    } else if (kind == 2) {
        // The page is UTF-8 whatever the exam's code page, so no letter is lost on the way.
        WriteTextFile(shell, path, BuildExportHtml(doc, *choice, &shell), true);
    }
    EndStatusProgress(shell, ModeWord(doc.mode));
    shell.EndWaitCursor();
}

} // namespace kvalitor
