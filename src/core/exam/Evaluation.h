// Judging an attempt: the score, the pass mark, the grade and the result message.
#pragma once

#include <string>
#include <vector>

#include "core/text/TextCodec.h"

namespace kvalitor {

class ExamDocument;
class Style;

// The score needed to pass: successPercent in the older layout; in the newer one lowPercent
// with levels, highPercent with success/failure.
int PassMark(const ExamDocument& doc);

// The grade of `score`: "Success"/"Fail" in the older layout, otherwise one of the four
// signatures (levels) or highSignature/failureSignature (success/failure). In the exam's code
// page; the older layout's words in the user's language.
std::string GradeTextFor(const ExamDocument& doc, int score);
// The grade of the document's lastScore.
std::string GradeText(const ExamDocument& doc);

// "You have: " + " " + score + "%\n" + the ending text, in the user's language and in the code
// page of `codec` (the ending text is in it already).
std::string MakeResultText(int score, const std::string& endingText,
                           const TextCodec& codec = TextCodec());

// Everything the end of an attempt decides, computed without changing anything.
struct AttemptEvaluation {
    int questionCount = 0;
    int right = 0;
    // Whole percent, truncated; 0 for an attempt without questions.
    int score = 0;
    int passMark = 0;
    bool passed = false;
    std::string grade;
    std::string resultText;
    // 0-based positions of the questions kept for review, in the order they were asked.
    std::vector<int> mistakes;
};

// The ending texts come from `style` (the style the views show).
AttemptEvaluation EvaluateAttempt(const ExamDocument& doc, const Style& style);

} // namespace kvalitor
