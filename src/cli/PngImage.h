// PNG files of decoded pictures, through libpng: what the program would show, as an ordinary
// image file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/model/DibDecoder.h"

namespace kvalitor::cli {

// The image as the bytes of an 8-bit RGB PNG file; none when libpng refuses it.
std::optional<std::string> EncodePng(const DecodedImage& image);

// The pixels of a PNG file's bytes (any depth and colour type); none when libpng refuses them
// or the image holds more than MaxDecodedPixels.
std::optional<DecodedImage> DecodePng(std::string_view bytes);

} // namespace kvalitor::cli
