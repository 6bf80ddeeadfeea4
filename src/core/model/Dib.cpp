/*
 * Reads and rewrites the fields of a packed DIB held in a string, and turns one into a complete
 * bitmap file. Every field reader goes through ReadU32 or ReadU16, which read little-endian and
 * return 0 for a field past the end. The header-size word at offset 0 chooses between the
 * information-header and core-header layouts. PixelOffset, ImageSize and IsComplete locate the
 * pixel rows from these fields. BitmapFileOf goes on only after IsComplete has placed the rows
 * within the bytes.
 */
#include "core/model/Dib.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace kvalitor::dib {

std::uint32_t ReadU32(std::string_view bytes, std::size_t offset) {
    // The check is written as a subtraction so a huge offset cannot wrap: 6 bytes with offset 4
    // hold only 2, so 0 is returned.
    if (offset > bytes.size() || bytes.size() - offset < 4)
        return 0;
    std::uint32_t v = 0;
    // Bytes are taken from the highest address down, so the first byte ends lowest: 01 02 03 04
    // reads as 0x04030201.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(bytes[offset + static_cast<std::size_t>(i)]);
    return v;
}

std::uint16_t ReadU16(std::string_view bytes, std::size_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < 2)
        return 0;
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[offset]) |
                                      (static_cast<std::uint8_t>(bytes[offset + 1]) << 8));
}

// The caller keeps offset + 4 within the string; no bounds are checked here.
void PutU32(std::string& bytes, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutU16(std::string& bytes, std::size_t offset, std::uint16_t value) {
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

std::uint32_t HeaderSize(std::string_view d) {
    return ReadU32(d, 0);
}

bool IsInfoHeader(std::string_view d) {
    return HeaderSize(d) >= InfoHeaderSize;
}

std::int32_t Width(std::string_view d) {
    // A core header holds 16-bit width and height at 4 and 6, an information header signed 32-bit
    // values at 4 and 8.
    return IsInfoHeader(d) ? static_cast<std::int32_t>(ReadU32(d, 4)) : ReadU16(d, 4);
}

std::int32_t Height(std::string_view d) {
    return IsInfoHeader(d) ? static_cast<std::int32_t>(ReadU32(d, 8)) : ReadU16(d, 6);
}

int Planes(std::string_view d) {
    return IsInfoHeader(d) ? ReadU16(d, 12) : ReadU16(d, 8);
}

int BitCount(std::string_view d) {
    return IsInfoHeader(d) ? ReadU16(d, 14) : ReadU16(d, 10);
}

std::uint32_t Compression(std::string_view d) {
    return IsInfoHeader(d) ? ReadU32(d, 16) : BiRgb;
}

int NumColors(std::string_view d) {
    if (IsInfoHeader(d)) {
        std::uint32_t used = ReadU32(d, 32);
        if (used != 0)
            return static_cast<int>(used & 0xFFFF);
    }
    switch (BitCount(d)) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

namespace {

// The three bit-field masks that follow a 40-byte header; longer headers hold them inside.
std::size_t MaskBytes(std::string_view d) {
    return HeaderSize(d) == InfoHeaderSize && Compression(d) == BiBitfields ? 12 : 0;
}

} // namespace

std::size_t ColorTableOffset(std::string_view d) {
    return std::size_t{HeaderSize(d)} + MaskBytes(d);
}

std::size_t ColorTableSize(std::string_view d) {
    auto n = static_cast<std::size_t>(NumColors(d));
    if (!IsInfoHeader(d))
        return n * 3;
    // For a 40-byte bit-field header the 12 mask bytes are added, so PixelOffset steps over them.
    return n * 4 + MaskBytes(d);
}

std::uint64_t PixelOffset(std::string_view d) {
    return std::uint64_t{HeaderSize(d)} + ColorTableSize(d);
}

std::uint64_t ComputedImageSize(std::string_view d) {
    const std::uint64_t bits = static_cast<std::uint64_t>(BitCount(d));
    const std::uint64_t w = static_cast<std::uint64_t>(std::llabs(Width(d)));
    const std::uint64_t h = static_cast<std::uint64_t>(std::llabs(Height(d)));
    // Rows are padded to whole 32-bit words: 24 bits by 5 pixels is 120 bits, (120 + 31) / 32 = 4
    // words, 16 bytes a row.
    const std::uint64_t row = (bits * w + 31) / 32 * 4;
    // An overflowing product saturates to the maximum, which no real buffer can hold.
    if (h != 0 && row > std::numeric_limits<std::uint64_t>::max() / h)
        return std::numeric_limits<std::uint64_t>::max();
    return row * h;
}

std::uint64_t ImageSize(std::string_view d) {
    std::uint32_t c = Compression(d);
    if (c == BiRle8 || c == BiRle4) {
        if (const std::uint32_t field = ReadU32(d, 20); field != 0)
            return field;
        // Many tools leave the field 0: the runs are then every byte after the colour table.
        const std::uint64_t offset = PixelOffset(d);
        return offset < d.size() ? d.size() - offset : 0;
    }
    return ComputedImageSize(d);
}

bool IsComplete(std::string_view d) {
    const std::uint32_t hs = HeaderSize(d);
    // A header shorter than the core header, or longer than the bytes, fails before any offset is
    // trusted.
    if (hs < CoreHeaderSize || hs > d.size())
        return false;
    const std::uint64_t offset = PixelOffset(d);
    if (offset > d.size())
        return false;
    // The subtraction is safe only because the offset was checked against the size first.
    return ImageSize(d) <= d.size() - offset;
}

bool MakeBottomUp(std::string& d) {
    const std::int32_t h = Height(d);
    const std::uint32_t c = Compression(d);
    // The minimum height is refused because its negation does not fit back into the 32-bit field,
    // and only uncompressed or bit-field rows have a fixed stride.
    if (!IsInfoHeader(d) || h >= 0 || h == std::numeric_limits<std::int32_t>::min() ||
        Width(d) <= 0 || (c != BiRgb && c != BiBitfields))
        return false;
    const auto rows = static_cast<std::uint64_t>(-static_cast<std::int64_t>(h));
    const std::uint64_t image = ComputedImageSize(d);
    const std::uint64_t offset = PixelOffset(d);
    if (image == 0 || offset > d.size() || image > d.size() - offset)
        return false;
    // The stride is exact because the image size is row bytes times rows: 48 bytes over 3 rows
    // gives 16.
    const auto stride = static_cast<std::size_t>(image / rows);
    char* const first = d.data() + offset;
    // Rows are swapped from both ends inward; the middle row of an odd count stays where it is.
    for (std::uint64_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(first + top * stride, first + (top + 1) * stride, first + bottom * stride);
    PutU32(d, 8, static_cast<std::uint32_t>(-static_cast<std::int64_t>(h)));
    return true;
}

void CoverRunLengthImage(std::string& d, std::size_t length) {
    const std::uint32_t c = Compression(d);
    const std::uint64_t offset = PixelOffset(d);
    // Nothing changes unless the DIB is run-length and its pixel offset lies within `length`,
    // which itself lies within the string.
    if ((c != BiRle8 && c != BiRle4) || length > d.size() || offset > length)
        return;
    const std::uint64_t runs = length - offset;
    // The field is only ever raised, and only when the run bytes fit in 32 bits: a field of 0 with
    // 500 bytes after the table becomes 500.
    if (ReadU32(d, 20) < runs && runs <= std::numeric_limits<std::uint32_t>::max())
        PutU32(d, 20, static_cast<std::uint32_t>(runs));
}

namespace {

std::string FileHeader(std::uint64_t total, std::uint64_t offset) {
    // The reserved bytes 6 to 9 stay zero; only the signature, total size and pixel offset are
    // written.
    std::string h(FileHeaderSize, '\0');
    h[0] = 'B';
    h[1] = 'M';
    PutU32(h, 2, static_cast<std::uint32_t>(total));
    PutU32(h, 10, static_cast<std::uint32_t>(offset));
    return h;
}

} // namespace

std::optional<BitmapFileParts> BitmapFileOf(std::string_view d) {
    if (!IsComplete(d))
        return std::nullopt;
    const std::uint32_t hs = HeaderSize(d);
    const std::uint64_t image = ImageSize(d);
    const std::uint64_t pixels = PixelOffset(d);
    std::string header(InfoHeaderSize, '\0');
    std::string table;
    // An information header keeps its first 40 bytes. A core header's fields are widened into a
    // zeroed header, which leaves compression 0.
    if (IsInfoHeader(d)) {
        header.assign(d.substr(0, InfoHeaderSize));
        // A longer bit-field header holds its masks at 40 to 52; they are copied out ahead of the
        // colours. For a 40-byte header they are already counted from hs.
        if (hs > InfoHeaderSize && Compression(d) == BiBitfields)
            table.assign(d.substr(InfoHeaderSize, 12)); // the masks move behind the header
        table.append(d.substr(hs, ColorTableSize(d)));
    } else {
        PutU32(header, 4, static_cast<std::uint32_t>(Width(d)));
        PutU32(header, 8, static_cast<std::uint32_t>(Height(d)));
        PutU16(header, 12, static_cast<std::uint16_t>(Planes(d)));
        PutU16(header, 14, static_cast<std::uint16_t>(BitCount(d)));
        const std::size_t n = static_cast<std::size_t>(NumColors(d));
        table.reserve(n * 4);
        for (std::size_t i = 0; i < n; ++i) {
            // Core entries are three bytes; a zero fourth byte makes each a quad, so 256 colours
            // grow from 768 to 1024 bytes.
            table.append(d.substr(hs + i * 3, 3));
            table.push_back('\0');
        }
    }
    PutU32(header, 0, InfoHeaderSize);
    // The size field holds the bytes actually written, which for run-length data may be every byte
    // after the table.
    PutU32(header, 20, static_cast<std::uint32_t>(image));
    const std::uint64_t offset = FileHeaderSize + InfoHeaderSize + table.size();
    const std::uint64_t total = offset + image;
    // The file header's size field is 32-bit, so a larger file is refused.
    if (total > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    BitmapFileParts parts;
    parts.head = FileHeader(total, offset);
    parts.head += header;
    parts.head += table;
    // pixels is a view into `d` and is usable only while `d` lives.
    parts.pixels = d.substr(static_cast<std::size_t>(pixels), static_cast<std::size_t>(image));
    return parts;
}

bool AppendBitmapFile(std::string_view d, std::string& out) {
    const std::optional<BitmapFileParts> parts = BitmapFileOf(d);
    // Nothing is appended before this check, so a failed conversion leaves `out` as it was.
    if (!parts)
        return false;
    out.reserve(out.size() + parts->head.size() + parts->pixels.size());
    out += parts->head;
    out += parts->pixels;
    return true;
}

std::optional<std::string> ToBitmapFile(std::string_view d) {
    std::string out;
    if (!AppendBitmapFile(d, out))
        return std::nullopt;
    return out;
}

std::optional<std::string> ToBitmapFileStrict(std::string_view d) {
    // Only an exactly 40-byte header passes; core and longer headers give none.
    if (HeaderSize(d) != InfoHeaderSize)
        return std::nullopt;
    return ToBitmapFile(d);
}

} // namespace kvalitor::dib
