// Arithmetic of packed device-independent bitmaps (header, colour table, pixel rows), the form
// in which pictures are held and stored. Every function is safe on any bytes: fields that lie
// beyond the end read as 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvalitor::dib {

constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::size_t FileHeaderSize = 14;
constexpr std::uint32_t BiRgb = 0;
constexpr std::uint32_t BiRle8 = 1;
constexpr std::uint32_t BiRle4 = 2;
constexpr std::uint32_t BiBitfields = 3;

std::uint32_t ReadU32(std::string_view bytes, std::size_t offset);
std::uint16_t ReadU16(std::string_view bytes, std::size_t offset);
void PutU32(std::string& bytes, std::size_t offset, std::uint32_t value);
void PutU16(std::string& bytes, std::size_t offset, std::uint16_t value);

// The first 32-bit word.
std::uint32_t HeaderSize(std::string_view dibBytes);
// True for the information header and its longer successors (40 bytes or more); any other
// header is read as the 12-byte core header.
bool IsInfoHeader(std::string_view dibBytes);
std::int32_t Width(std::string_view dibBytes);
std::int32_t Height(std::string_view dibBytes);
int BitCount(std::string_view dibBytes);
int Planes(std::string_view dibBytes);
// 0 for the core header.
std::uint32_t Compression(std::string_view dibBytes);
// The colours-used field (low 16 bits) of an information header when non-zero, otherwise
// 2, 16 or 256 for 1, 4 or 8 bits per pixel, 0 for any other depth.
int NumColors(std::string_view dibBytes);
// Where the colour entries start: right after the header, or after the three masks that follow
// a 40-byte header in a bit-field DIB.
std::size_t ColorTableOffset(std::string_view dibBytes);
// Colour count x 4 (information header) or x 3 (core header); for a bit-field DIB with a
// 40-byte header the three masks that follow the header are counted too, so that they travel
// with the picture.
std::size_t ColorTableSize(std::string_view dibBytes);
// Where the pixel rows start: header size + colour-table size.
std::uint64_t PixelOffset(std::string_view dibBytes);
// ((bits per pixel x width + 31) / 32) x 4 x |height|, in 64 bits (no overflow).
std::uint64_t ComputedImageSize(std::string_view dibBytes);
// For the run-length encodings the image-size field, or every byte after the colour table when
// the field is 0; the computed size otherwise. A picture shows and writes exactly these bytes.
std::uint64_t ImageSize(std::string_view dibBytes);
// True when the header, the colour table and the pixel rows all lie within the bytes.
bool IsComplete(std::string_view dibBytes);

// Turns an uncompressed (or bit-field) DIB with an information header and a negative height
// (rows stored from the top) into the bottom-up DIB pictures hold: rows reversed, height made
// positive. False, and the bytes unchanged, for any other DIB or when its rows do not lie
// within the bytes; a run-length encoded DIB cannot be top-down and is never turned.
bool MakeBottomUp(std::string& dibBytes);

// For a run-length DIB of `length` real bytes whose image-size field is smaller than the bytes
// after its colour table (many tools write 0), raises the field to those bytes: the picture
// is written with the image size, and every run shown must be written.
void CoverRunLengthImage(std::string& dibBytes, std::size_t length);

// The picture as a complete bitmap file (14-byte file header, 40-byte information header,
// colour table, pixel rows); a core-header or longer header is converted to the 40-byte form.
// The image-size field of the result holds the size written. None when the DIB is unusable.
std::optional<std::string> ToBitmapFile(std::string_view dibBytes);
// The same, appended to `out`; false (and `out` unchanged) when the DIB is unusable.
bool AppendBitmapFile(std::string_view dibBytes, std::string& out);
// The same in two parts: the headers and colour table made anew, and the pixel rows as they lie
// in the DIB (a view into it), for a writer that passes large blocks on without a copy.
struct BitmapFileParts {
    std::string head;
    std::string_view pixels;
};
std::optional<BitmapFileParts> BitmapFileOf(std::string_view dibBytes);
// The same for a DIB that already has the 40-byte header, without conversion; none otherwise.
std::optional<std::string> ToBitmapFileStrict(std::string_view dibBytes);

} // namespace kvalitor::dib
