// A question: its text (the inherited one), answers, picture and the candidate's traces.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/Answer.h"
#include "core/model/AnswerRoom.h"
#include "core/model/Picture.h"

namespace kvalitor {

class RandomGenerator;

// Indexed operations do nothing and return false, none or 0 for an index outside
// 0 .. count - 1.
class Question : public Answer {
public:
    static constexpr const char* DefaultAccess = "Public";

    Question() = default;
    // A question with the text as read (not checked: an empty text is the caller's business).
    explicit Question(CompactText text) : Answer(std::move(text), 0, 0) {}
    // As read from a file, where the access is read too: the default is never made.
    Question(CompactText text, CompactText access)
        : Answer(std::move(text), 0, 0), access(std::move(access)) {}

    int GetAnswerCount() const { return static_cast<int>(answers.size()); }
    // Appends a default answer (default text, not true, not marked).
    void AddAnswer();
    bool RemoveAnswer(int index);
    Answer* GetAnswer(int index);
    const Answer* GetAnswer(int index) const;
    std::optional<std::string> GetAnswerText(int index) const;
    // An empty text leaves the answer unchanged but still succeeds.
    bool SetAnswerText(std::string_view value, int index);
    // A value other than 0 or 1 counts as 0.
    bool SetAnswerTrue(int value, int index);
    // As above; also marks the question answered, whatever the value.
    bool MarkAnswer(int value, int index);
    bool IsAnswerTrue(int index) const;
    bool IsAnswerMarked(int index) const;
    bool IsAnswerCorrect(int index) const;
    // True when every answer's mark matches its truth (also without answers).
    bool AllAnswersCorrect() const;

    bool IsAnswered() const { return answered != 0; }
    void ClearAnswered() { answered = 0; }
    // Store 1 only for the value 1.
    void SetRemembered(int value) { remembered = value == 1 ? 1 : 0; }
    bool IsRemembered() const { return remembered != 0; }
    void SetSingleAnswer(int value) { singleAnswer = value == 1 ? 1 : 0; }
    bool IsSingleAnswer() const { return singleAnswer != 0; }
    // -1 reads; 0..10 is stored; anything else leaves the level. Returns the level held.
    int SetLevel(int value);
    int GetLevel() const { return level; }
    int GetNumber() const { return number; }
    std::string_view GetAccess() const { return access; }

    // Rearranges the answers with the generator, seeded from its clock (each answer keeps its
    // text and truth).
    void ShuffleAnswers(RandomGenerator& random);

    // Leaves the question's and its answers' texts empty, their holds given to `release`.
    void GiveTexts(TextRelease& release) noexcept {
        release.Take(text);
        release.Take(access);
        for (Answer& answer : answers)
            release.Take(answer.text);
    }

    // The picture as RGBA pixels for display; none without a picture.
    std::optional<DecodedImage> GetPictureBitmap() const { return picture.MakeBitmap(); }

    // DefaultAccess, shared as the default text is.
    static const CompactText& SharedDefaultAccess();

    // Smallest question record: six ints (number, level, the three flags, the answer count),
    // two one-byte texts and the picture tag.
    static constexpr std::size_t MinRecordBytes = 4 * 6 + 1 + 1 + 4;

    int number = 0;
    int level = 5;
    CompactText access = SharedDefaultAccess();
    int answered = 0;
    int remembered = 0;
    int singleAnswer = 1;
    AnswerList answers;
    Picture picture;
};

} // namespace kvalitor
