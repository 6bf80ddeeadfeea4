// The document's state as types. The exam file and the settings store keep their numbers;
// they are converted where those are read and written, nowhere else.
#pragma once

#include "core/text/Messages.h"

namespace kvalitor {

class ExamDocument;

// What the document is being used for.
enum class DocumentMode {
    Idle,   // nothing to edit or sit (the file and the settings once knew it as -1)
    Modify, // the examiner edits the exam (0)
    Exam,   // an attempt runs, or its mistakes are reviewed (1)
};

// Whether an attempt has ended with a result (its mistakes and report available; -2 once).
enum class ResultState {
    None,
    Ended,
};

namespace state {
// The attempt-state changes' hold on the fields below (core/exam/AttemptState.cpp).
class Writer;
} // namespace state

// A state field of the document: read as its value anywhere; written only by the named state
// changes (core/exam/AttemptState.h) and by the document when it is cleared.
template <class T> class StateField {
public:
    constexpr explicit StateField(T initial) : value(initial) {}
    StateField(const StateField&) = delete;
    StateField& operator=(const StateField&) = delete;
    constexpr operator T() const { return value; }

private:
    friend class state::Writer;
    friend class ExamDocument;
    StateField& operator=(T v) {
        value = v;
        return *this;
    }

    T value;
};

// The exam file's layout: the older one of version 1.0.0.4, or the newer one of 1.0.0.5 that
// the file marks with 101 where the older one holds the pass mark.
enum class FileLayout {
    Old,
    New,
};

// The activity word of a mode in the status bar: "Modify", "Exam On", or the idle word.
inline MessageId ModeWord(DocumentMode mode) {
    switch (mode) {
    case DocumentMode::Modify:
        return MessageId::StatusModify;
    case DocumentMode::Exam:
        return MessageId::StatusExamOn;
    case DocumentMode::Idle:
        break;
    }
    return MessageId::StatusIdle;
}

} // namespace kvalitor
