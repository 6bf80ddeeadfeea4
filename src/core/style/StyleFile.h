// The style file (.stl) as bytes: a pure reader and writer that ask nobody anything. What to tell
// the user about a file that cannot be read or a picture that had to be dropped is the caller's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "core/model/Picture.h"
#include "core/style/FontRecord.h"

namespace kvalitor {

class ArchiveReader;
class TextCodec;

// A font record's stored part: the description and the colour.
struct StoredFont {
    LOGFONT logFont;
    COLORREF colour = 0;
};

// Every field of a style file, in file order.
struct StyleFileData {
    std::int32_t reservedWord = 1;
    StoredFont answerFont;
    StoredFont questionFont;
    StoredFont messageFont;
    StoredFont mistakesFont;
    std::string congratulationText;
    std::string failureText;
    std::int32_t leftPlain = 1;
    std::int32_t rightPlain = 1;
    COLORREF leftColour = 0;
    COLORREF rightColour = 0;
    Picture backgroundPicture;
    // Read only: the file's picture was unusable and dropped ("Picture is too large.").
    bool pictureDropped = false;
};

enum class StyleFileError {
    ShortData,   // a text or size the remaining bytes cannot satisfy
    BadPicture,  // a picture record that cannot be skipped
    OutOfMemory, // the bytes asked for more memory than there is
};

class StyleFile {
public:
    using ReadResult = std::variant<StyleFileData, StyleFileError>;

    static ReadResult Read(std::string_view bytes, const TextCodec* codec = nullptr);
    // The same from an archive that may hold more; throws ArchiveError on damaged data.
    static StyleFileData ReadFrom(ArchiveReader& ar);
    static std::string Write(const StyleFileData& data);
};

} // namespace kvalitor
