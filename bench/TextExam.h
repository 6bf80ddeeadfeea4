// A text-only exam for the benchmarks: questions of 4 answers and no pictures, question texts of
// 80 characters and answers of 60, one true answer each.
#pragma once

#include <string>

#include "core/model/ExamDocument.h"

namespace kvalitor::bench {

// `head` followed by words of filler, cut to exactly `length` characters.
inline std::string TextOfLength(std::string head, std::size_t length) {
    static const std::string filler = " which of the following statements hold for the case "
                                      "described in the course notes and in the lectures";
    while (head.size() < length)
        head += filler;
    head.resize(length);
    return head;
}

// Appends `n` questions to a cleared document.
inline void FillTextExam(ExamDocument& doc, int n) {
    for (int i = 0; i < n; ++i) {
        Question* q = doc.AddQuestion();
        q->SetText(TextOfLength("Question " + std::to_string(i + 1) + ":", 80));
        for (int k = 0; k < 4; ++k) {
            q->AddAnswer();
            q->SetAnswerText(
                TextOfLength("Answer " + std::to_string(k + 1) + " of " + std::to_string(i + 1),
                             60),
                k);
        }
        q->SetAnswerTrue(1, i % 4);
    }
}

} // namespace kvalitor::bench
