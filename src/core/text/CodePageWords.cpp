#include "core/text/CodePageWords.h"

namespace kvalitor {

std::string CodePageWords::operator()(MessageId id, const MessageArgs& args) {
    // The pattern is converted before it is filled: the values are in the code page already.
    const std::string pattern = LocalText(MessageContext(id), MessageText(id));
    return FillPlaceholders(codec.FromUtf8Replacing(pattern, &replaced), args);
}

std::string WordLocalIn(const TextCodec& codec, MessageId id, const MessageArgs& args) {
    CodePageWords words(codec);
    return words(id, args);
}

} // namespace kvalitor
