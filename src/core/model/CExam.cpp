/*
 * Keeps a question's text, access text, level and flags together with its list of CBasic answers,
 * and writes or reads them through an archive. Every per-answer operation looks the answer up
 * through GetAnswer, which returns null for an index outside the list. Each such method therefore
 * reports a bad index as false or nullopt and never touches the list. The reader takes the fields
 * in exactly the order the writer emits them: the answers follow their count, and the picture
 * comes last.
 */
#include "core/model/CExam.h"

#include <utility>

#include "core/format/CArchive.h"
#include "core/format/Scramble.h"
#include "core/model/CRandomGenerator.h"

namespace kvalitor {

void CExam::AddAnswer() {
    answers.emplace_back();
}

bool CExam::RemoveAnswer(int index) {
    if (!GetAnswer(index))
        return false;
    answers.erase(answers.begin() + index);
    return true;
}

CBasic* CExam::GetAnswer(int index) {
    if (index < 0 || index >= GetAnswerCount())
        return nullptr;
    return &answers[static_cast<std::size_t>(index)];
}

const CBasic* CExam::GetAnswer(int index) const {
    // The const lookup reuses the non-const one; nothing is modified through the cast.
    return const_cast<CExam*>(this)->GetAnswer(index);
}

std::optional<std::string> CExam::GetAnswerText(int index) const {
    const CBasic* a = GetAnswer(index);
    if (!a)
        return std::nullopt;
    return a->GetText();
}

bool CExam::SetAnswerText(const std::string& value, int index) {
    CBasic* a = GetAnswer(index);
    if (!a)
        return false;
    a->SetText(value);
    return true;
}

bool CExam::SetAnswerTrue(int value, int index) {
    CBasic* a = GetAnswer(index);
    if (!a)
        return false;
    a->SetTrue(value);
    return true;
}

bool CExam::MarkAnswer(int value, int index) {
    CBasic* a = GetAnswer(index);
    if (!a)
        return false;
    a->SetMarked(value);
    // Any mark, even 0, records the question as answered.
    answered = 1;
    return true;
}

bool CExam::IsAnswerTrue(int index) const {
    const CBasic* a = GetAnswer(index);
    return a && a->IsTrue();
}

bool CExam::IsAnswerMarked(int index) const {
    const CBasic* a = GetAnswer(index);
    return a && a->IsMarked();
}

bool CExam::IsAnswerCorrect(int index) const {
    const CBasic* a = GetAnswer(index);
    return a && a->IsCorrectlyAnswered();
}

// A question with no answers counts as all correct.
bool CExam::AllAnswersCorrect() const {
    for (const CBasic& a : answers)
        if (!a.IsCorrectlyAnswered())
            return false;
    return true;
}

// A value outside 0..10 leaves the level as it is, and the current level is returned either way:
// SetLevel(11) on level 3 returns 3.
int CExam::SetLevel(int value) {
    if (value >= 0 && value <= 10)
        level = value;
    return level;
}

void CExam::ShuffleAnswers(CRandomGenerator& random) {
    // The generator is reseeded from the clock on every call, even when there are too few answers
    // to shuffle.
    random.SeedFromClock();
    const std::size_t n = answers.size();
    if (n < 2)
        return;
    std::vector<std::size_t> targets(n);
    for (std::size_t& t : targets)
        t = static_cast<std::size_t>(random.NextRandom()) % (n - 1);
    for (std::size_t i = 0; i < n; ++i)
        if (targets[i] != i)
            std::swap(answers[i], answers[targets[i]]);
}

void CExam::Serialize(CArchiveWriter& ar) const {
    ar.WriteInt(number);
    ar.WriteInt(level);
    ar.WriteText(Scramble(access));
    ar.WriteText(Scramble(text));
    ar.WriteInt(singleAnswer);
    ar.WriteInt(remembered);
    ar.WriteInt(answered);
    ar.WriteInt(static_cast<std::int32_t>(answers.size()));
    for (const CBasic& a : answers)
        a.Serialize(ar);
    picture.Serialize(ar);
}

void CExam::Serialize(CArchiveReader& ar, Shell& shell) {
    number = ar.ReadInt();
    level = ar.ReadInt();
    access = Scramble(ar.ReadText());
    // The text goes through SetText, so an empty stored text keeps the current one; the access
    // text is assigned directly.
    SetText(Scramble(ar.ReadText()));
    singleAnswer = ar.ReadInt();
    remembered = ar.ReadInt();
    answered = ar.ReadInt();
    // The stored count is passed to the archive's CheckCount with the smallest answer record size
    // before any answer is read.
    const std::size_t count = ar.CheckCount(ar.ReadInt(), CBasic::MinRecordBytes);
    for (std::size_t i = 0; i < count; ++i) {
        answers.emplace_back();
        answers.back().Serialize(ar);
    }
    picture.Serialize(ar, shell);
}

} // namespace kvalitor
