// A class of six candidates who sat one exam of four single-answer questions (answers A true,
// B and C false), the numbers of which are worked out by hand in ItemAnalysisTest.cpp.
//
//            Q1  Q2  Q3  Q4   right  score
//   Ann      A   A   A   B      3     75
//   Boris    A   A   A   B      3     75
//   Clara    A   A   B   B      2     50
//   Dmitri   A   B   C   A      2     50
//   Eva      A   C   B   C      1     25
//   Fedor    A   B   C   B      1     25
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/results/AttemptRecord.h"
#include "core/results/ResultsFolder.h"

namespace kvalitor::testing {

inline std::vector<AttemptRecord> ClassOfSix() {
    const char* names[6] = {"Ann", "Boris", "Clara", "Dmitri", "Eva", "Fedor"};
    const char* choices[6] = {"AAAB", "AAAB", "AABB", "ABCA", "ACBC", "ABCB"};
    const char* groups[6] = {"G-1", "G-1", "G-1", "G-2", "G-2", "G-2"};
    std::vector<AttemptRecord> records;
    for (int c = 0; c < 6; ++c) {
        AttemptRecord r;
        r.attemptId = std::string(31, '0') + static_cast<char>('1' + c);
        r.examId = "PH-1";
        r.examName = "Physics";
        r.fingerprint = std::string(32, 'f');
        r.firstName = names[c];
        r.lastName = std::string("Lind") + static_cast<char>('a' + c);
        r.group = groups[c];
        r.phone = "555";
        r.startedSeconds = 1'700'000'000 + c * 600;
        r.endedSeconds = *r.startedSeconds + 300;
        r.minutesUsed = 5;
        r.questionsAsked = 4;
        r.answered = 4;
        r.passMark = 50;
        for (int q = 0; q < 4; ++q) {
            RecordedQuestion rq;
            rq.text = "Q" + std::to_string(q + 1);
            rq.key = std::string(31, 'a') + static_cast<char>('1' + q);
            // Shown in another order to every candidate: the order does not count.
            rq.order = (q + c) % 4 + 1;
            const char choice = choices[c][q];
            rq.right = choice == 'A';
            for (char a : std::string("ABC"))
                rq.answers.push_back({rq.text + " " + a, a == 'A', a == choice});
            r.questions.push_back(rq);
        }
        r.score = r.RightCount() * 100 / 4;
        r.passed = r.score >= r.passMark;
        r.grade = r.passed ? "Success" : "Fail";
        records.push_back(r);
    }
    return records;
}

// Writes the class into `dir`.
inline void WriteClassOfSix(const std::string& dir) {
    for (const AttemptRecord& r : ClassOfSix()) {
        std::string reason;
        WriteRecordFile(dir, r, reason);
    }
}

} // namespace kvalitor::testing
