// kvalitor-cli score: evaluates a working copy, with the clicks its journal still holds, as the
// end of an attempt would, changing nothing.
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "core/exam/AttemptJournal.h"
#include "core/exam/Evaluation.h"
#include "core/report/ScoreReport.h"

namespace kvalitor::cli {

int RunScore(const std::vector<std::string>& args, CliIo& io) {
    std::string exam, style;
    std::optional<LocalDate> date;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if ((a == "--style" || a == "--date") && i + 1 < args.size()) {
            const std::string& value = args[++i];
            if (a == "--style") {
                style = value;
            } else if (!(date = ParseDate(value))) {
                io.err << "kvalitor-cli score: the date must be D/M/YYYY: " << value << "\n";
                return 2;
            }
        } else if (a.rfind("--", 0) != 0 && exam.empty()) {
            exam = a;
        } else {
            io.err << "usage: kvalitor-cli score FILE.exm [--style FILE.stl] [--date D/M/YYYY]\n";
            return 2;
        }
    }
    if (exam.empty()) {
        io.err << "usage: kvalitor-cli score FILE.exm [--style FILE.stl] [--date D/M/YYYY]\n";
        return 2;
    }

    CliSession session;
    session.clock.date = date;
    if (!session.Open(exam, io.err) || (!style.empty() && !session.LoadStyle(style, io.err)))
        return 1;
    ExamDocument& doc = session.doc;
    // A working copy's last clicks may still be in its journal only.
    ReplayJournal(doc, exam);
    const AttemptEvaluation e = EvaluateAttempt(doc, session.core.GetStyle());
    // The report speaks of this score; the file itself is not touched.
    doc.lastScore = e.score;
    const TextCodec& codec = doc.Codec();

    nlohmann::ordered_json out;
    out["score"] = e.score;
    out["passMark"] = e.passMark;
    out["grade"] = codec.ToUtf8(e.grade);
    out["resultText"] = codec.ToUtf8(e.resultText);
    out["report"] = codec.ToUtf8(BuildReportText(doc, session.clock.Today()));
    nlohmann::ordered_json mistakes = nlohmann::ordered_json::array();
    for (int i : e.mistakes)
        mistakes.push_back(i + 1);
    out["mistakes"] = mistakes;
    io.out << out.dump(2) << "\n";
    return 0;
}

} // namespace kvalitor::cli
