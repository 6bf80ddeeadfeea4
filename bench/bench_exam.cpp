// Load and store of a large exam (10,000 questions of 4 answers, 100 pictures of 640 x 480 at
// 24 bits) beside a plain read and a plain write of the same bytes. Prints the two ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "LargeExam.h"
#include "core/format/FileIo.h"
#include "core/model/ExamDocument.h"
#include "core/session/Session.h"
#include "core/settings/SettingsBackend.h"
#include "core/settings/SettingsCache.h"
#include "core/shell/Clock.h"
#include "core/shell/Shell.h"

namespace {

namespace fs = std::filesystem;
using namespace kvalitor;

using bench::Pictures;
using bench::Questions;

struct Fixture {
    MemorySettingsBackend backend;
    SettingsCache options{backend};
    Shell shell;
    SystemClock clock;
    Session session{options, shell, clock};
    ExamDocument& doc = session.Doc();
    fs::path dir;
    std::string examPath, copyPath, plainPath;
    std::string bytes;

    Fixture() {
        options.AddEntry("Style", "Style", ExamDocument::EmptyMarker);
        session.ResetDefaults();
        doc.mode = DocumentMode::Exam; // keep the marks: a working copy of a running attempt
        bench::FillLargeExam(doc, shell);
        dir = fs::temp_directory_path() / "kvalitor-bench-exam";
        fs::create_directories(dir);
        examPath = (dir / "large.exm").string();
        copyPath = (dir / "copy.exm").string();
        plainPath = (dir / "plain.bin").string();
        bytes = session.StoreToBytes();
        fileio::WriteFileAtomic(examPath, bytes);
    }
    ~Fixture() { fs::remove_all(dir); }
};

Fixture& Large() {
    static Fixture f;
    return f;
}

void BM_LoadExam(benchmark::State& state) {
    Fixture& f = Large();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.session.OnOpenDocument(f.examPath));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes.size()));
}

void BM_PlainRead(benchmark::State& state) {
    Fixture& f = Large();
    for (auto _ : state)
        benchmark::DoNotOptimize(fileio::ReadWholeFile(f.examPath));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes.size()));
}

void BM_StoreExam(benchmark::State& state) {
    Fixture& f = Large();
    f.session.OnOpenDocument(f.examPath);
    f.doc.mode = DocumentMode::Exam;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.session.OnSaveDocument(f.copyPath));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes.size()));
}

// The same bytes written and synced to a new file the way every save is.
void BM_PlainWrite(benchmark::State& state) {
    Fixture& f = Large();
    for (auto _ : state)
        benchmark::DoNotOptimize(fileio::WriteFileAtomic(f.plainPath, f.bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes.size()));
}

BENCHMARK(BM_LoadExam)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StoreExam)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Remembers each benchmark's time per iteration to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            times[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* a, const char* b) {
        auto x = reporter.times.find(a), y = reporter.times.find(b);
        return x == reporter.times.end() || y == reporter.times.end() || y->second == 0
                   ? 0.0
                   : x->second / y->second;
    };
    std::printf("exam of %d questions, %d pictures, %.1f MB\n", Questions, Pictures,
                static_cast<double>(Large().bytes.size()) / 1e6);
    std::printf("load / plain read:   %.2f (aim: within 3)\n",
                ratio("BM_LoadExam", "BM_PlainRead"));
    std::printf("store / plain write: %.2f (aim: within 3)\n",
                ratio("BM_StoreExam", "BM_PlainWrite"));
    benchmark::Shutdown();
    return 0;
}
