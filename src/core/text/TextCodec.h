// Conversion between the exam's single-byte code page and the UTF-8 the windows and the CLI speak.
// Model texts stay bytes in the code page; only the boundary converts (glibc iconv).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kvalitor {

class TextCodec {
public:
    static constexpr const char* DefaultCodePage = "CP1251";

    explicit TextCodec(std::string codePage = DefaultCodePage);

    const std::string& CodePage() const { return codePage; }

    // True when iconv knows the code page (in both directions with UTF-8).
    static bool IsKnown(const std::string& codePage);

    // Code-page bytes to UTF-8; a byte the code page does not define becomes U+FFFD.
    std::string ToUtf8(std::string_view bytes) const;

    // UTF-8 to code-page bytes; none when a character cannot be held by the code page
    // or the input is not valid UTF-8.
    std::optional<std::string> FromUtf8(std::string_view utf8) const;

    // UTF-8 to code-page bytes, each character the code page cannot hold (or invalid byte)
    // written as '?'; `replaced` (when given) is set when that happened.
    std::string FromUtf8Replacing(std::string_view utf8, bool* replaced = nullptr) const;

    // The first character the code page cannot hold (as UTF-8), or none when all fit.
    std::optional<std::string> FirstUnrepresentable(std::string_view utf8) const;

    // Little-endian UTF-16 code units to code-page bytes, the way the old 16-bit texts of exam
    // files are read: a character the code page cannot hold becomes '?'.
    std::string FromUtf16(std::u16string_view text) const;

private:
    std::string codePage;
};

} // namespace kvalitor
