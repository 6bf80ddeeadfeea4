// Turns pixels from elsewhere (a pasted image, a PNG or JPEG file) into the packed DIB a picture
// holds and the exam file stores, and shrinks a picture that is far larger than any screen.
#pragma once

#include <optional>
#include <string>

#include "core/model/DibDecoder.h"

namespace kvalitor {

// The packed DIB of `image`: a 40-byte information header, bottom-up rows, 8 bits per pixel
// with a colour table of exactly the colours used when there are 256 or fewer, 24 bits
// otherwise. Alpha is laid over white, since a DIB has none. None when the image is empty,
// its pixels do not match its size, or it holds more than MaxDecodedPixels.
std::optional<std::string> EncodeDib(const DecodedImage& image);

// `image` shrunk to `width` x `height` (each at least 1 and at most the image's own), every
// target pixel the average of the source area it covers; alpha is averaged with the colours.
DecodedImage ScaleDown(const DecodedImage& image, int width, int height);

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The size a picture of `picture` pixels is offered to be stored at on a screen of `screen`
// pixels: none while it is at most twice the screen's width and twice its height; otherwise
// the largest size of the same proportions that fits the screen.
std::optional<PixelSize> ScaleDownOffer(PixelSize picture, PixelSize screen);

} // namespace kvalitor
