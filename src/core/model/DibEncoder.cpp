/*
 * Packs RGBA pixels into a bottom-up DIB and shrinks images by area averaging. EncodeDib first
 * lays each pixel over white, collecting distinct colours into a table while there are at most
 * 256. It then writes the header built by Header, followed by an 8-bit image with that table or a
 * 24-bit one without. ScaleDownOffer picks a size that fits a screen, and ScaleDown averages
 * source blocks to reach a given size.
 */
#include "core/model/DibEncoder.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/model/Dib.h"

namespace kvalitor {

namespace {

// One pixel laid over white, as 0x00RRGGBB.
std::uint32_t OverWhite(const std::uint8_t* p) {
    const unsigned a = p[3];
    // mix rounds c*a/255 + 255*(255-a)/255 to nearest: a = 128 with c = 0 gives (32385 + 127)/255
    // = 127, and a = 0 gives 255 whatever c is.
    auto mix = [a](unsigned c) { return (c * a + 255u * (255u - a) + 127u) / 255u; };
    return (mix(p[0]) << 16) | (mix(p[1]) << 8) | mix(p[2]);
}

std::string Header(int width, int height, int bits, std::uint32_t imageSize, int colorsUsed) {
    // Fields not written below stay zero, among them compression at offset 16 and the resolutions.
    std::string h(dib::InfoHeaderSize, '\0');
    dib::PutU32(h, 0, dib::InfoHeaderSize);
    dib::PutU32(h, 4, static_cast<std::uint32_t>(width));
    // A positive height marks bottom-up rows.
    dib::PutU32(h, 8, static_cast<std::uint32_t>(height));
    dib::PutU16(h, 12, 1);
    dib::PutU16(h, 14, static_cast<std::uint16_t>(bits));
    dib::PutU32(h, 20, imageSize);
    // The table length at 8 bits, 0 at 24 bits.
    dib::PutU32(h, 32, static_cast<std::uint32_t>(colorsUsed));
    return h;
}

} // namespace

std::optional<std::string> EncodeDib(const DecodedImage& image) {
    if (image.width <= 0 || image.height <= 0)
        return std::nullopt;
    const auto w = static_cast<std::size_t>(image.width);
    const auto h = static_cast<std::size_t>(image.height);
    // The product is formed in 64 bits before the cap; with w*h at most 2^24, w*h*4 fits in
    // size_t.
    if (static_cast<std::uint64_t>(w) * h > MaxDecodedPixels || image.rgba.size() != w * h * 4)
        return std::nullopt;

    // The colours as laid over white, and the first 256 of them in the order met.
    std::vector<std::uint32_t> pixels(w * h);
    std::unordered_map<std::uint32_t, std::uint8_t> index;
    std::vector<std::uint32_t> table;
    bool indexed = true;
    // Once a 257th distinct colour appears indexing stops, but the loop goes on flattening the
    // remaining pixels, which the 24-bit path reads.
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = OverWhite(&image.rgba[i * 4]);
        if (!indexed || index.count(pixels[i]))
            continue;
        if (table.size() == 256) {
            indexed = false;
            continue;
        }
        // Table positions run 0..255, the same as the 8-bit pixel values written later.
        index.emplace(pixels[i], static_cast<std::uint8_t>(table.size()));
        table.push_back(pixels[i]);
    }

    const int bits = indexed ? 8 : 24;
    // 8 bits at width 5 gives (40+31)/32*4 = 8 bytes a row; 24 bits at width 5 gives 16.
    const std::size_t stride = (w * static_cast<std::size_t>(bits) + 31) / 32 * 4;
    const std::size_t imageSize = stride * h;
    std::string out = Header(image.width, image.height, bits, static_cast<std::uint32_t>(imageSize),
                             indexed ? static_cast<int>(table.size()) : 0);
    if (indexed) {
        for (std::uint32_t rgb : table) {
            out += static_cast<char>(rgb & 0xFF);         // blue
            out += static_cast<char>((rgb >> 8) & 0xFF);  // green
            out += static_cast<char>((rgb >> 16) & 0xFF); // red
            out += '\0';
        }
    }
    const std::size_t rows = out.size();
    // Resizing with zeros fills the row padding in advance; the loops write only pixel bytes.
    out.resize(rows + imageSize, '\0');
    for (std::size_t y = 0; y < h; ++y) {
        // DIB rows run from the bottom.
        char* row = out.data() + rows + (h - 1 - y) * stride;
        const std::uint32_t* from = &pixels[y * w];
        for (std::size_t x = 0; x < w; ++x) {
            if (indexed) {
                // When indexed, every colour met is in index, so operator[] finds an entry rather
                // than inserting one.
                row[x] = static_cast<char>(index[from[x]]);
            } else {
                // Bytes are written blue, green, red.
                row[x * 3] = static_cast<char>(from[x] & 0xFF);
                row[x * 3 + 1] = static_cast<char>((from[x] >> 8) & 0xFF);
                row[x * 3 + 2] = static_cast<char>((from[x] >> 16) & 0xFF);
            }
        }
    }
    return out;
}

DecodedImage ScaleDown(const DecodedImage& image, int width, int height) {
    DecodedImage out;
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return out;
    // Clamping to between 1 and the source size means ScaleDown never enlarges.
    out.width = std::clamp(width, 1, image.width);
    out.height = std::clamp(height, 1, image.height);
    out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
    const auto sw = static_cast<std::uint64_t>(image.width);
    const auto sh = static_cast<std::uint64_t>(image.height);
    const auto dw = static_cast<std::uint64_t>(out.width);
    const auto dh = static_cast<std::uint64_t>(out.height);
    for (std::uint64_t y = 0; y < dh; ++y) {
        // The source rows and columns a target pixel covers (at least one of each).
        const std::uint64_t y0 = y * sh / dh;
        // With 5 source columns into 2, target 0 covers source 0..1 and target 1 covers 2..4; max
        // keeps at least one source row or column.
        const std::uint64_t y1 = std::max(y0 + 1, (y + 1) * sh / dh);
        for (std::uint64_t x = 0; x < dw; ++x) {
            const std::uint64_t x0 = x * sw / dw;
            const std::uint64_t x1 = std::max(x0 + 1, (x + 1) * sw / dw);
            std::uint64_t sum[4] = {0, 0, 0, 0};
            for (std::uint64_t sy = y0; sy < y1; ++sy) {
                const std::uint8_t* p = &image.rgba[(sy * sw + x0) * 4];
                for (std::uint64_t sx = x0; sx < x1; ++sx, p += 4)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += p[c];
            }
            const std::uint64_t n = (y1 - y0) * (x1 - x0);
            std::uint8_t* q = &out.rgba[(y * dw + x) * 4];
            for (int c = 0; c < 4; ++c)
                q[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
        }
    }
    return out;
}

std::optional<PixelSize> ScaleDownOffer(PixelSize picture, PixelSize screen) {
    if (screen.width <= 0 || screen.height <= 0 || picture.width <= 0 || picture.height <= 0)
        return std::nullopt;
    const auto pw = static_cast<std::int64_t>(picture.width);
    const auto ph = static_cast<std::int64_t>(picture.height);
    const auto sw = static_cast<std::int64_t>(screen.width);
    const auto sh = static_cast<std::int64_t>(screen.height);
    // Within twice the screen in both directions nothing is offered.
    if (pw <= 2 * sw && ph <= 2 * sh)
        return std::nullopt;
    // Whichever side meets the screen first sets the scale; the other follows, rounded.
    PixelSize size;
    // Aspect ratios are compared by cross-multiplying in 64 bits: 4000x3000 on 1920x1080 gives
    // 4320000 < 5760000, so the height fits first: 1080 high and (4000*1080 + 1500)/3000 = 1440
    // wide.
    if (pw * sh >= ph * sw) {
        size.width = screen.width;
        // The other side is rounded to nearest and kept at least 1.
        size.height = static_cast<int>(std::max<std::int64_t>(1, (ph * sw + pw / 2) / pw));
    } else {
        size.height = screen.height;
        size.width = static_cast<int>(std::max<std::int64_t>(1, (pw * sh + ph / 2) / ph));
    }
    return size;
}

} // namespace kvalitor
