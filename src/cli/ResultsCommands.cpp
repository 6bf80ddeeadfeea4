// kvalitor-cli results and stats: the attempts of a results folder as one table, and the item
// analysis of one exam's attempts.
#include <iomanip>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <sstream>
#include <string_view>

#include "cli/CliCommand.h"
#include "cli/TerminalText.h"
#include "core/results/ItemAnalysis.h"
#include "core/results/ResultsCsv.h"
#include "core/results/ResultsFolder.h"

namespace kvalitor::cli {

namespace {

// The parsed words of results and stats. examId limits the attempts read to one exam.
struct FolderArgs {
    std::string dir;
    std::optional<std::string> examId;
    bool flag = false; // --csv or --json
};

// DIR [--exam ID] [FLAG]; none (and the usage written) when the words are not that.
std::optional<FolderArgs> ParseFolderArgs(const std::vector<std::string>& args, const char* flag,
                                          const char* usage, std::ostream& err) {
    FolderArgs a;
    // Each of --exam, the flag and DIR is taken once. A repeat, an unknown "--" word, a second
    // DIR, or --exam as the last word clears dir and stops the loop, so the usage is written.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--exam" && i + 1 < args.size() && !a.examId) {
            a.examId = args[++i];
        } else if (args[i] == flag && !a.flag) {
            a.flag = true;
        } else if (args[i].rfind("--", 0) != 0 && a.dir.empty()) {
            a.dir = args[i];
        } else {
            a.dir.clear();
            break;
        }
    }
    if (a.dir.empty()) {
        err << "usage: kvalitor-cli " << usage << "\n";
        return std::nullopt;
    }
    return a;
}

// Reads the folder and reports what was skipped; none when the folder cannot be read.
std::optional<ResultsFolder> ReadFolder(const FolderArgs& a, const char* command,
                                        std::ostream& err) {
    // readable false means the folder itself failed. Files that could not be used are listed in
    // skipped and do not stop the read.
    ResultsFolder folder = ReadResultsFolder(a.dir, a.examId);
    if (!folder.readable) {
        err << "kvalitor-cli " << command << ": cannot read the folder " << a.dir << "\n";
        return std::nullopt;
    }
    for (const SkippedFile& s : folder.skipped)
        err << WordMessage(MessageId::RecordSkipped, {Shown(s.fileName), MessageText(s.why)})
            << "\n";
    return folder;
}

// Every text of the record made Shown (ids and fingerprints come from files too).
void ShowTexts(AttemptRecord& r) {
    // Every text field, the ids and fingerprint included, passes through Shown before it is
    // printed.
    for (std::string* text : {&r.attemptId, &r.examId, &r.examName, &r.fingerprint, &r.firstName,
                              &r.lastName, &r.group, &r.phone, &r.grade, &r.paperVariant})
        *text = Shown(*text);
    for (RecordedQuestion& q : r.questions) {
        q.key = Shown(q.key);
        q.text = Shown(q.text);
        for (RecordedAnswer& a : q.answers)
            a.text = Shown(a.text);
    }
}

// For example, 72.456 with 1 digit gives "72.5"; the optional overload prints "-" for a missing
// value.
std::string Fixed(double value, int digits) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(digits) << value;
    return out.str();
}

std::string Fixed(const std::optional<double>& value, int digits) {
    return value ? Fixed(*value, digits) : std::string("-");
}

// A missing statistic, such as KR-20 with too few attempts, becomes JSON null instead of a number.
nlohmann::ordered_json JsonNumber(const std::optional<double>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

std::vector<std::string> Flags(const QuestionStats& q) {
    std::vector<std::string> flags;
    if (q.nobodyRight)
        flags.emplace_back("nobodyRight");
    if (q.everybodyRight)
        flags.emplace_back("everybodyRight");
    if (q.distractorBeatsKey)
        flags.emplace_back("distractorBeatsKey");
    return flags;
}

// ordered_json keeps the keys in the order they are set here.
nlohmann::ordered_json StatsJson(const ExamStats& s) {
    nlohmann::ordered_json j;
    j["attempts"] = s.attempts;
    j["mean"] = s.mean;
    j["sd"] = s.sd;
    j["kr20"] = JsonNumber(s.kr20);
    j["distribution"] = s.distribution;
    nlohmann::ordered_json questions = nlohmann::ordered_json::array();
    for (const QuestionStats& q : s.questions) {
        nlohmann::ordered_json jq;
        jq["key"] = q.key;
        jq["text"] = q.text;
        jq["asked"] = q.asked;
        jq["right"] = q.right;
        jq["difficulty"] = q.difficulty;
        jq["pointBiserial"] = JsonNumber(q.pointBiserial);
        jq["upperLowerIndex"] = JsonNumber(q.upperLowerIndex);
        nlohmann::ordered_json answers = nlohmann::ordered_json::array();
        for (const AnswerStats& a : q.answers)
            answers.push_back({{"text", a.text}, {"isTrue", a.isTrue}, {"chosen", a.chosen}});
        jq["answers"] = answers;
        jq["flags"] = Flags(q);
        questions.push_back(std::move(jq));
    }
    j["questions"] = questions;
    return j;
}

void PrintStats(const ExamStats& s, std::ostream& out) {
    out << "Attempts: " << s.attempts << "\n"
        << "Mean score: " << Fixed(s.mean, 1) << "%\n"
        << "Standard deviation: " << Fixed(s.sd, 1) << "\n"
        << "KR-20: " << Fixed(s.kr20, 3) << " (" << s.kr20Questions << " questions)\n"
        << "Scores:";
    // Buckets run i*10 to i*10+9. Bucket 9 is labelled "90-100", so a full score counts in it.
    for (std::size_t i = 0; i < s.distribution.size(); ++i)
        out << "  " << i * 10 << "-" << (i == 9 ? 100 : i * 10 + 9) << ": " << s.distribution[i];
    out << "\n";
    int n = 0;
    for (const QuestionStats& q : s.questions) {
        out << "\n"
            << ++n << ". " << Shown(q.text) << "  [" << Shown(q.key) << "]\n"
            << "   asked " << q.asked << ", right " << q.right << ", difficulty "
            << Fixed(q.difficulty, 2) << ", point-biserial " << Fixed(q.pointBiserial, 2)
            << ", upper-lower " << Fixed(q.upperLowerIndex, 2) << "\n";
        for (const AnswerStats& a : q.answers)
            out << "   " << (a.isTrue ? "* " : "  ") << a.chosen << "  " << Shown(a.text) << "\n";
        const std::vector<std::string> flags = Flags(q);
        if (!flags.empty()) {
            out << "   flags:";
            for (const std::string& f : flags)
                out << " " << f;
            out << "\n";
        }
    }
}

} // namespace

int RunResults(const std::vector<std::string>& args, CliIo& io) {
    const auto a = ParseFolderArgs(args, "--csv", "results DIR [--exam ID] [--csv]", io.err);
    if (!a)
        return 2;
    const auto folder = ReadFolder(*a, "results", io.err);
    if (!folder)
        return 1;
    // The records are copied before Shown is applied, so folder->records keeps its raw texts.
    if (a->flag) {
        // Escaped as the table is: the CSV comes to the terminal the same way.
        std::vector<AttemptRecord> shown = folder->records;
        for (AttemptRecord& r : shown)
            ShowTexts(r);
        io.out << ResultsToCsv(shown);
        return 0;
    }
    io.out << "ended\texam\tcandidate\tgroup\tright\tscore\tpassed\n";
    for (const AttemptRecord& r : folder->records)
        io.out << FormatUtcTime(r.endedSeconds) << "\t" << Shown(r.examId) << "\t"
               << Shown(r.lastName) << " " << Shown(r.firstName) << "\t" << Shown(r.group) << "\t"
               << r.RightCount() << "/" << r.questionsAsked << "\t" << r.score << "%\t"
               << (r.passed ? "yes" : "no") << "\n";
    return 0;
}

int RunStats(const std::vector<std::string>& args, CliIo& io) {
    const auto a = ParseFolderArgs(args, "--json", "stats DIR [--exam ID] [--json]", io.err);
    if (!a)
        return 2;
    const auto folder = ReadFolder(*a, "stats", io.err);
    if (!folder)
        return 1;
    // The questions of different exams are not one test: the exam must be named.
    std::set<std::string> exams;
    // Zero records leave the set empty, and the analysis then runs on no attempts.
    for (const AttemptRecord& r : folder->records)
        exams.insert(r.examId);
    if (exams.size() > 1) {
        io.err << "kvalitor-cli stats: the folder holds several exams; name one with --exam:";
        for (const std::string& id : exams)
            io.err << " " << id;
        io.err << "\n";
        return 2;
    }
    const ExamStats stats = AnalyseAttempts(folder->records);
    if (a->flag)
        io.out << StatsJson(stats).dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
               << "\n";
    else
        PrintStats(stats, io.out);
    return 0;
}

} // namespace kvalitor::cli
