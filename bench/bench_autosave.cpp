// How long the window's thread stalls while the working copy of the large exam (10,000
// questions, 100 pictures, about 96 MB) is auto-saved: the auto-save itself (the journal's
// record and the snapshot, pictures shared) and every click the candidate makes while the
// writer thread writes the copy. A timing program, not a Google Benchmark: what counts is the
// longest stall, not an average.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include <time.h>

#include "BenchSession.h"
#include "LargeExam.h"
#include "core/commands/ExamAutoSave.h"
#include "core/exam/AttemptJournal.h"
#include "core/exam/AttemptState.h"
#include "core/exam/QuestionEditor.h"
#include "core/format/JournalWriter.h"
#include "core/session/AutoSave.h"

namespace {

namespace fs = std::filesystem;
using namespace kvalitor;
using Steady = std::chrono::steady_clock;

double Ms(Steady::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The processor time of the calling thread: what the window's thread itself spends, whatever
// else the machine is busy with.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

} // namespace

int main() {
    bench::BenchSession b;
    for (const char* entry : {"Document", "Exam", "Modify"})
        b.options.AddEntry("State", entry, ExamDocument::NullMarker);
    b.options.AddEntry("Style", "Style", ExamDocument::EmptyMarker);
    b.session.ResetDefaults();
    bench::FillLargeExam(b.doc, b.shell);
    const fs::path dir = fs::temp_directory_path() / "kvalitor-bench-autosave";
    fs::create_directories(dir);
    const std::string workingCopy = (dir / "~large.exm").string();
    // A running attempt on its working copy, as the start leaves it.
    state::BeginAttempt(b.doc);
    b.session.OnSaveDocument(workingCopy);
    b.session.SetPathName(workingCopy, false);
    StartJournal(b.session);
    b.doc.currentQuestion = bench::Questions / 2;
    b.session.Journal().WaitIdle();

    // The snapshot alone, at its best: what it costs when the machine is not busy.
    double snapshotBest = 1e9;
    std::string buffer;
    for (int i = 0; i < 10; ++i) {
        const double cpuBegun = ThreadCpuMs();
        ExamFileSnapshot snapshot(b.doc, std::move(buffer));
        snapshotBest = std::min(snapshotBest, ThreadCpuMs() - cpuBegun);
        buffer = snapshot.TakeBuffer();
    }

    constexpr int Saves = 5;
    double longestStall = 0;
    double longestStart = 0;
    double longestStartCpu = 0;
    double longestWrite = 0;
    long clicks = 0;
    QuestionEditor editor;
    editor.Load(b.doc, PaneView::Exam);
    for (int i = 0; i < Saves; ++i) {
        const Steady::time_point begun = Steady::now();
        const double cpuBegun = ThreadCpuMs();
        AutoSaveExam(b.session);
        const Steady::time_point handed = Steady::now();
        longestStartCpu = std::max(longestStartCpu, ThreadCpuMs() - cpuBegun);
        std::printf("auto-save %d on the window's thread: %.2f ms, %.2f ms of its processor "
                    "time\n",
                    i + 1, Ms(handed - begun), ThreadCpuMs() - cpuBegun);
        longestStart = std::max(longestStart, Ms(handed - begun));
        // The candidate clicks on while the copy is written.
        AutoSave& autoSave = b.session.GetAutoSave();
        int k = 0;
        while (autoSave.Busy()) {
            const Steady::time_point before = Steady::now();
            ClickAnswer(b.session, editor, k++ % 4);
            longestStall = std::max(longestStall, Ms(Steady::now() - before));
            ++clicks;
            // A click a millisecond: far more often than any candidate clicks.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        longestWrite = std::max(longestWrite, Ms(Steady::now() - handed));
        if (autoSave.Finish() == AutoSaveOutcome::Failed)
            std::printf("the auto-save failed\n");
        b.session.Journal().WaitIdle();
    }
    longestStall = std::max(longestStall, longestStart);

    b.session.Journal().Close(true);
    b.session.Journal().WaitIdle();
    fs::remove_all(dir);

    std::printf("exam of %d questions, %d pictures; %d auto-saves, %ld clicks during them\n",
                bench::Questions, bench::Pictures, Saves, clicks);
    std::printf("an auto-save on the window's thread (record and snapshot): %.2f ms at most, "
                "%.2f ms of its processor time\n",
                longestStart, longestStartCpu);
    std::printf("the snapshot alone: %.2f ms of processor time at best\n", snapshotBest);
    std::printf("the write on its own thread: %.0f ms at most\n", longestWrite);
    std::printf("the longest stall of the window's thread during an auto-save: %.2f ms "
                "(aim: within 16 ms)\n",
                longestStall);
    return 0;
}
