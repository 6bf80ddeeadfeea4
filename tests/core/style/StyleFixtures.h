// Byte-level helpers for style tests: little-endian words and texts written by hand, so the
// expected bytes do not come from the code under test.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fakes/Files.h"
#include "fakes/TempFolder.h"

namespace kvalitor::testing {

inline std::string Le32(std::uint32_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
            static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
}

// A text of up to 254 bytes with its one-byte length.
inline std::string ShortText(const std::string& s) {
    return std::string(1, static_cast<char>(s.size())) + s;
}

struct FontBytes {
    std::uint32_t colour = 0;
    std::int32_t height = -12;
    std::int32_t weight = 400;
    std::uint8_t italic = 0;
    std::string face = "Times New Roman";
};

// colour, height, width, escapement, orientation, weight, italic, underline, strike-out,
// char set 204, four zero bytes, face name.
inline std::string FontRecordBytes(const FontBytes& f) {
    std::string b = Le32(f.colour) + Le32(static_cast<std::uint32_t>(f.height)) + Le32(0) +
                    Le32(0) + Le32(0) + Le32(static_cast<std::uint32_t>(f.weight));
    b += static_cast<char>(f.italic);
    b += std::string("\0\0\xCC\0\0\0\0", 7);
    return b + ShortText(f.face);
}

// A 2 x 2 picture, 24 bits per pixel, with its image size filled in.
inline std::string SmallDib() {
    std::string d = Le32(40) + Le32(2) + Le32(2) + std::string("\x01\x00\x18\x00", 4) + Le32(0) +
                    Le32(16) + Le32(0) + Le32(0) + Le32(0) + Le32(0);
    for (int i = 0; i < 16; ++i)
        d += static_cast<char>(i * 13);
    return d;
}

// A fresh directory removed with the object.
struct ScratchDir {
    fakes::TempFolder folder;
    const std::string path = folder.str();
};

using fakes::ReadBytes;
using fakes::WriteBytes;

} // namespace kvalitor::testing
