// Questions on their way in from, or out to, another program's file: UTF-8 texts with "\n"
// line breaks, true flags and the picture as the other program's image bytes. Converting them
// to and from the exam (code page, DIB) is ExamTransfer's work.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/text/Messages.h"

namespace kvalitor {

enum class InterchangeFormat { Aiken, Gift, MoodleXml };

// The largest file the readers take: far above any real question bank, and it bounds every
// allocation the readers make.
constexpr std::size_t MaxInterchangeBytes = std::size_t{64} << 20;

struct ForeignAnswer {
    std::string text;
    bool isTrue = false;
    friend bool operator==(const ForeignAnswer&, const ForeignAnswer&) = default;
};

struct ForeignPicture {
    std::string bytes;
    // Lower-case file extension that names the image's kind ("png", "jpg", "gif", ...).
    std::string type;
    friend bool operator==(const ForeignPicture&, const ForeignPicture&) = default;
};

struct ForeignQuestion {
    // Where the question starts in its file (1-based line), 0 when it comes from an exam.
    int line = 0;
    std::string title;
    std::string text;
    std::vector<ForeignAnswer> answers;
    bool single = true;
    std::optional<ForeignPicture> picture;
};

// Something the user is told about a read or a write: skipped questions, dropped parts.
using InterchangeNote = MessageNote;

struct QuestionSet {
    std::vector<ForeignQuestion> questions;
    std::vector<InterchangeNote> notes;
    int skipped = 0;
};

// Input that cannot be read as the format at all, with the line where reading stopped.
struct InterchangeError {
    int line = 0;
    MessageId id;
    MessageArgs args;
};

using InterchangeReadResult = std::variant<QuestionSet, InterchangeError>;

// One of `trueCount` equal shares of 100 percent, with up to five decimals as the learning
// platforms write them ("50", "33.33333").
std::string EqualShare(int trueCount);

struct InterchangeText {
    std::string text;
    std::vector<InterchangeNote> notes;
};

} // namespace kvalitor
