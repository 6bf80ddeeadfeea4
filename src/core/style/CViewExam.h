// The exam's style: fonts, texts and panel backgrounds.
#pragma once

namespace kvalitor {

class CViewExam {
public:
    CViewExam() = default;
};

} // namespace kvalitor
