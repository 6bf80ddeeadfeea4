/*
 * Keeps a question's answers in a list. Every indexed operation goes through GetAnswer's bounds
 * check, so an index outside the list yields null, which the callers turn into false or none.
 */
#include "core/model/Question.h"

#include <utility>

#include "core/model/RandomGenerator.h"

namespace kvalitor {

const CompactText& Question::SharedDefaultAccess() {
    // Built once on first use and shared by every question that keeps the default access.
    static const CompactText text(DefaultAccess);
    return text;
}

void Question::AddAnswer() {
    answers.emplace_back();
}

bool Question::RemoveAnswer(int index) {
    if (!GetAnswer(index))
        return false;
    answers.erase(answers.begin() + index);
    return true;
}

Answer* Question::GetAnswer(int index) {
    if (index < 0 || index >= GetAnswerCount())
        return nullptr;
    return &answers[static_cast<std::size_t>(index)];
}

const Answer* Question::GetAnswer(int index) const {
    // The const_cast only lets this overload share the checked lookup; nothing is written through
    // it.
    return const_cast<Question*>(this)->GetAnswer(index);
}

std::optional<std::string> Question::GetAnswerText(int index) const {
    const Answer* a = GetAnswer(index);
    if (!a)
        return std::nullopt;
    return std::string(a->GetText());
}

bool Question::SetAnswerText(std::string_view value, int index) {
    Answer* a = GetAnswer(index);
    if (!a)
        return false;
    a->SetText(value);
    return true;
}

bool Question::SetAnswerTrue(int value, int index) {
    Answer* a = GetAnswer(index);
    if (!a)
        return false;
    a->SetTrue(value);
    return true;
}

bool Question::MarkAnswer(int value, int index) {
    Answer* a = GetAnswer(index);
    if (!a)
        return false;
    a->SetMarked(value);
    answered = 1;
    return true;
}

bool Question::IsAnswerTrue(int index) const {
    const Answer* a = GetAnswer(index);
    return a && a->IsTrue();
}

bool Question::IsAnswerMarked(int index) const {
    const Answer* a = GetAnswer(index);
    return a && a->IsMarked();
}

bool Question::IsAnswerCorrect(int index) const {
    const Answer* a = GetAnswer(index);
    return a && a->IsCorrectlyAnswered();
}

bool Question::AllAnswersCorrect() const {
    for (const Answer& a : answers)
        if (!a.IsCorrectlyAnswered())
            return false;
    return true;
}

int Question::SetLevel(int value) {
    if (value >= 0 && value <= 10)
        level = value;
    return level;
}

void Question::ShuffleAnswers(RandomGenerator& random) {
    // Reseeded on every call, even when there are fewer than two answers to move.
    random.SeedFromClock();
    const std::size_t n = answers.size();
    if (n < 2)
        return;
    // All targets are drawn before any swap, each in 0 .. n - 2. For example, with answers A, B, C
    // and targets 1, 0, 0, the swaps give B A C, then A B C, then C B A.
    std::vector<std::size_t> targets(n);
    for (std::size_t& t : targets)
        t = static_cast<std::size_t>(random.NextRandom()) % (n - 1);
    for (std::size_t i = 0; i < n; ++i)
        if (targets[i] != i)
            std::swap(answers[i], answers[targets[i]]);
}

} // namespace kvalitor
