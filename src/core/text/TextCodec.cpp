/*
 * Converts text between the code page named at construction and UTF-8 or UTF-16LE through iconv.
 * Each conversion opens its own IconvHandle, which closes the descriptor when it leaves scope, and
 * passes the input to Convert. The methods differ in what they do where Convert stops: ToUtf8
 * writes U+FFFD for one byte, the replacing encoders write '?' for one character, and FromUtf8 and
 * FirstUnrepresentable give up there.
 */
#include "core/text/TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <vector>

#include "core/text/Utf8.h"

namespace kvalitor {

namespace {

// Owns one iconv descriptor for the duration of a conversion.
class IconvHandle {
public:
    IconvHandle(const std::string& to, const std::string& from)
        : cd(iconv_open(to.c_str(), from.c_str())) {}
    ~IconvHandle() {
        if (Valid())
            iconv_close(cd);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    bool Valid() const { return cd != reinterpret_cast<iconv_t>(-1); }

    // Converts one piece; returns false on an invalid or unconvertible sequence and leaves
    // `in` pointing at it.
    bool Convert(const char*& in, size_t& inLeft, std::string& out) {
        // iconv writes into this 256-byte buffer. E2BIG only means the buffer filled, so the loop
        // appends it and carries on.
        char buffer[256];
        while (inLeft > 0) {
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            char* inPtr = const_cast<char*>(in);
            size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
            // Output is appended even when the call fails, so text converted before a bad sequence
            // is kept.
            out.append(buffer, static_cast<size_t>(outPtr - buffer));
            in = inPtr;
            if (rc == static_cast<size_t>(-1)) {
                if (errno == E2BIG)
                    continue;
                return false;
            }
        }
        return true;
    }

private:
    iconv_t cd;
};

} // namespace

TextCodec::TextCodec(std::string codePageName) : codePage(std::move(codePageName)) {}

bool TextCodec::IsKnown(const std::string& name) {
    IconvHandle a("UTF-8", name);
    IconvHandle b(name, "UTF-8");
    // A name counts as known only when both directions open.
    return a.Valid() && b.Valid();
}

std::string TextCodec::ToUtf8(std::string_view bytes) const {
    std::string out;
    IconvHandle h("UTF-8", codePage);
    // With an unknown code page the bytes are returned unchanged.
    if (!h.Valid())
        return std::string(bytes);
    const char* in = bytes.data();
    size_t left = bytes.size();
    // Each failure costs exactly one input byte, replaced by the UTF-8 replacement character, and
    // conversion resumes after it.
    while (!h.Convert(in, left, out)) {
        out += "\xEF\xBF\xBD";
        ++in;
        --left;
    }
    return out;
}

std::optional<std::string> TextCodec::FromUtf8(std::string_view utf8) const {
    std::string out;
    IconvHandle h(codePage, "UTF-8");
    if (!h.Valid())
        return std::nullopt;
    const char* in = utf8.data();
    size_t left = utf8.size();
    if (!h.Convert(in, left, out))
        return std::nullopt;
    return out;
}

std::string TextCodec::FromUtf8Replacing(std::string_view utf8, bool* replaced) const {
    std::string out;
    IconvHandle h(codePage, "UTF-8");
    const char* in = utf8.data();
    size_t left = utf8.size();
    if (!h.Valid()) {
        // An unknown code page holds nothing but plain ASCII for sure.
        for (char c : utf8) {
            // In this branch every byte of 0x80 or above becomes '?', so a two-byte letter yields
            // two '?'.
            const bool ascii = static_cast<unsigned char>(c) < 0x80;
            out += ascii ? c : '?';
            if (!ascii && replaced)
                *replaced = true;
        }
        return out;
    }
    while (!h.Convert(in, left, out)) {
        // This skips the whole UTF-8 sequence of the failing character, capped at the bytes left,
        // so a truncated sequence at the end cannot run past the input.
        const size_t skip = std::min(Utf8SequenceLength(static_cast<unsigned char>(*in)), left);
        out += '?';
        in += skip;
        left -= skip;
        if (replaced)
            *replaced = true;
    }
    return out;
}

std::optional<std::string> TextCodec::FirstUnrepresentable(std::string_view utf8) const {
    IconvHandle h(codePage, "UTF-8");
    if (!h.Valid())
        return std::string(utf8.substr(0, utf8.empty() ? 0 : Utf8SequenceLength(utf8[0])));
    std::string out;
    const char* in = utf8.data();
    size_t left = utf8.size();
    if (h.Convert(in, left, out))
        return std::nullopt;
    size_t n = std::min(Utf8SequenceLength(static_cast<unsigned char>(*in)), left);
    return std::string(in, n);
}

std::string TextCodec::FromUtf16(std::u16string_view text) const {
    std::string out;
    IconvHandle h(codePage, "UTF-16LE");
    if (!h.Valid())
        return out;
    std::vector<char> bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t c : text) {
        // Units are laid out little-endian to match "UTF-16LE", so 0x0041 becomes 0x41 0x00.
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    const char* in = bytes.data();
    size_t left = bytes.size();
    while (!h.Convert(in, left, out)) {
        // Skip one UTF-16 unit (or a surrogate pair) that the code page cannot hold.
        size_t skip = 2;
        if (left >= 4) {
            // in[1] is the high byte of the failing unit. A value of 0xD8 to 0xDB marks a high
            // surrogate, so its pair's four bytes are skipped as one character.
            unsigned hi = static_cast<unsigned char>(in[1]);
            if (hi >= 0xD8 && hi <= 0xDB)
                skip = 4;
        }
        skip = std::min(skip, left);
        out += '?';
        in += skip;
        left -= skip;
    }
    return out;
}

} // namespace kvalitor
