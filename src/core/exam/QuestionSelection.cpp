#include "core/exam/QuestionSelection.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/model/RandomGenerator.h"
#include "core/session/Session.h"
#include "core/shell/Shell.h"
#include "core/shell/StatusProgress.h"

namespace kvalitor {

namespace {

constexpr std::uint64_t DrawRange = 32768; // the generator gives 15 bits a draw

void SwapItems(AnswerList& list, std::size_t a, std::size_t b) {
    std::swap(list[a], list[b]);
}

void SwapItems(QuestionList& list, std::size_t a, std::size_t b) {
    list.Swap(a, b);
}

// Fisher-Yates over any list that can swap its elements.
template <class List> void ShuffleList(List& list, RandomGenerator& random) {
    for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) {
        int j = RandomBelow(random, i + 1);
        if (j != i)
            SwapItems(list, static_cast<std::size_t>(i), static_cast<std::size_t>(j));
    }
}

} // namespace

int RandomBelow(RandomGenerator& random, int bound) {
    if (bound < 2)
        return 0;
    // Enough 15-bit draws to cover the bound; draws beyond the largest multiple of the bound are
    // thrown away so that no value is favoured.
    std::uint64_t range = DrawRange;
    while (range < static_cast<std::uint64_t>(bound))
        range *= DrawRange;
    const std::uint64_t limit = range - range % static_cast<std::uint64_t>(bound);
    for (;;) {
        std::uint64_t r = 0;
        for (std::uint64_t span = 1; span < range; span *= DrawRange)
            r = r * DrawRange + static_cast<std::uint64_t>(random.NextRandom());
        if (r < limit)
            return static_cast<int>(r % static_cast<std::uint64_t>(bound));
    }
}

void CutQuestions(Session& session) {
    ExamDocument& doc = session.Doc();
    session.Random().SeedFromEntropy();

    const int n = doc.GetQuestionCount();
    int m = doc.maxQuestions;
    if (m == 0)
        return;
    // A value from a file goes through the field's own range, as the setter would apply it.
    m = std::clamp(m, 2, 120);
    if (m >= n)
        return;

    Shell& shell = session.GetShell();
    shell.BeginWaitCursor();
    BeginStatusProgress(shell, n, MessageId::StatusCutting, doc.ready);
    // Selection sampling: the question at examined position i stays with probability
    // (still needed) / (not yet examined), which keeps exactly m, every subset alike.
    // The questions that go are removed in one pass at the end.
    int needed = m;
    std::vector<bool> kept(static_cast<std::size_t>(n));
    for (int examined = 0; examined < n; ++examined) {
        if (RandomBelow(session.Random(), n - examined) < needed) {
            --needed;
            kept[static_cast<std::size_t>(examined)] = true;
        }
        StepStatusProgress(shell);
    }
    doc.questions.KeepOnly([&kept](std::size_t i, const Question&) { return kept[i]; });
    EndStatusProgress(shell, ModeWord(doc.mode), doc.ready);
    shell.EndWaitCursor();
}

void ShuffleAnswersUniformly(Question& question, RandomGenerator& random) {
    ShuffleList(question.answers, random);
}

void MixQuestions(Session& session) {
    ExamDocument& doc = session.Doc();
    Shell& shell = session.GetShell();
    const int n = doc.GetQuestionCount();
    BeginStatusProgress(shell, n, MessageId::StatusMixer);
    if (n >= 2) {
        ShuffleList(doc.questions, session.Random());
        for (auto& question : doc.questions) {
            ShuffleAnswersUniformly(*question, session.Random());
            StepStatusProgress(shell);
        }
    }
    EndStatusProgress(shell, ModeWord(doc.mode), doc.ready);
}

void SelectMistakes(Session& session) {
    ExamDocument& doc = session.Doc();
    Shell& shell = session.GetShell();
    const int n = doc.GetQuestionCount();
    BeginStatusProgress(shell, n, MessageId::StatusSelection);
    doc.questions.KeepOnly([&shell](std::size_t, const Question& question) {
        StepStatusProgress(shell);
        return !question.AllAnswersCorrect();
    });
    EndStatusProgress(shell, ModeWord(doc.mode), doc.ready);
}

} // namespace kvalitor
