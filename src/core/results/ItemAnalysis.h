// Item analysis over the attempts of one exam: how hard each question was, how well it told
// the stronger candidates from the weaker, which answers drew the candidates, and how reliable
// the exam was as a whole. Pure functions of the records.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/results/AttemptRecord.h"

namespace kvalitor {

struct AnswerStats {
    std::string text;
    bool isTrue = false;
    int chosen = 0;        // by every candidate who was asked the question
    int chosenByUpper = 0; // by the upper group only
};

struct QuestionStats {
    std::string key;
    std::string text;
    int asked = 0;
    int right = 0;
    double difficulty = 0; // share right, 0..1
    // Pearson correlation of right (1/0) with the rest-score (the candidate's other questions
    // answered right); none when either does not vary.
    std::optional<double> pointBiserial;
    // Share right in the upper group minus share right in the lower group (each group the
    // 27% of the attempts with the most, resp. the fewest, questions right); none when a group
    // was not asked the question.
    std::optional<double> upperLowerIndex;
    std::vector<AnswerStats> answers; // in the order first shown
    bool nobodyRight = false;
    bool everybodyRight = false;
    // A false answer drew more of the upper group than every true one.
    bool distractorBeatsKey = false;
};

struct ExamStats {
    int attempts = 0;
    double mean = 0; // of the percent scores
    double sd = 0;   // of the percent scores, of the population
    // Kuder-Richardson 20 over the questions every attempt was asked; none with fewer than two
    // such questions or when the totals do not vary.
    std::optional<double> kr20;
    int kr20Questions = 0;
    // Attempts per ten percent: [0,10), [10,20), ..., [90,100].
    std::vector<int> distribution = std::vector<int>(10, 0);
    int upperGroupSize = 0;               // the size of each of the upper and lower groups
    std::vector<QuestionStats> questions; // in the order first asked
};

ExamStats AnalyseAttempts(const std::vector<AttemptRecord>& records);

// The number of attempts in each of the upper and lower groups of `attempts`: 27%, rounded,
// at least one when there are two attempts, never more than half.
int ExtremeGroupSize(int attempts);

} // namespace kvalitor
