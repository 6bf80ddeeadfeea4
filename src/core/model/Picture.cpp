#include "core/model/Picture.h"

#include <array>
#include <new>
#include <optional>
#include <variant>

#include "core/format/FileIo.h"
#include "core/format/InputFile.h"
#include "core/model/Dib.h"
#include "core/shell/Shell.h"

namespace kvalitor {

namespace {

// The system's default palette: twenty fixed colours (red, green, blue).
constexpr std::array<std::array<std::uint8_t, 3>, 20> DefaultPalette{{
    {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00},
    {0x00, 0x00, 0x80}, {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0},
    {0xC0, 0xDC, 0xC0}, {0xA6, 0xCA, 0xF0}, {0xFF, 0xFB, 0xF0}, {0xA0, 0xA0, 0xA4},
    {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
}};

// The sixteen colours of a 4-bit picture made from the default palette.
constexpr std::array<std::array<std::uint8_t, 3>, 16> SixteenColors{{
    {0x00, 0x00, 0x00},
    {0x80, 0x00, 0x00},
    {0x00, 0x80, 0x00},
    {0x80, 0x80, 0x00},
    {0x00, 0x00, 0x80},
    {0x80, 0x00, 0x80},
    {0x00, 0x80, 0x80},
    {0xC0, 0xC0, 0xC0},
    {0x80, 0x80, 0x80},
    {0xFF, 0x00, 0x00},
    {0x00, 0xFF, 0x00},
    {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF},
    {0xFF, 0x00, 0xFF},
    {0x00, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF},
}};

void PutQuad(std::string& table, std::size_t index, const std::array<std::uint8_t, 3>& rgb) {
    table[index * 4] = static_cast<char>(rgb[2]);
    table[index * 4 + 1] = static_cast<char>(rgb[1]);
    table[index * 4 + 2] = static_cast<char>(rgb[0]);
}

std::string ColorTable(int bits) {
    if (bits == 1) {
        std::string t(8, '\0');
        PutQuad(t, 1, {0xFF, 0xFF, 0xFF});
        return t;
    }
    if (bits == 4) {
        std::string t(64, '\0');
        for (std::size_t i = 0; i < SixteenColors.size(); ++i)
            PutQuad(t, i, SixteenColors[i]);
        return t;
    }
    std::string t(1024, '\0');
    for (std::size_t i = 0; i < 10; ++i) {
        PutQuad(t, i, DefaultPalette[i]);
        PutQuad(t, 246 + i, DefaultPalette[10 + i]);
    }
    return t;
}

} // namespace

const std::optional<CPalette>& Picture::Palette() const {
    static const std::optional<CPalette> none;
    return held ? held->palette : none;
}

void Picture::TakeDib(std::optional<std::string> newDib) {
    if (!newDib) {
        held.reset();
        return;
    }
    HoldDib(CompactText(*newDib));
}

void Picture::HoldDib(CompactText newDib) {
    // The palette stays until InitDibData builds the new one, as it always did.
    held =
        std::make_shared<const Held>(Held{std::move(newDib), held ? held->palette : std::nullopt});
}

void Picture::InitDibData(Shell& shell) {
    if (!InitDibData())
        shell.Message(MessageId::PictureTooLarge, {}, MessageButtons::Ok, MessageIcon::Information);
}

bool Picture::InitDibData() {
    if (!held)
        return true;
    const std::string_view d = held->dib.View();
    if (dib::Width(d) < 0 || dib::Height(d) < 0 || !dib::IsComplete(d)) {
        Clear();
        return false;
    }
    width = dib::Width(d);
    height = dib::Height(d);
    const int colors = dib::NumColors(d);
    if (colors <= 0) {
        if (held->palette)
            held = std::make_shared<const Held>(Held{held->dib, std::nullopt});
        return true;
    }
    const bool info = dib::IsInfoHeader(d);
    const std::size_t entry = info ? 4 : 3;
    std::size_t at = dib::ColorTableOffset(d);
    CPalette p;
    p.entries.reserve(static_cast<std::size_t>(colors));
    for (int i = 0; i < colors; ++i, at += entry) {
        p.entries.push_back({static_cast<std::uint8_t>(d[at + 2]),
                             static_cast<std::uint8_t>(d[at + 1]), static_cast<std::uint8_t>(d[at]),
                             0});
    }
    held = std::make_shared<const Held>(Held{held->dib, std::move(p)});
    return true;
}

void Picture::Clear() {
    held.reset();
    width = 1;
    height = 1;
}

namespace {

// Whether the file starts as a bitmap file does; none when it cannot be opened (or is too large
// to be read).
std::optional<bool> StartsAsBitmapFile(const std::string& path) {
    std::variant<fileio::InputFile, fileio::ReadError> opened = fileio::InputFile::Open(path);
    fileio::InputFile* file = std::get_if<fileio::InputFile>(&opened);
    if (!file)
        return std::nullopt;
    char magic[2] = {};
    std::size_t got = 0;
    while (got < sizeof magic) {
        const std::ptrdiff_t n = file->ReadSome(magic + got, sizeof magic - got);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return file->Size() >= dib::FileHeaderSize && got == sizeof magic && magic[0] == 'B' &&
           magic[1] == 'M';
}

} // namespace

bool Picture::LoadFromFile(const std::string& path, Shell& shell) {
    // What is no bitmap file is refused at its first bytes, without reading the rest.
    if (StartsAsBitmapFile(path) == false) {
        Clear();
        shell.Message(MessageId::CannotLoadPicture, {}, MessageButtons::Ok,
                      MessageIcon::Information);
        return false;
    }
    fileio::ReadResult file = fileio::ReadFile(path);
    if (const std::string* bytes = std::get_if<std::string>(&file)) {
        try {
            return LoadFromBytes(*bytes, shell);
        } catch (const std::bad_alloc&) {
            // the copy of a picture near the bound did not fit
        }
    } else if (std::get<fileio::ReadError>(file) == fileio::ReadError::CannotOpen) {
        return false; // a file that cannot be opened gives no message
    }
    Clear();
    shell.Message(MessageId::PictureTooLarge, {}, MessageButtons::Ok, MessageIcon::Information);
    return false;
}

bool Picture::LoadFromBytes(const std::string& bytes, Shell& shell) {
    Clear();
    if (bytes.size() >= dib::FileHeaderSize && bytes[0] == 'B' && bytes[1] == 'M') {
        // A block of the file's length, zero-filled, holding everything after the file header.
        std::string block(bytes.size(), '\0');
        block.replace(0, bytes.size() - dib::FileHeaderSize, bytes, dib::FileHeaderSize);
        // Many tools write their rows from the top; pictures hold them bottom-up.
        dib::MakeBottomUp(block);
        dib::CoverRunLengthImage(block, bytes.size() - dib::FileHeaderSize);
        TakeDib(std::move(block));
        InitDibData(shell);
    }
    if (HasDib())
        return true;
    shell.Message(MessageId::CannotLoadPicture, {}, MessageButtons::Ok, MessageIcon::Information);
    return false;
}

bool Picture::SaveToFile(const std::string& path, Shell& shell) const {
    std::optional<std::string> file;
    if (held)
        file = dib::ToBitmapFileStrict(held->dib.View());
    if (!file) {
        shell.Message(MessageId::CannotSavePicture, {}, MessageButtons::Ok,
                      MessageIcon::Information);
        return false;
    }
    return fileio::WriteFileAtomic(path, *file);
}

std::optional<DecodedImage> Picture::MakeBitmap() const {
    if (!held)
        return std::nullopt;
    return DecodeDib(held->dib.View());
}

std::optional<std::string> Picture::DibFromBitmap(const DeviceBitmap& bm) {
    // Planes x bits per pixel is the depth of the bitmap's pixels, which hold the planes' bits
    // together, each pixel its whole colour index or colour, in rows of the nearest depth the
    // system keeps (1, 4, 8, 16, 24 or 32 bits); the record's byte count is that of such rows.
    // Both are 16-bit counts from the file: their product is taken wide enough for any pair.
    const std::int64_t depth = std::int64_t{bm.planes} * std::int64_t{bm.bitsPixel};
    if (bm.width <= 0 || bm.height <= 0 || depth <= 0 || depth > 32)
        return std::nullopt;
    const int src = depth <= 1    ? 1
                    : depth <= 4  ? 4
                    : depth <= 8  ? 8
                    : depth <= 16 ? 16
                    : depth <= 24 ? 24
                                  : 32;
    const int bits = src <= 1 ? 1 : src <= 4 ? 4 : src <= 8 ? 8 : 24;
    const auto w = static_cast<std::size_t>(bm.width);
    const auto h = static_cast<std::size_t>(bm.height);
    // A device bitmap's rows lie `widthBytes` apart (at least 16-bit padded); a DIB's rows are
    // padded to 32 bits.
    const std::size_t minStride = (w * static_cast<std::size_t>(src) + 15) / 16 * 2;
    const std::size_t srcStride =
        bm.widthBytes > 0 && static_cast<std::size_t>(bm.widthBytes) >= minStride
            ? static_cast<std::size_t>(bm.widthBytes)
            : minStride;
    const std::size_t dstStride = (w * static_cast<std::size_t>(bits) + 31) / 32 * 4;
    // The caller read the pixel bytes from the file, so the size is bounded by the file's; a
    // picture far larger than its bytes is refused rather than invented.
    if (srcStride > (bm.bits.size() * 2 + 64) / h)
        return std::nullopt;
    const std::string table = bits == 24 ? std::string() : ColorTable(bits);
    const std::size_t image = dstStride * h;
    std::string out(dib::InfoHeaderSize + table.size() + image, '\0');
    dib::PutU32(out, 0, dib::InfoHeaderSize);
    dib::PutU32(out, 4, static_cast<std::uint32_t>(w));
    dib::PutU32(out, 8, static_cast<std::uint32_t>(h));
    dib::PutU16(out, 12, 1);
    dib::PutU16(out, 14, static_cast<std::uint16_t>(bits));
    dib::PutU32(out, 20, static_cast<std::uint32_t>(image));
    out.replace(dib::InfoHeaderSize, table.size(), table);
    const std::size_t pixels = dib::InfoHeaderSize + table.size();
    auto srcByte = [&](std::size_t i) -> std::uint8_t {
        return i < bm.bits.size() ? static_cast<std::uint8_t>(bm.bits[i]) : 0;
    };
    for (std::size_t y = 0; y < h; ++y) {
        const std::size_t from = y * srcStride;
        const std::size_t to = pixels + (h - 1 - y) * dstStride; // DIB rows are bottom-up
        if (bits != 24) {
            const std::size_t rowBytes = (w * static_cast<std::size_t>(bits) + 7) / 8;
            for (std::size_t i = 0; i < rowBytes; ++i)
                out[to + i] = static_cast<char>(srcByte(from + i));
            continue;
        }
        for (std::size_t x = 0; x < w; ++x) {
            std::uint8_t b = 0, g = 0, r = 0;
            if (src == 16) {
                const unsigned p = srcByte(from + x * 2) | (srcByte(from + x * 2 + 1) << 8);
                r = static_cast<std::uint8_t>(((p >> 10) & 0x1F) * 255 / 31);
                g = static_cast<std::uint8_t>(((p >> 5) & 0x1F) * 255 / 31);
                b = static_cast<std::uint8_t>((p & 0x1F) * 255 / 31);
            } else {
                const std::size_t step = static_cast<std::size_t>(src) / 8;
                b = srcByte(from + x * step);
                g = srcByte(from + x * step + 1);
                r = srcByte(from + x * step + 2);
            }
            out[to + x * 3] = static_cast<char>(b);
            out[to + x * 3 + 1] = static_cast<char>(g);
            out[to + x * 3 + 2] = static_cast<char>(r);
        }
    }
    return out;
}

} // namespace kvalitor
