// kvalitor-cli score: evaluates a working copy, with the clicks its journal still holds, as the
// end of an attempt would, changing nothing; with --record, also writes the attempt's record
// into a results folder.
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "core/exam/AttemptJournal.h"
#include "core/exam/AttemptStamp.h"
#include "core/exam/Evaluation.h"
#include "core/format/FileIo.h"
#include "core/model/QuestionKey.h"
#include "core/report/ScoreReport.h"
#include "core/results/AttemptRecord.h"
#include "core/results/ResultsFolder.h"

namespace kvalitor::cli {

namespace {

const char* const Usage = "usage: kvalitor-cli score FILE.exm [--style FILE.stl] [--date D/M/YYYY] "
                          "[--record DIR [--exam ORIGINAL.exm] [--ended YYYY-MM-DDThh:mm:ssZ]]\n";

// The stamp of an attempt known only by its working copy: the id is a hash of the copy's bytes,
// so that recording the same copy twice replaces its record; the start is not known.
std::optional<AttemptStamp> StampOfCopy(const std::string& copy, const std::string& original,
                                        const ExamDocument& doc, std::ostream& err) {
    const std::optional<std::string> bytes = fileio::ReadWholeFile(copy);
    if (!bytes) {
        err << "kvalitor-cli score: cannot read " << copy << "\n";
        return std::nullopt;
    }
    AttemptStamp stamp;
    stamp.id = HexDigest(*bytes);
    if (original.empty()) {
        stamp.fingerprint = ExamFingerprint(doc, doc.Codec());
        return stamp;
    }
    CliSession exam;
    if (!exam.Open(original, err))
        return std::nullopt;
    stamp.fingerprint = ExamFingerprint(exam.doc, exam.doc.Codec());
    return stamp;
}

} // namespace

int RunScore(const std::vector<std::string>& args, CliIo& io) {
    std::string exam, style, recordDir, original;
    std::optional<LocalDate> date;
    std::optional<std::int64_t> ended;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if ((a == "--style" || a == "--date" || a == "--record" || a == "--exam" ||
             a == "--ended") &&
            i + 1 < args.size()) {
            const std::string& value = args[++i];
            if (a == "--style") {
                style = value;
            } else if (a == "--record") {
                recordDir = value;
            } else if (a == "--exam") {
                original = value;
            } else if (a == "--ended") {
                if (!(ended = ParseUtcTime(value))) {
                    io.err << "kvalitor-cli score: the end must be YYYY-MM-DDThh:mm:ssZ: " << value
                           << "\n";
                    return 2;
                }
            } else if (!(date = ParseDate(value))) {
                io.err << "kvalitor-cli score: the date must be D/M/YYYY: " << value << "\n";
                return 2;
            }
        } else if (a.rfind("--", 0) != 0 && exam.empty()) {
            exam = a;
        } else {
            io.err << Usage;
            return 2;
        }
    }
    if (exam.empty() || (recordDir.empty() && (!original.empty() || ended))) {
        io.err << Usage;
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
    if (!recordDir.empty()) {
        // An attempt is only ever sat on two questions or more: a file that holds none (a file
        // of zeros reads as such) is no attempt, and its "score" no result.
        if (doc.GetQuestionCount() == 0) {
            io.err << "kvalitor-cli score: " << exam
                   << " holds no questions: no attempt to record\n";
            return 1;
        }
        const std::optional<AttemptStamp> stamp = StampOfCopy(exam, original, doc, io.err);
        if (!stamp)
            return 1;
        const AttemptRecord record =
            MakeAttemptRecord(doc, e, *stamp, ended ? *ended : session.clock.CalendarSeconds());
        std::string reason;
        const std::optional<std::string> path = WriteRecordFile(recordDir, record, reason);
        if (!path) {
            io.err << "kvalitor-cli score: cannot write the record into " << recordDir << ": "
                   << reason << "\n";
            return 1;
        }
        out["record"] = *path;
    }
    io.out << out.dump(2) << "\n";
    return 0;
}

} // namespace kvalitor::cli
