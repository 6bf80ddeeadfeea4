#include "core/format/Scramble.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// Sixteen bytes at once: each complemented except 0xFF, and their order reversed.
__m128i ScrambleBlock16(__m128i w) {
    const __m128i ones = _mm_set1_epi8(-1);
    __m128i v = _mm_or_si128(_mm_xor_si128(w, ones), _mm_cmpeq_epi8(w, ones));
    v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8)); // bytes within 16-bit words
    v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));          // words within each half
    v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
    return _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)); // the halves
}
#endif

} // namespace

void ScrambleInto(std::string_view text, char* out) {
    const std::size_t n = text.size();
    const char* in = text.data();
    std::size_t i = 0;
    // Long texts are most of an exam file's bytes: sixteen or eight bytes a step.
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n - i - 16), ScrambleBlock16(w));
    }
#endif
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
