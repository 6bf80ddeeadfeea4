// kvalitor-cli export: the exam as numbered question blocks in a text file, or as a web page
// when the output's name ends in ".html".
#include <cctype>
#include <cstdlib>
#include <ostream>

#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "core/report/Export.h"
#include "core/report/HtmlExport.h"
#include "core/report/TextFile.h"
#include "core/text/CodePageWords.h"

namespace kvalitor::cli {

namespace {

const char* const Usage =
    "usage: kvalitor-cli export FILE.exm OUT.txt|OUT.html [--current N] [--no-answers] "
    "[--mark-true]\n";

// The test ignores case, so "OUT.HTML" counts while ".htm" does not; a name shorter than five
// characters cannot end in ".html".
bool IsHtmlName(const std::string& path) {
    if (path.size() < 5)
        return false;
    std::string end = path.substr(path.size() - 5);
    for (char& c : end)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".html";
}

} // namespace

int RunExport(const std::vector<std::string>& args, CliIo& io) {
    std::vector<std::string> files;
    ExportChoice choice;
    long current = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A --current that is the last word fails the i + 1 test and ends in the usage branch.
        if (a == "--current" && i + 1 < args.size()) {
            const std::string& n = args[++i];
            char* end = nullptr;
            current = std::strtol(n.c_str(), &end, 10);
            // The end check refuses "3x"; "0" and negative numbers fail the test against 1.
            if (n.empty() || *end != '\0' || current < 1) {
                io.err << "kvalitor-cli export: --current needs a question number from 1\n";
                return 2;
            }
            choice.allQuestions = false;
        } else if (a == "--no-answers") {
            choice.includeAnswers = false;
        } else if (a == "--mark-true") {
            choice.markTrueAnswers = true;
        } else if (a.rfind("--", 0) != 0 && files.size() < 2) {
            files.push_back(a);
        } else {
            io.err << Usage;
            return 2;
        }
    }
    if (files.size() != 2) {
        io.err << Usage;
        return 2;
    }

    CliSession session;
    if (!session.Open(files[0], io.err))
        return 1;
    ExamDocument& doc = session.doc;
    if (!choice.allQuestions) {
        // Only the upper bound is left to check here. With 5 questions, --current 6 exits with 2,
        // while --current 5 sets currentQuestion to 4, because the document counts from 0.
        if (current > doc.GetQuestionCount()) {
            io.err << "kvalitor-cli export: the exam has " << doc.GetQuestionCount()
                   << " questions\n";
            return 2;
        }
        doc.currentQuestion = static_cast<int>(current - 1);
    }
    // The text file is written a few questions at a time; the page is made whole.
    const bool html = IsHtmlName(files[1]);
    const std::string page = html ? BuildExportHtml(doc, choice) : std::string();
    // For a page, an empty result means there is nothing to write; for a text file, having no
    // questions does.
    if (html ? page.empty() : doc.GetQuestionCount() == 0) {
        io.err << "kvalitor-cli export: the exam has no questions; nothing written\n";
        return 1;
    }
    CodePageWords words(doc.Codec());
    const bool written = html ? WriteTextFile(session.shell, files[1], page, true)
                              : WriteExportText(session.shell, files[1], doc, choice, words);
    if (!written) {
        io.err << "kvalitor-cli export: " << files[1] << ": ";
        session.FlushMessages(io.err);
        return 1;
    }
    return 0;
}

} // namespace kvalitor::cli
