// The sample question files under the test fixtures, and a stand-in image converter: core
// decodes no image files, so the tests give pictures a tiny format of their own ("raw").
#pragma once

#include <cstdlib>
#include <ostream>
#include <string>

#include "core/interchange/ExamTransfer.h"
#include "fakes/Files.h"

namespace kvalitor {

inline void PrintTo(const InterchangeNote& note, std::ostream* os) {
    *os << WordMessage(note.id, note.args);
}

inline void PrintTo(const ForeignAnswer& answer, std::ostream* os) {
    *os << (answer.isTrue ? "=" : "~") << answer.text;
}

} // namespace kvalitor

namespace kvalitor::testing {

inline std::string Sample(const std::string& name) {
    const char* root = std::getenv("KVALITOR_FIXTURES");
    return fakes::ReadBytes(std::string(root ? root : "tests/fixtures") + "/interchange/" + name);
}

// "raw" pictures: width and height as one byte each, then the RGBA pixels. Written under the
// "png" kind, since that is what the writers embed.
inline PictureConverter RawPictures() {
    PictureConverter c;
    c.decode = [](std::string_view bytes, const std::string& type) -> std::optional<DecodedImage> {
        if (type != "png" || bytes.size() < 2)
            return std::nullopt;
        DecodedImage image;
        image.width = static_cast<unsigned char>(bytes[0]);
        image.height = static_cast<unsigned char>(bytes[1]);
        if (bytes.size() != 2 + std::size_t{4} * image.width * image.height)
            return std::nullopt;
        image.rgba.assign(bytes.begin() + 2, bytes.end());
        return image;
    };
    c.encodePng = [](const DecodedImage& image) -> std::optional<std::string> {
        std::string out;
        out += static_cast<char>(image.width);
        out += static_cast<char>(image.height);
        out.append(image.rgba.begin(), image.rgba.end());
        return out;
    };
    return c;
}

} // namespace kvalitor::testing
