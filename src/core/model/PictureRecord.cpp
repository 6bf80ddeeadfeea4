/*
 * Writes and reads the picture record by its tag. Write emits tag 2 with a bitmap file image split
 * into head and pixels, or tag 0. Read clears the picture and sends tag 2 or tag 1 to its reader.
 * Both readers check every byte count against what the archive still holds before they allocate.
 * They then give the DIB to the Picture and return InitDibData's verdict.
 */
#include "core/model/PictureRecord.h"

#include <cstring>

#include "core/format/Archive.h"
#include "core/model/CompactText.h"
#include "core/model/Dib.h"
#include "core/model/Picture.h"

namespace kvalitor::picturerecord {

void Write(ArchiveWriter& ar, const Picture& picture) {
    if (picture.HasDib())
        if (const std::optional<dib::BitmapFileParts> file = dib::BitmapFileOf(picture.Dib())) {
            // Tag 2 only when BitmapFileOf can split the DIB into head and pixels; a held DIB it
            // cannot split falls through to tag 0.
            ar.WriteInt(2);
            ar.WriteBytes(file->head);
            ar.WriteLarge(file->pixels);
            return;
        }
    // Nothing usable to write: the tag is 0.
    ar.WriteInt(0);
}

namespace {

bool ReadBitmapFileImage(ArchiveReader& ar, Picture& picture, TextBlockBuilder* room) {
    const std::string_view header = ar.ReadBytes(dib::FileHeaderSize);
    if (header[0] != 'B' || header[1] != 'M') // the size of what follows is unknown
        throw ArchiveError(ArchiveFault::BadPicture);
    const std::uint32_t total = dib::ReadU32(header, 2);
    if (total < dib::FileHeaderSize)
        throw ArchiveError(ArchiveFault::BadPicture);
    const std::size_t rest = total - dib::FileHeaderSize;
    if (rest > ar.Remaining()) // before the block is allocated
        throw ArchiveError();
    // A block of the total size holding the packed DIB, read straight into place, then zeros.
    const auto fill = [&](char* out) {
        ar.ReadBytesInto(out, rest);
        // Since total - rest equals FileHeaderSize, the block is the rest DIB bytes followed by
        // FileHeaderSize zeros, the same layout LoadFromBytes builds.
        std::memset(out + rest, 0, total - rest);
    };
    if (room) {
        picture.HoldDib(room->Make(total, fill));
    } else {
        std::string block(total, '\0');
        fill(block.data());
        picture.TakeDib(std::move(block));
    }
    return picture.InitDibData();
}

bool ReadDeviceBitmap(ArchiveReader& ar, Picture& picture) {
    Picture::DeviceBitmap bm;
    bm.width = ar.ReadInt();
    bm.height = ar.ReadInt();
    bm.widthBytes = ar.ReadInt();
    bm.planes = ar.ReadWord();
    bm.bitsPixel = ar.ReadWord();
    bm.type = ar.ReadInt();
    const std::int64_t p = std::int64_t{bm.planes} * bm.bitsPixel;
    const std::int64_t b = p == 1 ? 1 : p <= 4 ? 4 : p <= 8 ? 8 : p <= 16 ? 16 : p <= 24 ? 24 : 16;
    // ((width x b + 31) / 32) x 4 x height bytes; a negative or unsatisfiable count ends
    // the load.
    const std::int64_t row = (std::int64_t{bm.width} * b + 31) / 32 * 4;
    const std::int64_t h = bm.height;
    std::uint64_t count = 0;
    if (row != 0 && h != 0) {
        // Two negative counts multiply to a positive size and are read as such; one negative count
        // alone is refused.
        if ((row < 0) != (h < 0))
            throw ArchiveError(ArchiveFault::BadPicture);
        const auto urow = static_cast<std::uint64_t>(row < 0 ? -row : row);
        const auto uh = static_cast<std::uint64_t>(h < 0 ? -h : h);
        // Dividing instead of multiplying keeps the check from overflowing. For example, width 10
        // at b 4 gives a row of (40 + 31) / 32 * 4 = 8 bytes, and height 3 then needs 24 bytes
        // left.
        if (urow > ar.Remaining() / uh)
            throw ArchiveError(ArchiveFault::ShortData);
        count = urow * uh;
    }
    bm.bits.resize(static_cast<std::size_t>(count));
    ar.ReadBytesInto(bm.bits.data(), bm.bits.size());
    if (std::optional<std::string> made = Picture::DibFromBitmap(bm)) {
        picture.TakeDib(std::move(made));
        return picture.InitDibData();
    }
    // A bitmap that DibFromBitmap cannot turn into a DIB leaves the picture cleared and is not
    // reported as dropped.
    return true;
}

} // namespace

bool Read(ArchiveReader& ar, Picture& picture, TextBlockBuilder* room) {
    // Cleared first, so tag 0 or an unknown tag leaves the picture empty and returns true.
    picture.Clear();
    const std::int32_t tag = ar.ReadInt();
    if (tag == 2)
        return ReadBitmapFileImage(ar, picture, room);
    if (tag == 1)
        return ReadDeviceBitmap(ar, picture);
    return true;
}

} // namespace kvalitor::picturerecord
