// How the work on a text-only exam grows with its size: 10,000 and 100,000 questions of 4 answers
// (TextExam.h). Each operation is timed at both sizes and the ratio printed; ten times the
// questions should cost at most about ten times the time. The smaller exam's document (about
// 8 MB) can stay in the processor's cache while the larger one's cannot, so a walk over the
// questions that does little for each of them grows by more than ten without doing more work.
//   load   - opening the stored exam file
//   store  - saving it as the examiner does (modify mode)
//   check  - what `kvalitor-cli check` runs: the check before a save and the warnings
//   score  - what `kvalitor-cli score` runs on a finished attempt: the evaluation and the report
//   export - what `kvalitor-cli export` runs: the text of every question with its answers,
//            written to its file
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchSession.h"
#include "RatioReporter.h"
#include "TextExam.h"
#include "core/commands/DocumentCommands.h"
#include "core/exam/AttemptState.h"
#include "core/exam/Evaluation.h"
#include "core/exam/QuestionChecks.h"
#include "core/format/FileIo.h"
#include "core/model/ExamDocument.h"
#include "core/report/Export.h"
#include "core/report/ScoreReport.h"
#include "core/report/TextFile.h"
#include "core/session/Session.h"
#include "core/settings/SettingsBackend.h"
#include "core/settings/SettingsCache.h"
#include "core/shell/Clock.h"
#include "core/shell/Shell.h"
#include "core/text/CodePageWords.h"

namespace {

namespace fs = std::filesystem;
using namespace kvalitor;

constexpr int Small = 10'000;
constexpr int Large = 100'000;

struct Fixture : bench::BenchSession {
    explicit Fixture(int n) : questions(n) {
        options.AddEntry("Style", "Style", ExamDocument::EmptyMarker);
        session.ResetDefaults();
        bench::FillTextExam(doc, n);
        state::BeginModify(doc);
        dir = fs::temp_directory_path() / ("kvalitor-bench-scale-" + std::to_string(n));
        fs::create_directories(dir);
        examPath = (dir / "text.exm").string();
        copyPath = (dir / "copy.exm").string();
        exportPath = (dir / "export.txt").string();
        bytes = session.StoreToBytes();
        fileio::WriteFileAtomic(examPath, bytes);
    }
    ~Fixture() { fs::remove_all(dir); }

    // The stored exam, freshly opened as the command line opens it.
    void Reopen() { session.OnOpenDocument(examPath); }

    int questions;
    fs::path dir;
    std::string examPath, copyPath, exportPath;
    std::string bytes;
};

// One exam at a time: the large one alone takes a few hundred megabytes.
Fixture& ExamOf(int n) {
    static std::unique_ptr<Fixture> f;
    if (!f || f->questions != n) {
        f.reset();
        f = std::make_unique<Fixture>(n);
    }
    return *f;
}

void BM_Load(benchmark::State& state) {
    Fixture& f = ExamOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (!f.session.OnOpenDocument(f.examPath))
            state.SkipWithError("the exam did not load");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes.size()));
}

void BM_Store(benchmark::State& state) {
    Fixture& f = ExamOf(static_cast<int>(state.range(0)));
    f.Reopen();
    state::BeginModify(f.doc);
    for (auto _ : state)
        if (!f.session.OnSaveDocument(f.copyPath))
            state.SkipWithError("the exam was not stored");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes.size()));
}

void BM_Check(benchmark::State& state) {
    Fixture& f = ExamOf(static_cast<int>(state.range(0)));
    f.Reopen();
    for (auto _ : state) {
        if (!ValidateExam(f.session))
            state.SkipWithError("the exam did not pass the check");
        benchmark::DoNotOptimize(FindQuestionWarnings(f.doc));
    }
}

void BM_Score(benchmark::State& state) {
    Fixture& f = ExamOf(static_cast<int>(state.range(0)));
    f.Reopen();
    // A candidate who marked an answer on every question, a wrong one on every third.
    state::BeginAttempt(f.doc);
    for (int i = 0; i < f.doc.GetQuestionCount(); ++i)
        f.doc.GetQuestion(i)->MarkAnswer(1, (i % 4 + (i % 3 == 0 ? 1 : 0)) % 4);
    const LocalDate today = f.clock.Today();
    for (auto _ : state) {
        const AttemptEvaluation e = EvaluateAttempt(f.doc, f.session.GetStyle());
        f.doc.lastScore = e.score;
        benchmark::DoNotOptimize(BuildReportText(f.doc, today));
    }
}

void BM_Export(benchmark::State& state) {
    Fixture& f = ExamOf(static_cast<int>(state.range(0)));
    f.Reopen();
    for (auto _ : state) {
        CodePageWords words(f.doc.Codec());
        if (!WriteExportText(f.shell, f.exportPath, f.doc, ExportChoice{}, words))
            state.SkipWithError("the export was not written");
    }
}

// What is measured, as the ratios name it and as the runs are named.
struct Operation {
    const char* word;
    const char* name;
    void (*run)(benchmark::State&);
};
const Operation Operations[] = {
    {"load", "BM_Load", BM_Load},       {"store", "BM_Store", BM_Store},
    {"check", "BM_Check", BM_Check},    {"score", "BM_Score", BM_Score},
    {"export", "BM_Export", BM_Export},
};

// The small exam's runs first, then the large one's: each exam is built once. Each is repeated,
// and the ratios are of the best runs.
void RegisterRuns() {
    constexpr int Repeats = 5;
    for (const int questions : {Small, Large})
        for (const Operation& op : Operations)
            benchmark::RegisterBenchmark(op.name, op.run)
                ->Arg(questions)
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(Repeats);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RegisterRuns();
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const std::string& name) {
        return reporter.Ratio(name + "/" + std::to_string(Large),
                              name + "/" + std::to_string(Small));
    };
    std::printf("text-only exams of %d and %d questions of 4 answers\n", Small, Large);
    for (const Operation& op : Operations)
        std::printf("%-6s 100k / 10k: %5.2f (aim: within 11)\n", op.word, ratio(op.name));
    benchmark::Shutdown();
    return 0;
}
