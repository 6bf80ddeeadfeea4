// Any bytes through one question-format reader: it gives questions or an error with a line;
// whatever it reads goes into an exam, and the exam's questions written in the same format
// read back without error.
#pragma once

#include <cstdlib>
#include <string_view>
#include <variant>

#include "core/interchange/ExamTransfer.h"
#include "core/interchange/Interchange.h"
#include "core/model/ExamDocument.h"

inline int FuzzInterchange(kvalitor::InterchangeFormat format, std::string_view bytes) {
    using namespace kvalitor;
    const TextCodec codec;
    const InterchangeReadResult read = ReadQuestions(format, bytes, codec);
    const auto* set = std::get_if<QuestionSet>(&read);
    if (!set)
        return 0;
    ExamDocument doc;
    PictureConverter none;
    (void)AppendQuestions(doc, *set, none);
    std::vector<InterchangeNote> notes;
    const InterchangeText written = WriteQuestions(format, ForeignQuestionsOf(doc, none, notes));
    const InterchangeReadResult again = ReadQuestions(format, written.text, codec);
    if (std::holds_alternative<InterchangeError>(again))
        std::abort(); // what the program writes it must read
    return 0;
}
