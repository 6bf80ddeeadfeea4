#include "core/model/Answer.h"

namespace kvalitor {

void Answer::SetText(const std::string& value) {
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
