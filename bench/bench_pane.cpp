// What the candidate waits for in the window: the question pane showing a question, beside the
// same bare Qt widgets made and placed by hand, and a walk through 1,000 questions with ">>"
// that should neither slow down nor grow. The whole program runs offscreen, wired as it starts.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "TextExam.h"
#include "core/app/AppServices.h"
#include "core/commands/LiveScreen.h"
#include "core/exam/AttemptState.h"
#include "core/model/ExamDocument.h"
#include "core/session/Session.h"
#include "core/settings/SettingsBackend.h"
#include "core/shell/Clock.h"
#include "fakes/MachineFakes.h"
#include "gui/AnswerRow.h"
#include "gui/AppWiring.h"
#include "gui/MainFrame.h"
#include "gui/NavigationPane.h"
#include "gui/QuestionPane.h"
#include "gui/ResourceIds.h"
#include "gui/TextStatic.h"
#include "platform/TextConversion.h"

namespace {

using namespace kvalitor;

constexpr int LongText = 300;
constexpr int Moves = 1000;
constexpr int Window = 100; // moves timed at the start and at the end of the walk

using testing::NoDesktop;
using testing::NoTranslation;
using testing::OnlyCopy;

// The program as it starts with no exam named, in folders of its own with settings in memory.
struct Program {
    Program() {
        QDir(dir.path()).mkpath(QStringLiteral("cur"));
        QDir(dir.path()).mkpath(QStringLiteral("systemp"));
        QDir::setCurrent(dir.filePath(QStringLiteral("cur")));
        wiring = std::make_unique<AppWiring>(
            AppMachine{settings, instance, desktop, translation, clock, out});
        StartContext start;
        start.currentDir = PathToCore(dir.filePath(QStringLiteral("cur")));
        start.systemTempDir = PathToCore(dir.filePath(QStringLiteral("systemp")));
        started = wiring->Start(start);
    }
    ~Program() {
        if (started) {
            // Nothing left to save or to ask about at the end.
            Session().ResetDefaults();
            Session().RefreshViews();
        }
        wiring->Finish();
    }

    kvalitor::Session& Session() { return *wiring->GetSession(); }
    ExamDocument& Doc() { return *wiring->Document(); }
    QuestionPane& Pane() { return *wiring->Frame()->LeftPane(); }
    QPushButton* NextButton() {
        return res::FindById<QPushButton>(wiring->Frame()->RightPane(), res::CtlNext);
    }

    // A new attempt on the questions `fill` adds, at the first question, views refreshed.
    template <typename Fill> void Attempt(Fill fill) {
        Session().ResetDefaults();
        fill(Doc());
        state::BeginAttempt(Doc());
        Doc().currentQuestion = 0;
        Session().RefreshViews();
    }

    QTemporaryDir dir;
    MemorySettingsBackend settings;
    OnlyCopy instance{"kvalitor-bench"};
    NoDesktop desktop;
    NoTranslation translation;
    SystemClock clock;
    std::ostringstream out;
    std::unique_ptr<AppWiring> wiring;
    bool started = false;
};

Program* program = nullptr;

// What the event loop does once a click has been handled: the controls dropped are deleted,
// the new ones polished and laid out, the window painted.
void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Question 1: 4 answers of 60 characters. Question 2: 100 answers of 300 characters.
void TwoQuestions(ExamDocument& doc) {
    bench::FillTextExam(doc, 1);
    Question* q = doc.AddQuestion();
    q->SetText(bench::TextOfLength("A question with many long answers:", LongText));
    for (int k = 0; k < 100; ++k) {
        q->AddAnswer();
        q->SetAnswerText(bench::TextOfLength("Answer " + std::to_string(k + 1) + ":", LongText), k);
    }
    q->SetAnswerTrue(1, 7);
}

int QuestionWith(int answers) {
    return answers == 4 ? 0 : 1;
}

void BM_Pane(benchmark::State& state) {
    program->Attempt(TwoQuestions);
    program->Doc().currentQuestion = QuestionWith(static_cast<int>(state.range(0)));
    ScreenOf(program->Session()).ShowCurrentQuestion();
    QuestionPane& pane = program->Pane();
    for (auto _ : state) {
        pane.Refresh();
        Settle();
    }
    if (pane.RowCount() != state.range(0))
        state.SkipWithError("the pane did not show the question's answers");
}

// The same kinds of widgets an answer row holds (a radio button, a word-wrapped label and a
// hidden push button), made anew for each showing on a canvas in a scroll area of the pane's
// size, their texts set and each line placed under the one before at the label's height.
class BareQuestion {
public:
    // In the fonts the pane shows the question and the answers in.
    BareQuestion(const QFont& questionFont, const QFont& answerFont) : answerFont(answerFont) {
        area.setWidget(canvas);
        question->setWordWrap(true);
        question->setFont(questionFont);
        area.resize(program->Pane().size());
        area.show();
    }

    void Show(const Question& q, int width) {
        for (QWidget* w : rows)
            delete w;
        rows.clear();
        const int textWidth = width - 3 * Gap - MarkWidth - ButtonWidth;
        question->setText(QString::fromStdString(std::string(q.GetText())));
        int y = Place(Gap, nullptr, question, nullptr, textWidth);
        for (int k = 0; k < q.GetAnswerCount(); ++k) {
            auto* mark = new QRadioButton(canvas);
            auto* text = new QLabel(QString::fromStdString(*q.GetAnswerText(k)), canvas);
            auto* remove = new QPushButton(QStringLiteral("Delete"), canvas);
            text->setWordWrap(true);
            text->setFont(answerFont);
            mark->setChecked(q.IsAnswerMarked(k));
            y = Place(y + Gap, mark, text, remove, textWidth);
            rows.insert(rows.end(), {mark, text, remove});
            mark->show();
            text->show();
        }
        canvas->resize(width, y + Gap);
        question->show();
    }

private:
    static constexpr int Gap = 10, MarkWidth = 20, ButtonWidth = 80;

    int Place(int y, QWidget* mark, QLabel* text, QWidget* button, int textWidth) {
        const int height = text->heightForWidth(textWidth);
        const int x = Gap + MarkWidth + Gap;
        if (mark)
            mark->setGeometry(Gap, y, MarkWidth, 20);
        text->setGeometry(x, y, textWidth, height);
        if (button)
            button->setGeometry(x + textWidth + Gap, y, ButtonWidth, 24);
        return y + height;
    }

    QFont answerFont;
    QScrollArea area;
    QWidget* canvas = new QWidget;
    QLabel* question = new QLabel(canvas);
    std::vector<QWidget*> rows;
};

void BM_Bare(benchmark::State& state) {
    program->Attempt(TwoQuestions);
    const int shown = QuestionWith(static_cast<int>(state.range(0)));
    program->Doc().currentQuestion = shown;
    ScreenOf(program->Session()).ShowCurrentQuestion();
    QuestionPane& pane = program->Pane();
    pane.Refresh();
    const Question& q = *program->Doc().GetQuestion(shown);
    const int width = pane.LayoutWidth();
    BareQuestion bare(res::FindById<QLabel>(pane.Canvas(), res::CtlQuestionText)->font(),
                      pane.Row(0)->Text()->font());
    for (auto _ : state) {
        bare.Show(q, width);
        Settle();
    }
}

BENCHMARK(BM_Pane)->Arg(4)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bare)->Arg(4)->Arg(100)->Unit(benchmark::kMillisecond);

// The ratios are of CPU time: the work is all on the window's thread, and the machine may be
// busy with other things while it runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            times[{r.run_name.function_name, r.run_name.args}] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::pair<std::string, std::string>, double> times; // by name and size
};

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

// CPU time of the calling thread, in milliseconds.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Walk {
    // The first and the last Window moves: wall time, and the window thread's CPU time.
    double firstMs = 0, lastMs = 0, firstCpuMs = 0, lastCpuMs = 0;
    double residentBefore = 0, residentAfter = 0;
    int reached = 0; // the question shown at the end, counted from 0
};

// From the first of Moves + 1 questions to the last, one ">>" click at a time.
Walk WalkWithNext() {
    program->Attempt([](ExamDocument& doc) { bench::FillTextExam(doc, Moves + 1); });
    Settle();
    QPushButton* next = program->NextButton();
    Walk walk;
    if (!next)
        return walk;
    walk.residentBefore = ResidentMb();
    for (int i = 0; i < Moves; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMs();
        next->click();
        Settle();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        const double cpu = ThreadCpuMs() - cpuStart;
        if (i < Window) {
            walk.firstMs += took.count();
            walk.firstCpuMs += cpu;
        }
        if (i >= Moves - Window) {
            walk.lastMs += took.count();
            walk.lastCpuMs += cpu;
        }
    }
    walk.residentAfter = ResidentMb();
    walk.reached = program->Doc().currentQuestion;
    return walk;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Program running;
    if (!running.started) {
        std::fprintf(stderr, "bench_pane: the program did not start\n");
        return 1;
    }
    program = &running;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](int answers) {
        const std::string arg = std::to_string(answers);
        auto x = reporter.times.find({"BM_Pane", arg}), y = reporter.times.find({"BM_Bare", arg});
        return x == reporter.times.end() || y == reporter.times.end() || y->second == 0
                   ? 0.0
                   : x->second / y->second;
    };
    std::printf(
        "a question shown, CPU of the pane / bare widgets, 4 answers:   %.2f (aim: within 2)\n",
        ratio(4));
    std::printf(
        "a question shown, CPU of the pane / bare widgets, 100 answers: %.2f (aim: within 2)\n",
        ratio(100));

    const Walk walk = WalkWithNext();
    if (walk.reached != Moves) {
        std::fprintf(stderr, "bench_pane: \">>\" reached question %d, not %d\n", walk.reached + 1,
                     Moves + 1);
        return 1;
    }
    std::printf("%d moves with \">>\": first %d %.1f ms (%.1f ms CPU), last %d %.1f ms (%.1f ms "
                "CPU); resident %.1f MB, then %.1f MB\n",
                Moves, Window, walk.firstMs, walk.firstCpuMs, Window, walk.lastMs, walk.lastCpuMs,
                walk.residentBefore, walk.residentAfter);
    std::printf("no growth, CPU time of the last / first %d moves: %.2f (aim: within 1.2)\n",
                Window, walk.firstCpuMs > 0 ? walk.lastCpuMs / walk.firstCpuMs : 0.0);
    std::printf("no growth, resident memory after %d moves: %+.1f MB (aim: within 2 MB)\n", Moves,
                walk.residentAfter - walk.residentBefore);
    benchmark::Shutdown();
    return 0;
}
