// Two classes of six candidates who sat one exam of four single-answer questions (answers A true,
// B and C false), the numbers of which are worked out by hand in ItemAnalysisTest.cpp.
//
// ClassOfSix: every attempt was asked every question.
//
//            Q1  Q2  Q3  Q4   right  score
//   Ann      A   A   A   B      3     75
//   Boris    A   A   A   B      3     75
//   Clara    A   A   B   B      2     50
//   Dmitri   A   B   C   A      2     50
//   Eva      A   C   B   C      1     25
//   Fedor    A   B   C   B      1     25
//
// ClassAskedThree: the exam asks at most three of its four questions, so every attempt was
// asked another three ("-": not asked).
//
//            Q1  Q2  Q3  Q4   right  score
//   Ann      A   B   C   -      1     33
//   Boris    A   B   -   A      2     66
//   Clara    A   -   A   A      3    100
//   Dmitri   -   A   B   C      1     33
//   Eva      A   C   B   -      1     33
//   Fedor    -   B   C   B      0      0
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/results/AttemptRecord.h"
#include "core/results/ResultsFolder.h"

namespace kvalitor::testing {

// Six attempts, one per line of `choices`: the letter each chose for Q1..Q4, or '-' for a
// question that attempt was not asked.
inline std::vector<AttemptRecord> ClassChoosing(const char* const (&choices)[6]) {
    const char* names[6] = {"Ann", "Boris", "Clara", "Dmitri", "Eva", "Fedor"};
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
        r.passMark = 50;
        for (int q = 0; q < 4; ++q) {
            const char choice = choices[c][q];
            if (choice == '-')
                continue;
            RecordedQuestion rq;
            rq.text = "Q" + std::to_string(q + 1);
            rq.key = std::string(31, 'a') + static_cast<char>('1' + q);
            // Shown in another order to every candidate: the order does not count.
            rq.order = (q + c) % 4 + 1;
            rq.right = choice == 'A';
            for (char a : std::string("ABC"))
                rq.answers.push_back({rq.text + " " + a, a == 'A', a == choice});
            r.questions.push_back(rq);
        }
        r.questionsAsked = static_cast<int>(r.questions.size());
        r.answered = r.questionsAsked;
        r.score = r.RightCount() * 100 / r.questionsAsked;
        r.passed = r.score >= r.passMark;
        r.grade = r.passed ? "Success" : "Fail";
        records.push_back(r);
    }
    return records;
}

inline std::vector<AttemptRecord> ClassOfSix() {
    const char* const choices[6] = {"AAAB", "AAAB", "AABB", "ABCA", "ACBC", "ABCB"};
    return ClassChoosing(choices);
}

inline std::vector<AttemptRecord> ClassAskedThree() {
    const char* const choices[6] = {"ABC-", "AB-A", "A-AA", "-ABC", "ACB-", "-BCB"};
    return ClassChoosing(choices);
}

// Writes the class into `dir`.
inline void WriteClassOfSix(const std::string& dir) {
    for (const AttemptRecord& r : ClassOfSix()) {
        std::string reason;
        WriteRecordFile(dir, r, reason);
    }
}

} // namespace kvalitor::testing
