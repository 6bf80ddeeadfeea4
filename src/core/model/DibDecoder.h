// Turns a held DIB into 32-bit RGBA pixels for display: 1, 4, 8, 16, 24 and 32 bits per pixel,
// RLE4 and RLE8, bit-field masks, bottom-up and top-down rows, core headers. Safe on any bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kvalitor {

struct DecodedImage {
    int width = 0;
    int height = 0;
    // Rows from the top, 4 bytes a pixel in the order R, G, B, A (A = 255).
    std::vector<std::uint8_t> rgba;
};

// The largest picture decoded, in pixels (64 megabytes of RGBA).
constexpr std::uint64_t MaxDecodedPixels = std::uint64_t{1} << 24;

// None when the DIB is damaged, too large or of a form that cannot be shown.
std::optional<DecodedImage> DecodeDib(std::string_view dibBytes);

} // namespace kvalitor
