// Core's texts in the user's language for what holds bytes in the exam's code page: the score
// report, the export, the printed page and the texts the panes show beside the exam's own.
#pragma once

#include <string>

#include "core/text/Messages.h"
#include "core/text/TextCodec.h"

namespace kvalitor {

// Words texts through the installed catalog into one code page and remembers whether a letter
// had to be replaced: a file is then told about once, however many labels lost a letter.
class CodePageWords {
public:
    explicit CodePageWords(TextCodec codec) : codec(std::move(codec)) {}

    // The text of `id` in the code page, a letter it cannot hold written as '?'; `args` are
    // code-page bytes already and are filled in unchanged.
    std::string operator()(MessageId id, const MessageArgs& args = {});

    bool Replaced() const { return replaced; }
    const TextCodec& Codec() const { return codec; }

private:
    TextCodec codec;
    bool replaced = false;
};

// One text of `id` in `codec`'s code page (see CodePageWords).
std::string WordLocalIn(const TextCodec& codec, MessageId id, const MessageArgs& args = {});

} // namespace kvalitor
