/*
 * Setters for an answer's text and flags: an empty text is ignored, and each flag stores 1 only
 * for exactly 1, else 0.
 */
#include "core/model/Answer.h"

namespace kvalitor {

const CompactText& Answer::SharedDefaultText() {
    static const CompactText text(DefaultText);
    return text;
}

void Answer::SetText(std::string_view value) {
    if (!value.empty())
        text = value;
}

void Answer::SetTrue(int value) {
    isTrue = value == 1 ? 1 : 0;
}

void Answer::SetMarked(int value) {
    marked = value == 1 ? 1 : 0;
}

} // namespace kvalitor
