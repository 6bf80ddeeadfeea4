/*
 * Decodes a packed DIB (header, optional colour table, then pixel data) into top-first RGBA.
 * DecodeDib checks the header through the dib readers and refuses sizes, bit depths and
 * compressions it does not handle. It then copies the colour table into a Layout and slices the
 * pixel bytes from the pixel offset. A Canvas preset to opaque black, or to palette entry 0 for
 * RLE, receives each pixel through Put, which clips and flips stored rows. Uncompressed and
 * bit-field data go through DecodeRows, which needs every row present; RLE data go through
 * DecodeRle, which stops at the first command that would read past the run bytes.
 */
#include "core/model/DibDecoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

#include "core/model/Dib.h"

namespace kvalitor {

namespace {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// One channel of a bit-field pixel, scaled to 0..255.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // shift is the mask's lowest set bit and bits the width counted from there, so 0x03E0 gives
    // shift 5 and bits 5; a zero mask leaves bits 0, which Of reads as a channel of 0.
    explicit Channel(std::uint32_t m) : mask(m) {
        if (m != 0) {
            shift = std::countr_zero(m);
            bits = std::popcount(m >> shift);
        }
    }
    std::uint8_t Of(std::uint32_t pixel) const {
        if (bits == 0)
            return 0;
        std::uint32_t v = (pixel & mask) >> shift;
        // Fields of 8 bits or more keep their top 8 bits, so a 10-bit field holding 1023 gives
        // 255.
        if (bits >= 8)
            return static_cast<std::uint8_t>(v >> (bits - 8));
        // Narrower fields are stretched to the full range: with 5 bits, 31 gives 31*255/31 = 255
        // and 16 gives 4080/31 = 131.
        return static_cast<std::uint8_t>(v * 255u / ((1u << bits) - 1u));
    }
};

class Canvas {
public:
    Canvas(int width, int height, bool topDown)
        : width(width), height(height), topDown(topDown),
          rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {
        // Each alpha byte starts at 255 and Put never writes alpha, so the image is opaque; colour
        // bytes start at 0, black wherever no pixel is put.
        for (std::size_t i = 3; i < rgba.size(); i += 4)
            rgba[i] = 255;
    }
    // Row as stored in the DIB (0 = first stored row), clipped.
    void Put(std::int64_t x, std::int64_t storedRow, Rgb c) {
        // Coordinates outside the canvas are dropped, which lets RLE deltas and runs move past the
        // edges without writing.
        if (x < 0 || x >= width || storedRow < 0 || storedRow >= height)
            return;
        // Stored rows run from the bottom unless topDown, so stored row 0 of a bottom-up picture
        // of height 10 lands on canvas row 9.
        std::int64_t y = topDown ? storedRow : height - 1 - storedRow;
        std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)) *
                         4;
        rgba[at] = c.r;
        rgba[at + 1] = c.g;
        rgba[at + 2] = c.b;
    }
    int width, height;
    bool topDown;
    std::vector<std::uint8_t> rgba;
};

struct Layout {
    std::string_view dib;
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bits = 0;
    std::uint32_t compression = 0;
    std::vector<Rgb> palette;
    std::string_view pixels; // from the pixel offset to the end of the bytes
};

Rgb PaletteColor(const Layout& l, std::uint32_t index) {
    // An index beyond the colour table reads as black, as does every index when the table is
    // empty.
    return index < l.palette.size() ? l.palette[index] : Rgb{};
}

bool DecodeRows(const Layout& l, Canvas& canvas) {
    // Rows are padded to 4 bytes: 24 bits at width 5 gives (120+31)/32*4 = 16 bytes a row; 64-bit
    // arithmetic keeps the product below from overflowing before the size check.
    const std::uint64_t stride = (static_cast<std::uint64_t>(l.bits) * l.width + 31) / 32 * 4;
    // Requiring every row to lie within the pixel bytes lets the per-pixel reads below go
    // unchecked; a short image is refused rather than partly drawn.
    if (stride * static_cast<std::uint64_t>(l.height) > l.pixels.size())
        return false;
    const bool fields = l.compression == dib::BiBitfields;
    // Without bit fields, 16 bits read as 5-5-5 and 32 bits as 8-8-8 with the top byte ignored;
    // with them, the three masks are read from offsets 40, 44 and 48 of the DIB.
    std::array<Channel, 3> ch{Channel(0x7C00), Channel(0x03E0), Channel(0x001F)};
    if (l.bits == 32)
        ch = {Channel(0xFF0000), Channel(0x00FF00), Channel(0x0000FF)};
    if (fields) {
        ch = {Channel(dib::ReadU32(l.dib, 40)), Channel(dib::ReadU32(l.dib, 44)),
              Channel(dib::ReadU32(l.dib, 48))};
    }
    auto byteAt = [&](std::size_t i) { return static_cast<std::uint8_t>(l.pixels[i]); };
    for (int row = 0; row < l.height; ++row) {
        const std::size_t base = static_cast<std::size_t>(stride) * static_cast<std::size_t>(row);
        for (int x = 0; x < l.width; ++x) {
            const auto ux = static_cast<std::size_t>(x);
            Rgb c;
            switch (l.bits) {
            case 1:
                // The leftmost pixel sits in the highest bit: pixel 0 of a byte reads bit 7.
                c = PaletteColor(l, (byteAt(base + ux / 8) >> (7 - ux % 8)) & 1u);
                break;
            case 4:
                // Even pixels take the high nibble, odd ones the low.
                c = PaletteColor(l, (byteAt(base + ux / 2) >> (ux % 2 ? 0 : 4)) & 0xFu);
                break;
            case 8:
                c = PaletteColor(l, byteAt(base + ux));
                break;
            case 16: {
                // The two bytes form a little-endian 16-bit pixel.
                std::uint32_t p = byteAt(base + ux * 2) | (byteAt(base + ux * 2 + 1) << 8);
                c = {ch[0].Of(p), ch[1].Of(p), ch[2].Of(p)};
                break;
            }
            case 24:
                // Bytes are stored blue, green, red.
                c = {byteAt(base + ux * 3 + 2), byteAt(base + ux * 3 + 1), byteAt(base + ux * 3)};
                break;
            default: { // 32
                std::uint32_t p = dib::ReadU32(l.pixels, base + ux * 4);
                c = {ch[0].Of(p), ch[1].Of(p), ch[2].Of(p)};
                break;
            }
            }
            canvas.Put(x, row, c);
        }
    }
    return true;
}

// Run-length encoded rows (bottom-up only); pixels a run does not reach keep colour 0. Only the
// bytes of the image size are runs: they are what a saved picture carries, so a run that would
// reach past them must not show bytes that lie beyond (a held picture is followed by zeros).
std::string_view RunBytes(const Layout& l) {
    const std::uint64_t runBytes = dib::ImageSize(l.dib);
    return l.pixels.substr(
        0, static_cast<std::size_t>(std::min<std::uint64_t>(runBytes, l.pixels.size())));
}

void DecodeRle(const Layout& l, Canvas& canvas) {
    const bool four = l.compression == dib::BiRle4;
    const std::string_view s = RunBytes(l);
    std::size_t i = 0;
    std::int64_t x = 0, y = 0;
    auto put = [&](std::uint32_t index) {
        canvas.Put(x, y, PaletteColor(l, index));
        ++x;
    };
    // Two-byte commands are read until the bytes run out or y passes the last row; a truncated
    // delta or absolute run ends decoding with what is drawn so far.
    while (i + 2 <= s.size() && y < l.height) {
        const auto count = static_cast<std::uint8_t>(s[i]);
        const auto value = static_cast<std::uint8_t>(s[i + 1]);
        i += 2;
        if (count > 0) {
            for (unsigned k = 0; k < count; ++k) {
                // A run stops at the right edge rather than wrapping onto the next row.
                if (x >= l.width)
                    break;
                // In RLE4 an encoded run alternates the two nibbles of value, high first: count 5
                // with 0x12 gives 1, 2, 1, 2, 1.
                put(four ? (k % 2 ? value & 0xFu : value >> 4) : value);
            }
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++y;
        } else if (value == 1) { // end of bitmap
            break;
        } else if (value == 2) { // delta
            if (i + 2 > s.size())
                break;
            // Deltas only move right and up the stored rows; x and y are 64-bit, and Put drops
            // what lands outside the canvas.
            x += static_cast<std::uint8_t>(s[i]);
            y += static_cast<std::uint8_t>(s[i + 1]);
            i += 2;
        } else { // absolute run of `value` pixels, padded to a 16-bit boundary
            // RLE8 with 3 pixels takes 3 bytes and advances 4 after padding; RLE4 with 3 pixels
            // takes (3+1)/2 = 2 bytes and advances 2.
            const std::size_t bytes = four ? (value + 1u) / 2u : value;
            if (i + bytes > s.size())
                break;
            for (unsigned k = 0; k < value; ++k) {
                auto b = static_cast<std::uint8_t>(s[i + (four ? k / 2 : k)]);
                put(four ? (k % 2 ? b & 0xFu : b >> 4) : b);
            }
            i += bytes + (bytes % 2);
        }
    }
}

} // namespace

std::optional<DecodedImage> DecodeDib(std::string_view d) {
    const std::uint32_t hs = dib::HeaderSize(d);
    // A header size below the core form or past the end of the bytes is refused before any field
    // is read from it.
    if (hs < dib::CoreHeaderSize || hs > d.size())
        return std::nullopt;
    Layout l;
    l.dib = d;
    const std::int64_t w = dib::Width(d);
    const std::int64_t h = dib::Height(d);
    // A negative height marks top-down rows; INT32_MIN is refused because its magnitude does not
    // fit in an int.
    if (w <= 0 || h == 0 || h == INT32_MIN)
        return std::nullopt;
    l.topDown = h < 0;
    l.width = static_cast<int>(w);
    l.height = static_cast<int>(std::llabs(h));
    // The pixel cap is checked before the canvas is allocated.
    if (static_cast<std::uint64_t>(l.width) * static_cast<std::uint64_t>(l.height) >
        MaxDecodedPixels)
        return std::nullopt;
    l.bits = dib::BitCount(d);
    l.compression = dib::Compression(d);
    // RLE is accepted only at its own bit depth and bottom-up, bit fields only at 16 or 32 bits.
    switch (l.compression) {
    case dib::BiRgb:
        if (l.bits != 1 && l.bits != 4 && l.bits != 8 && l.bits != 16 && l.bits != 24 &&
            l.bits != 32)
            return std::nullopt;
        break;
    case dib::BiRle8:
        if (l.bits != 8 || l.topDown)
            return std::nullopt;
        break;
    case dib::BiRle4:
        if (l.bits != 4 || l.topDown)
            return std::nullopt;
        break;
    case dib::BiBitfields:
        if (l.bits != 16 && l.bits != 32)
            return std::nullopt;
        break;
    default:
        return std::nullopt;
    }
    const bool info = dib::IsInfoHeader(d);
    // Information headers use 4-byte table entries, core headers 3-byte ones; both store blue,
    // green, red first.
    const std::size_t entry = info ? 4 : 3;
    const std::size_t colors = static_cast<std::size_t>(dib::NumColors(d));
    const std::size_t table = dib::ColorTableOffset(d);
    // Entries are read only while whole ones remain, so a table cut off by the end of the bytes
    // gives a shorter palette.
    for (std::size_t k = 0; k < colors && table + (k + 1) * entry <= d.size(); ++k) {
        const std::size_t at = table + k * entry;
        l.palette.push_back({static_cast<std::uint8_t>(d[at + 2]),
                             static_cast<std::uint8_t>(d[at + 1]),
                             static_cast<std::uint8_t>(d[at])});
    }
    const std::uint64_t offset = dib::PixelOffset(d);
    if (offset > d.size())
        return std::nullopt;
    l.pixels = d.substr(static_cast<std::size_t>(offset));

    Canvas canvas(l.width, l.height, l.topDown);
    if (l.compression == dib::BiRle8 || l.compression == dib::BiRle4) {
        // Runs cannot reach more than 255 pixels for every two bytes; a picture far larger
        // than its runs could fill is not a picture. Zeros at the end of the runs paint nothing
        // (ends of line), and a held picture is followed by zeros that saving and loading it
        // again adds to: they are not counted, so that the verdict is the same either side of
        // a save.
        std::string_view runs = RunBytes(l);
        // When the runs are all zeros, find_last_not_of gives npos, and npos + 1 wraps to 0,
        // leaving no runs.
        runs = runs.substr(0, runs.find_last_not_of('\0') + 1);
        // With 10 run bytes the limit is 12 * 65536 = 786432 pixels.
        if (static_cast<std::uint64_t>(l.width) * static_cast<std::uint64_t>(l.height) >
            (static_cast<std::uint64_t>(runs.size()) + 2) * 256 * 256)
            return std::nullopt;
        // Pixels the runs never reach take palette entry 0; with no palette they keep the canvas's
        // black.
        if (!l.palette.empty()) {
            for (std::int64_t y = 0; y < l.height; ++y)
                for (std::int64_t x = 0; x < l.width; ++x)
                    canvas.Put(x, y, l.palette[0]);
        }
        DecodeRle(l, canvas);
    } else if (!DecodeRows(l, canvas)) {
        return std::nullopt;
    }
    DecodedImage image;
    image.width = l.width;
    image.height = l.height;
    image.rgba = std::move(canvas.rgba);
    return image;
}

} // namespace kvalitor
