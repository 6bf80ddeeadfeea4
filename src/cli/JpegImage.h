// JPEG files' pixels through libjpeg, for pictures that come from other programs' files.
#pragma once

#include <optional>
#include <string_view>

#include "core/model/DibDecoder.h"

namespace kvalitor::cli {

// None when libjpeg refuses the bytes or the image holds more than MaxDecodedPixels.
std::optional<DecodedImage> DecodeJpeg(std::string_view bytes);

} // namespace kvalitor::cli
