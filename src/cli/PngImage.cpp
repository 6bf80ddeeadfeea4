/*
 * Converts between DecodedImage pixels (8-bit RGBA, rows packed) and PNG bytes in memory, through
 * libpng's simplified png_image interface. EncodePng checks the buffer size, strips alpha, and
 * writes twice: once to learn the size, once to fill the buffer. DecodePng reads the header first
 * and refuses empty or over-large images before allocating. It then has libpng convert any PNG
 * into RGBA.
 */
#include "cli/PngImage.h"

#include <cstring>
#include <png.h>
#include <vector>

namespace kvalitor::cli {

std::optional<std::string> EncodePng(const DecodedImage& image) {
    // A 3×2 image must carry exactly 24 bytes. Anything else, or a non-positive side, is refused
    // before libpng is called.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != std::size_t{4} * static_cast<std::size_t>(image.width) *
                                 static_cast<std::size_t>(image.height))
        return std::nullopt;
    // The pictures are opaque: the alpha channel is left out of the file.
    std::vector<std::uint8_t> rgb;
    rgb.reserve(image.rgba.size() / 4 * 3);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4)
        rgb.insert(rgb.end(), image.rgba.begin() + static_cast<std::ptrdiff_t>(i),
                   image.rgba.begin() + static_cast<std::ptrdiff_t>(i + 3));

    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only stores the needed byte count in size. A row stride of 0 means
    // packed rows.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, rgb.data(), 0, nullptr))
        return std::nullopt;
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, rgb.data(), 0, nullptr))
        return std::nullopt;
    // Trims the buffer to the bytes the second call actually wrote.
    out.resize(size);
    return out;
}

std::optional<DecodedImage> DecodePng(std::string_view bytes) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return std::nullopt;
    if (png.width == 0 || png.height == 0 ||
        std::uint64_t{png.width} * png.height > MaxDecodedPixels) {
        png_image_free(&png);
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGBA;
    DecodedImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    // The format is set to RGBA first, so PNG_IMAGE_SIZE gives width×height×4.
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

} // namespace kvalitor::cli
