// An answer of a question; also the base of the question itself (never deleted through it: no
// virtual destructor, so that an answer is no more than its text and two ints).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "core/model/CompactText.h"

namespace kvalitor {

class Answer {
public:
    // The text a new answer or question shows until the examiner types one.
    static constexpr const char* DefaultText = "You should click here for entry text.";

    Answer() = default;
    // The fields as read, taken as they are.
    Answer(CompactText text, int isTrue, int marked)
        : text(std::move(text)), isTrue(isTrue), marked(marked) {}

    std::string_view GetText() const { return text; }
    // An empty text is ignored.
    void SetText(std::string_view value);
    // Any value other than 0 or 1 stores 0.
    void SetTrue(int value);
    void SetMarked(int value);
    bool IsTrue() const { return isTrue != 0; }
    bool IsMarked() const { return marked != 0; }
    bool IsCorrectlyAnswered() const { return isTrue == marked; }

    // DefaultText, shared by every answer that holds it: a new answer makes no bytes.
    static const CompactText& SharedDefaultText();

    // Smallest answer record: a one-byte text prefix and two ints.
    static constexpr std::size_t MinRecordBytes = 1 + 4 + 4;

    // The fields hold what the file holds. The operations above apply the set rules; code that
    // takes values as read (the file reader, tools) assigns the fields directly.
    CompactText text = SharedDefaultText();
    int isTrue = 0;
    int marked = 0;
};

} // namespace kvalitor
