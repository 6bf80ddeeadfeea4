#include "core/format/Scramble.h"

#include <cstdint>
#include <cstring>

namespace kvalitor {

namespace {

char Complement(char c) {
    const auto u = static_cast<unsigned char>(c);
    return static_cast<char>(u == 0xFF ? u : static_cast<unsigned char>(~u));
}

// Eight bytes at once, in the order they are loaded: each byte complemented except 0xFF.
std::uint64_t Complement8(std::uint64_t w) {
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr std::uint64_t high = 0x8080808080808080ULL;
    const std::uint64_t t = ~w;
    // The high bit of each byte of t that is not zero (a byte of w that is not 0xFF).
    const std::uint64_t nonZero = (((t & low7) + low7) | t) & high;
    const std::uint64_t wasFF = ((~nonZero & high) >> 7) * 0xFF;
    return t | wasFF;
}

std::uint64_t Reverse8(std::uint64_t w) {
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_bswap64(w);
#else
    std::uint64_t r = 0;
    for (int i = 0; i < 8; ++i, w >>= 8)
        r = (r << 8) | (w & 0xFF);
    return r;
#endif
}

} // namespace

void ScrambleInto(std::string_view text, char* out) {
    const std::size_t n = text.size();
    const char* in = text.data();
    std::size_t i = 0;
    // Eight bytes a step: long texts are most of an exam file's bytes.
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, in + i, 8);
        w = Reverse8(Complement8(w));
        std::memcpy(out + n - i - 8, &w, 8);
    }
    for (; i < n; ++i)
        out[n - 1 - i] = Complement(in[i]);
}

std::string Scramble(std::string_view text) {
    std::string result(text.size(), '\0');
    ScrambleInto(text, result.data());
    return result;
}

void ScrambleInPlace(std::string& text) {
    // From both ends at once, eight bytes a step while the two ends are that far apart, then a
    // byte a step in the middle: each byte is read and written once.
    char* p = text.data();
    std::size_t front = 0;
    std::size_t back = text.size(); // one past the last byte not yet done
    for (; back - front >= 16; front += 8, back -= 8) {
        std::uint64_t a;
        std::uint64_t b;
        std::memcpy(&a, p + front, 8);
        std::memcpy(&b, p + back - 8, 8);
        a = Reverse8(Complement8(a));
        b = Reverse8(Complement8(b));
        std::memcpy(p + front, &b, 8);
        std::memcpy(p + back - 8, &a, 8);
    }
    for (; back - front > 1; ++front) {
        --back;
        const char first = p[front];
        p[front] = Complement(p[back]);
        p[back] = Complement(first);
    }
    if (back - front == 1)
        p[front] = Complement(p[front]);
}

} // namespace kvalitor
