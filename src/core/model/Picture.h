// A picture: a packed device-independent bitmap with the palette built from its colour table.
// A question owns one; the exam style owns one as its background. Copies share the bytes, which
// never change in place: every change makes new ones, so undo steps, copied questions and the
// auto-save's snapshot cost no pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/CompactText.h"
#include "core/model/DibDecoder.h"

namespace kvalitor {

class Shell;

struct PaletteEntry {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t flags = 0;
};

// The palette built from a DIB's colour table (version 0x300, flags 0).
struct CPalette {
    std::uint16_t version = 0x300;
    std::vector<PaletteEntry> entries;
};

class Picture {
public:
    Picture() = default;
    Picture(const Picture&) = default;
    Picture& operator=(const Picture&) = default;
    Picture(Picture&&) noexcept = default;
    Picture& operator=(Picture&&) noexcept = default;
    ~Picture() = default;

    bool HasDib() const { return held != nullptr; }
    // The packed DIB bytes (empty when there is none).
    std::string_view Dib() const { return held ? held->dib.View() : std::string_view(); }
    const std::optional<CPalette>& Palette() const;

    // Frees the held DIB and holds the given one (none = empty).
    void TakeDib(std::optional<std::string> newDib);
    // The same for bytes already held (a file's pictures lie in the block of its texts).
    void HoldDib(CompactText newDib);
    // After every new DIB: rebuilds width, height and the palette; drops a DIB with a negative
    // width or height, or whose header, colour table or pixel rows do not lie within its bytes,
    // with "Picture is too large.".
    void InitDibData(Shell& shell);
    // The same without telling anyone: false when the DIB was dropped.
    bool InitDibData();
    void Clear();

    // Reads a .bmp file; an uncompressed file whose rows run from the top is turned bottom-up
    // first. A file that cannot be opened: false, no message. A file that is not a bitmap:
    // "Cannot load picture.", false. The picture is cleared first in both cases.
    bool LoadFromFile(const std::string& path, Shell& shell);
    // The same for the bytes of a bitmap file already read.
    bool LoadFromBytes(const std::string& fileBytes, Shell& shell);
    // Writes a .bmp file; only a DIB with the 40-byte header can be written ("Cannot save
    // picture." otherwise). A file that cannot be created or written: false, no message.
    bool SaveToFile(const std::string& path, Shell& shell) const;

    // The held DIB as RGBA pixels for display; none when empty or undecodable.
    std::optional<DecodedImage> MakeBitmap() const;

    // A device-dependent bitmap as older exam files carry it.
    struct DeviceBitmap {
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::int32_t widthBytes = 0;
        std::uint16_t planes = 1;
        std::uint16_t bitsPixel = 1;
        std::int32_t type = 0;
        std::string bits; // rows from the top, `widthBytes` apart
    };
    // The DIB of a device bitmap: 1, 4, 8 or 24 bits per pixel after planes x bits (several
    // planes' bits make up each pixel together), the default palette for the indexed depths;
    // none when the bitmap cannot be read.
    static std::optional<std::string> DibFromBitmap(const DeviceBitmap& bitmap);

    // 1 x 1 when empty.
    int width = 1;
    int height = 1;

private:
    // Apart, so that a question without a picture (most of them) carries only a pointer. The
    // bytes are apart again, so that a new palette for the same bytes copies no pixels.
    struct Held {
        CompactText dib;
        std::optional<CPalette> palette;
    };
    std::shared_ptr<const Held> held;
};

} // namespace kvalitor
