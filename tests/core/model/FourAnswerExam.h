// An exam of `questions` questions "Q0", "Q1", ... of four answers "A0" .. "A3" each, as written
// and read tests load it.
#pragma once

#include <string>

#include "core/model/ExamFile.h"

namespace kvalitor::testing {

inline ExamFileData FourAnswerExam(int questions) {
    ExamFileData d;
    for (int i = 0; i < questions; ++i) {
        Question& q = d.questions.emplace_back();
        q.SetText("Q" + std::to_string(i));
        for (int a = 0; a < 4; ++a) {
            q.AddAnswer();
            q.SetAnswerText("A" + std::to_string(a), a);
        }
    }
    return d;
}

} // namespace kvalitor::testing
