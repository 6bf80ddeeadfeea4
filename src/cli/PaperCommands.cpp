// kvalitor-cli paper: exam papers in variants with their answer key; kvalitor-cli score-paper:
// the answers marked on them scored into the results folder.
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <ostream>
#include <random>

#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "cli/PaperPdf.h"
#include "cli/TerminalText.h"
#include "core/format/FileIo.h"
#include "core/format/InputFile.h"
#include "core/interchange/QuestionSet.h"
#include "core/report/PaperPages.h"
#include "core/report/PaperVariants.h"
#include "core/results/PaperAnswers.h"
#include "core/results/ResultsFolder.h"

namespace kvalitor::cli {

namespace {

// Printed for any argument list RunPaper cannot take; the command then exits with 2.
const char* const PaperUsage =
    "usage: kvalitor-cli paper FILE.exm OUT.pdf --variants N [--seed S] [--key KEY.pdf]\n";
const char* const ScoreUsage = "usage: kvalitor-cli score-paper KEY.json ANSWERS.csv --record DIR "
                               "[--ended YYYY-MM-DDThh:mm:ssZ]\n";

// Compares case-sensitively. The size check comes first, so a suffix longer than the text gives
// false instead of an unsigned underflow in the offset.
bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Drops only ".pdf" or ".PDF": "out/exam.pdf" becomes "out/exam", while "exam.Pdf" and "exam.txt"
// come back unchanged.
std::string WithoutPdf(const std::string& path) {
    return EndsWith(path, ".pdf") || EndsWith(path, ".PDF") ? path.substr(0, path.size() - 4)
                                                            : path;
}

// Parses base-10 with strtol. Refuses empty text, any trailing character ("12x"), and values
// outside [low, high]. An overflowing value clamps to LONG_MAX, which then fails the range check
// whenever high is lower.
std::optional<long> WholeNumber(const std::string& text, long low, long high) {
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    // The empty check matters: strtol on "" returns 0 with end at the terminator, and 0 would pass
    // the seed's 0..999999999 range.
    if (text.empty() || *end != '\0' || n < low || n > high)
        return std::nullopt;
    return n;
}

} // namespace

// Takes two positional files and options in any order. Exits with 2 on usage errors, 1 when the
// exam, a PDF or the key cannot be handled, and 0 after all files are written.
int RunPaper(const std::vector<std::string>& args, CliIo& io) {
    std::vector<std::string> files;
    std::optional<long> variants, seed;
    std::string keyPdf;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option given as the last word has no value. It drops to the branches below and, since
        // it starts with "--", gets the usage.
        if ((a == "--variants" || a == "--seed" || a == "--key") && i + 1 < args.size()) {
            const std::string& value = args[++i];
            if (a == "--key") {
                keyPdf = value;
            } else if (a == "--variants" && !(variants = WholeNumber(value, 1, MaxPaperVariants))) {
                io.err << "kvalitor-cli paper: --variants needs a number from 1 to "
                       << MaxPaperVariants << "\n";
                return 2;
            } else if (a == "--seed" && !(seed = WholeNumber(value, 0, 999999999))) {
                io.err << "kvalitor-cli paper: --seed needs a number from 0 to 999999999\n";
                return 2;
            }
        } else if (a.rfind("--", 0) != 0 && files.size() < 2) {
            files.push_back(a);
        } else {
            io.err << PaperUsage;
            return 2;
        }
    }
    // Both files and --variants are required; --seed and --key are optional.
    if (files.size() != 2 || !variants) {
        io.err << PaperUsage;
        return 2;
    }
    // A drawn seed lies in 0..99999 and is printed on the "seed" line below, so the same papers
    // can be made again with --seed.
    if (!seed)
        seed = static_cast<long>(std::random_device{}() % 100000);

    CliSession session;
    // Open writes its own reason to io.err.
    if (!session.Open(files[0], io.err))
        return 1;
    if (session.doc.GetQuestionCount() == 0) {
        io.err << "kvalitor-cli paper: the exam has no questions; nothing written\n";
        return 1;
    }
    // The seed is at most 999999999 after WholeNumber, so it fits in 32 bits unchanged.
    const auto printed = MakePaperVariants(session.doc, static_cast<int>(*variants),
                                           static_cast<std::uint32_t>(*seed));
    // The key comes from the same printed variants, so its answers follow each variant's order.
    const PaperKey key = MakePaperKey(session.doc, printed);
    // One measure serves both layouts, so line breaks are computed with the fonts the PDF is drawn
    // in.
    CairoMeasure measure;
    std::vector<PaperPage> pages = LayoutExamPapers(session.doc, printed, measure);
    std::vector<PaperPage> keyPages = LayoutAnswerKeys(key, measure);
    // Without a file of its own the key is the last section of the papers.
    if (keyPdf.empty())
        pages.insert(pages.end(), keyPages.begin(), keyPages.end());
    // With --key "k.pdf" the JSON is "k.json". Without it, OUT "papers.pdf" gives
    // "papers.key.json".
    const std::string keyJson =
        WithoutPdf(keyPdf.empty() ? files[1] : keyPdf) + (keyPdf.empty() ? ".key.json" : ".json");
    std::string why;
    // Files are written in order: papers, then key PDF, then JSON. A later failure leaves the
    // earlier files in place.
    if (!WritePaperPdf(files[1], pages, why)) {
        io.err << "kvalitor-cli paper: " << files[1] << ": " << why << "\n";
        return 1;
    }
    if (!keyPdf.empty() && !WritePaperPdf(keyPdf, keyPages, why)) {
        io.err << "kvalitor-cli paper: " << keyPdf << ": " << why << "\n";
        return 1;
    }
    if (!fileio::WriteFileAtomic(keyJson, PaperKeyToJson(key))) {
        io.err << "kvalitor-cli paper: " << keyJson << ": cannot be written\n";
        return 1;
    }
    // The summary goes to io.out only after every file has been written.
    io.out << "seed " << *seed << "\n";
    for (const PaperVariant& v : printed)
        io.out << "variant " << v.code << ": " << v.questions.size() << " questions\n";
    io.out << "papers " << files[1] << "\n";
    if (!keyPdf.empty())
        io.out << "key " << keyPdf << "\n";
    io.out << "key for score-paper " << keyJson << "\n";
    return 0;
}

// Takes KEY and ANSWERS as positional words; --record is required and --ended is optional.
int RunScorePaper(const std::vector<std::string>& args, CliIo& io) {
    std::vector<std::string> files;
    std::string recordDir;
    std::optional<std::int64_t> ended;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if ((a == "--record" || a == "--ended") && i + 1 < args.size()) {
            const std::string& value = args[++i];
            if (a == "--record") {
                recordDir = value;
            } else if (!(ended = ParseUtcTime(value))) {
                io.err << "kvalitor-cli score-paper: the end must be YYYY-MM-DDThh:mm:ssZ: "
                       << value << "\n";
                return 2;
            }
        } else if (a.rfind("--", 0) != 0 && files.size() < 2) {
            files.push_back(a);
        } else {
            io.err << ScoreUsage;
            return 2;
        }
    }
    if (files.size() != 2 || recordDir.empty()) {
        io.err << ScoreUsage;
        return 2;
    }
    // The key's PDF names the key beside it.
    std::string keyPath = files[0];
    // "k.pdf" is read as "k.json". A path without a .pdf or .PDF ending is read as given.
    if (WithoutPdf(keyPath) != keyPath)
        keyPath = WithoutPdf(keyPath) + ".json";
    // A key is small: bounded as the other small formats are, and refused by its size unread.
    const fileio::ReadResult keyText = fileio::ReadFile(keyPath, MaxInterchangeBytes);
    // The TooLarge message states the limit in whole MiB (bytes shifted right by 20). For example,
    // 1048576 bytes shows as 1.
    if (const auto* error = std::get_if<fileio::ReadError>(&keyText)) {
        io.err << "kvalitor-cli score-paper: " << Shown(keyPath) << ": "
               << (*error == fileio::ReadError::TooLarge
                       ? WordMessage(MessageId::ImportTooLarge,
                                     {std::to_string(MaxInterchangeBytes >> 20)})
                       : std::string("cannot be read"))
               << "\n";
        return 1;
    }
    std::string why;
    // On failure PaperKeyFromJson leaves its reason in why, and that reason is printed through
    // Shown.
    const std::optional<PaperKey> key = PaperKeyFromJson(std::get<std::string>(keyText), why);
    if (!key) {
        io.err << "kvalitor-cli score-paper: " << Shown(keyPath) << ": " << Shown(why) << "\n";
        return 1;
    }
    // The sheet is read row by row and each record written as it is scored: only counts stay.
    std::variant<fileio::InputFile, fileio::ReadError> opened =
        fileio::InputFile::Open(files[1], std::numeric_limits<std::uint64_t>::max());
    auto* csv = std::get_if<fileio::InputFile>(&opened);
    if (!csv) {
        io.err << "kvalitor-cli score-paper: " << Shown(files[1]) << ": cannot be read\n";
        return 1;
    }
    // refused counts rows the scorer turned down. failed counts records that could not be written,
    // plus one if the sheet could not be read to its end.
    std::size_t recorded = 0, refused = 0, failed = 0;
    // The first callback gets each scored attempt and the second each refused row. Without
    // --ended, the CliClock's current calendar seconds stamp the attempts.
    const bool read = ScorePaperAnswers(
        *key, *csv, ended ? *ended : CliClock().CalendarSeconds(),
        [&](AttemptRecord&& r) {
            std::string reason;
            // A failed write is counted and scoring goes on with the next row.
            if (!WriteRecordFile(recordDir, r, reason)) {
                io.err << "kvalitor-cli score-paper: cannot write the record into "
                       << Shown(recordDir) << ": " << Shown(reason) << "\n";
                ++failed;
                return;
            }
            ++recorded;
            // Tab-separated per paper: name, group, variant, score and grade. The space is printed
            // only when there is a last name.
            io.out << Shown(r.firstName) << (r.lastName.empty() ? "" : " ") << Shown(r.lastName)
                   << "\t" << Shown(r.group) << "\t" << Shown(r.paperVariant) << "\t" << r.score
                   << "%\t" << Shown(r.grade) << "\n";
        },
        [&](RefusedRow&& row) {
            ++refused;
            io.err << Shown(files[1]) << ":" << row.line << ": " << Shown(row.why)
                   << "; row not scored\n";
        });
    if (!read) {
        io.err << "kvalitor-cli score-paper: " << Shown(files[1])
               << ": cannot be read to its end\n";
        ++failed;
    }
    io.out << recorded << " papers recorded, " << refused << " rows refused\n";
    // Any refused row or failure gives 1, even when other papers were recorded.
    return refused == 0 && failed == 0 ? 0 : 1;
}

} // namespace kvalitor::cli
