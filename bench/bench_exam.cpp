// Load and store of two large exams beside a plain read and a plain write of the same bytes: one
// heavy with pictures (10,000 questions of 4 answers, 100 pictures of 640 x 480 at 24 bits) and
// one of text only (100,000 questions of 4 answers). Prints the four ratios; the plain read is
// the limit a load can reach (a stream through one reused buffer).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "BenchSession.h"
#include "LargeExam.h"
#include "RatioReporter.h"
#include "TextExam.h"
#include "core/exam/AttemptState.h"
#include "core/format/FileIo.h"
#include "core/format/Scramble.h"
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

enum class Kind { Pictures, TextOnly };
constexpr int TextQuestions = 100'000;

struct Fixture : bench::BenchSession {
    fs::path dir;
    std::string examPath, copyPath, plainPath;
    std::string bytes;

    explicit Fixture(Kind kind) {
        options.AddEntry("Style", "Style", ExamDocument::EmptyMarker);
        session.ResetDefaults();
        state::BeginWorkingCopy(doc); // keep the marks: a working copy of an attempt
        if (kind == Kind::Pictures)
            bench::FillLargeExam(doc, shell);
        else
            bench::FillTextExam(doc, TextQuestions);
        dir = fs::temp_directory_path() /
              ((kind == Kind::Pictures ? "kvalitor-bench-exam-" : "kvalitor-bench-text-exam-") +
               std::to_string(::getpid()));
        fs::create_directories(dir);
        examPath = (dir / "large.exm").string();
        copyPath = (dir / "copy.exm").string();
        plainPath = (dir / "plain.bin").string();
        bytes = session.StoreToBytes();
        fileio::WriteFileAtomic(examPath, bytes);
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Fixture& Exam(Kind kind) {
    static Fixture pictures(Kind::Pictures);
    static Fixture text(Kind::TextOnly);
    return kind == Kind::Pictures ? pictures : text;
}

void BM_LoadExam(benchmark::State& state) {
    Fixture& f = Exam(static_cast<Kind>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(f.session.OnOpenDocument(f.examPath));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes.size()));
}

// Streams the exam's file through one reused buffer, handing each piece and its place in the
// file to `piece`; every iteration of the run reads it whole.
template <class Piece>
void StreamExam(benchmark::State& state, const Fixture& f, const Piece& piece) {
    std::vector<char> buffer(256 * 1024);
    for (auto _ : state) {
        std::FILE* file = std::fopen(f.examPath.c_str(), "rb");
        if (!file) {
            state.SkipWithError("cannot open the exam");
            break;
        }
        std::size_t total = 0;
        for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0;) {
            piece(std::string_view(buffer.data(), got), total);
            total += got;
        }
        std::fclose(file);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes.size()));
}

// The limit of any load: the file's bytes streamed through one buffer that is reused, as `cat`
// reads, so that the baseline pays neither a fresh allocation nor its page faults.
void BM_PlainRead(benchmark::State& state) {
    StreamExam(state, Exam(static_cast<Kind>(state.range(0))),
               [](std::string_view piece, std::size_t) { benchmark::DoNotOptimize(piece.data()); });
}

// What bounds a load below the plain read: every byte of the file's texts and pictures must be
// put into memory the exam keeps, the texts unscrambled on the way. Here the plain read puts
// each piece into one kept room of the file's size, its pages already in place (a load that
// reuses room pays no more faults either), copied as pictures are or unscrambled as texts are.
void BM_ReadIntoKeptRoom(benchmark::State& state) {
    const auto kind = static_cast<Kind>(state.range(0));
    const Fixture& f = Exam(kind);
    std::string kept(f.bytes.size(), '\0');
    StreamExam(state, f, [&](std::string_view piece, std::size_t at) {
        if (kind == Kind::Pictures) // most of its bytes are pictures, kept as they stand
            std::memcpy(kept.data() + at, piece.data(), piece.size());
        else
            ScrambleInto(piece, kept.data() + at);
        benchmark::DoNotOptimize(kept.data());
    });
}

void BM_StoreExam(benchmark::State& state) {
    Fixture& f = Exam(static_cast<Kind>(state.range(0)));
    f.session.OnOpenDocument(f.examPath);
    state::BeginWorkingCopy(f.doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(f.session.OnSaveDocument(f.copyPath));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes.size()));
}

// The same bytes written and synced to a new file the way every save is.
void BM_PlainWrite(benchmark::State& state) {
    Fixture& f = Exam(static_cast<Kind>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(fileio::WriteFileAtomic(f.plainPath, f.bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes.size()));
}

// Argument 0: the exam with pictures; 1: the text-only exam.
BENCHMARK(BM_LoadExam)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadIntoKeptRoom)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StoreExam)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* a, const char* b) { return reporter.Ratio(a, b); };
    std::printf("exam of %d questions, %d pictures, %.1f MB\n", Questions, Pictures,
                static_cast<double>(Exam(Kind::Pictures).bytes.size()) / 1e6);
    std::printf("  load / plain read:   %.2f (aim: within 1.5)\n",
                ratio("BM_LoadExam/0", "BM_PlainRead/0"));
    std::printf("    floor, read into a kept room / plain read: %.2f\n",
                ratio("BM_ReadIntoKeptRoom/0", "BM_PlainRead/0"));
    std::printf("    load / that floor: %.2f\n", ratio("BM_LoadExam/0", "BM_ReadIntoKeptRoom/0"));
    std::printf("  store / plain write: %.2f (aim: within 1.5)\n",
                ratio("BM_StoreExam/0", "BM_PlainWrite/0"));
    std::printf("text-only exam of %d questions, %.1f MB\n", TextQuestions,
                static_cast<double>(Exam(Kind::TextOnly).bytes.size()) / 1e6);
    std::printf("  load / plain read:   %.2f (aim: within 1.5)\n",
                ratio("BM_LoadExam/1", "BM_PlainRead/1"));
    std::printf("    floor, read into a kept room / plain read: %.2f\n",
                ratio("BM_ReadIntoKeptRoom/1", "BM_PlainRead/1"));
    std::printf("    load / that floor: %.2f\n", ratio("BM_LoadExam/1", "BM_ReadIntoKeptRoom/1"));
    std::printf("  store / plain write: %.2f (aim: within 1.5)\n",
                ratio("BM_StoreExam/1", "BM_PlainWrite/1"));
    benchmark::Shutdown();
    return 0;
}
