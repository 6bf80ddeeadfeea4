// Small DIBs and documents built byte by byte for the model tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "core/format/Scramble.h"
#include "core/model/ExamDocument.h"
#include "fakes/TempFolder.h"

#include <gtest/gtest.h>

namespace kvalitor::testdibs {

inline void PutU32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void PutU16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}

struct Info {
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t bits = 24;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::uint32_t colorsUsed = 0;
};

// A 40-byte information header, then `table` (colour table or masks), then `pixels`.
inline std::string InfoDib(const Info& i, const std::string& table, const std::string& pixels) {
    std::string d;
    PutU32(d, 40);
    PutU32(d, static_cast<std::uint32_t>(i.width));
    PutU32(d, static_cast<std::uint32_t>(i.height));
    PutU16(d, 1);
    PutU16(d, i.bits);
    PutU32(d, i.compression);
    PutU32(d, i.sizeImage);
    PutU32(d, 0);
    PutU32(d, 0);
    PutU32(d, i.colorsUsed);
    PutU32(d, 0);
    return d + table + pixels;
}

// A 108-byte header of the newer form: the 40-byte fields, the red, green, blue and alpha masks
// inside the header, then 52 bytes of colour-space fields (zero); then `table` and `pixels`.
inline std::string V4Dib(const Info& i, std::uint32_t red, std::uint32_t green, std::uint32_t blue,
                         const std::string& table, const std::string& pixels) {
    std::string d = InfoDib(i, "", "");
    d[0] = 108;
    PutU32(d, red);
    PutU32(d, green);
    PutU32(d, blue);
    PutU32(d, 0);
    d.append(52, '\0');
    return d + table + pixels;
}

// A 12-byte core header, then the colour table (3 bytes an entry), then the pixels.
inline std::string CoreDib(std::uint16_t w, std::uint16_t h, std::uint16_t bits,
                           const std::string& table, const std::string& pixels) {
    std::string d;
    PutU32(d, 12);
    PutU16(d, w);
    PutU16(d, h);
    PutU16(d, 1);
    PutU16(d, bits);
    return d + table + pixels;
}

// Colour-table entries in blue-green-red(-reserved) order.
// The three colour masks of a bit-fields bitmap, as they follow its header.
inline std::string Masks(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    std::string m;
    PutU32(m, r);
    PutU32(m, g);
    PutU32(m, b);
    return m;
}

inline std::string Quads(std::initializer_list<std::uint32_t> rgb) {
    std::string t;
    for (std::uint32_t c : rgb) {
        t += static_cast<char>(c & 0xFF);
        t += static_cast<char>((c >> 8) & 0xFF);
        t += static_cast<char>((c >> 16) & 0xFF);
        t += '\0';
    }
    return t;
}

inline std::string BmpFile(const std::string& dib, std::uint32_t offset) {
    std::string f = "BM";
    PutU32(f, static_cast<std::uint32_t>(14 + dib.size()));
    PutU32(f, 0);
    PutU32(f, offset);
    return f + dib;
}

// A 2 x 2, 24-bit picture: red, green / blue, white (top row first).
inline std::string Rgb2x2() {
    std::string bottom("\xFF\x00\x00"
                       "\xFF\xFF\xFF"
                       "\x00\x00",
                       8); // blue, white, pad
    std::string top("\x00\x00\xFF"
                    "\x00\xFF\x00"
                    "\x00\x00",
                    8); // red, green, pad
    return InfoDib({2, 2, 24, 0, 0, 0}, "", bottom + top);
}

// A folder of the running test's own, empty at the start and removed afterwards.
struct TestFolder {
    fakes::TempFolder folder;
    const std::filesystem::path& dir = folder.path;
    std::string PathOf(const std::string& name) const { return folder / name; }
};

// The bytes of an exam file, spelled out item by item.
struct Bytes {
    std::string s;
    Bytes& Int(std::int32_t v) {
        PutU32(s, static_cast<std::uint32_t>(v));
        return *this;
    }
    Bytes& Word(std::uint16_t v) {
        PutU16(s, v);
        return *this;
    }
    Bytes& Text(const std::string& t) { // short texts only
        s += static_cast<char>(t.size());
        s += t;
        return *this;
    }
    Bytes& Scrambled(const std::string& t) { return Text(Scramble(t)); }
    Bytes& Raw(const std::string& r) {
        s += r;
        return *this;
    }
};

} // namespace kvalitor::testdibs
