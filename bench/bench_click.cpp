// What a candidate's click costs the window's thread during an attempt on the large exam
// (10,000 questions, 100 pictures): marking an answer, moving to the next question, ticking
// Remember. Each click is handed to the journal's writer thread; how long until it is on the
// disk is measured apart, and so is a whole rewrite of the working copy for comparison.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "BenchSession.h"
#include "LargeExam.h"
#include "core/commands/NavigationController.h"
#include "core/exam/AttemptJournal.h"
#include "core/exam/AttemptState.h"
#include "core/exam/QuestionEditor.h"
#include "core/format/JournalWriter.h"
#include "core/session/Session.h"
#include "core/settings/SettingsBackend.h"
#include "core/settings/SettingsCache.h"
#include "core/shell/Clock.h"
#include "core/shell/Shell.h"

namespace {

namespace fs = std::filesystem;
using namespace kvalitor;

struct Fixture : bench::BenchSession {
    NavigationController pane{session};
    fs::path dir;
    std::string workingCopy;

    Fixture() {
        for (const char* entry : {"Document", "Exam", "Modify"})
            options.AddEntry("State", entry, ExamDocument::NullMarker);
        options.AddEntry("Style", "Style", ExamDocument::EmptyMarker);
        session.ResetDefaults();
        bench::FillLargeExam(doc, shell);
        dir = fs::temp_directory_path() / "kvalitor-bench-click";
        fs::create_directories(dir);
        workingCopy = (dir / "~large.exm").string();
        // A running attempt on its working copy, as the start leaves it.
        state::BeginAttempt(doc);
        session.OnSaveDocument(workingCopy);
        session.SetPathName(workingCopy, false);
        StartJournal(session);
        doc.currentQuestion = bench::Questions / 2;
        session.Journal().WaitIdle();
    }
    ~Fixture() {
        session.Journal().Close(true);
        session.Journal().WaitIdle();
        fs::remove_all(dir);
    }
};

Fixture& Large() {
    static Fixture f;
    return f;
}

void BM_ClickAnswer(benchmark::State& state) {
    Fixture& f = Large();
    QuestionEditor editor;
    editor.Load(f.doc, PaneView::Exam);
    int k = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ClickAnswer(f.session, editor, k++ % 4));
    f.session.Journal().WaitIdle();
}

void BM_NextAndBack(benchmark::State& state) {
    Fixture& f = Large();
    bool forward = true;
    for (auto _ : state) {
        forward ? f.pane.Next() : f.pane.Previous();
        forward = !forward;
    }
    f.session.Journal().WaitIdle();
}

void BM_Remember(benchmark::State& state) {
    Fixture& f = Large();
    bool ticked = true;
    for (auto _ : state) {
        f.pane.Remember(ticked);
        ticked = !ticked;
    }
    f.session.Journal().WaitIdle();
}

// Not on the window's thread: a click until its record is flushed to the disk.
void BM_ClickOnDisk(benchmark::State& state) {
    Fixture& f = Large();
    QuestionEditor editor;
    editor.Load(f.doc, PaneView::Exam);
    int k = 0;
    for (auto _ : state) {
        ClickAnswer(f.session, editor, k++ % 4);
        f.session.Journal().WaitIdle();
    }
}

// What every click would cost were the working copy written whole each time.
void BM_WholeRewrite(benchmark::State& state) {
    Fixture& f = Large();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.session.OnSaveDocument(f.workingCopy));
}

BENCHMARK(BM_ClickAnswer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NextAndBack)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Remember)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickOnDisk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRewrite)->Unit(benchmark::kMillisecond)->Iterations(3);

class TimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            times[r.run_name.function_name] =
                r.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times; // milliseconds
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ms = [&](const char* name) {
        const auto at = reporter.times.find(name);
        return at == reporter.times.end() ? 0.0 : at->second;
    };
    std::printf("exam of %d questions, %d pictures\n", bench::Questions, bench::Pictures);
    std::printf("a click on the window's thread: answer %.4f ms, next %.4f ms, remember %.4f ms "
                "(aim: far below 16 ms)\n",
                ms("BM_ClickAnswer"), ms("BM_NextAndBack"), ms("BM_Remember"));
    std::printf("a click until it is on the disk: %.2f ms (aim: within 1000 ms)\n",
                ms("BM_ClickOnDisk"));
    std::printf("a whole rewrite of the working copy: %.0f ms\n", ms("BM_WholeRewrite"));
    benchmark::Shutdown();
    return 0;
}
