/*
 * Converts between StyleFileData and the .stl byte layout through ArchiveReader and ArchiveWriter.
 * ReadFrom and Write visit the fields in the same order, so a field added to one must go in at the
 * same place in the other. Fonts pass through a temporary FontRecord so their bytes are
 * FontRecord's own serialization. Read wraps ReadFrom and turns archive and allocation failures
 * into a StyleFileError instead of letting them throw.
 */
#include "core/style/StyleFile.h"

#include <new>

#include "core/format/Archive.h"
#include "core/model/PictureRecord.h"

namespace kvalitor {

namespace {

StoredFont ReadFont(ArchiveReader& ar) {
    FontRecord record;
    record.Serialize(ar);
    return {record.GetLogFont(), record.GetColour()};
}

void WriteFont(ArchiveWriter& ar, const StoredFont& font) {
    FontRecord record;
    record.SetLogFont(font.logFont);
    record.SetColour(font.colour);
    record.Serialize(ar);
}

} // namespace

StyleFileData StyleFile::ReadFrom(ArchiveReader& ar) {
    StyleFileData d;
    d.reservedWord = ar.ReadInt();
    d.answerFont = ReadFont(ar);
    d.questionFont = ReadFont(ar);
    d.messageFont = ReadFont(ar);
    d.mistakesFont = ReadFont(ar);
    d.congratulationText = ar.ReadText();
    d.failureText = ar.ReadText();
    d.leftPlain = ar.ReadInt();
    d.rightPlain = ar.ReadInt();
    // Colours travel as signed 32-bit ints; the casts both ways keep the bit pattern.
    d.leftColour = static_cast<COLORREF>(ar.ReadInt());
    d.rightColour = static_cast<COLORREF>(ar.ReadInt());
    // A false return from picturerecord::Read means the picture was dropped, not that reading
    // failed: the rest of the data still comes back, and the caller decides what to tell the user.
    d.pictureDropped = !picturerecord::Read(ar, d.backgroundPicture);
    return d;
}

StyleFile::ReadResult StyleFile::Read(std::string_view bytes, const TextCodec* codec) {
    try {
        ArchiveReader ar(bytes, codec);
        return ReadFrom(ar);
    } catch (const ArchiveError& e) {
        // Only a picture fault is told apart; every other ArchiveError is reported as ShortData.
        return e.Fault() == ArchiveFault::BadPicture ? StyleFileError::BadPicture
                                                     : StyleFileError::ShortData;
    } catch (const std::bad_alloc&) {
        return StyleFileError::OutOfMemory;
    }
}

std::string StyleFile::Write(const StyleFileData& d) {
    ArchiveWriter ar;
    ar.WriteInt(d.reservedWord);
    WriteFont(ar, d.answerFont);
    WriteFont(ar, d.questionFont);
    WriteFont(ar, d.messageFont);
    WriteFont(ar, d.mistakesFont);
    ar.WriteText(d.congratulationText);
    ar.WriteText(d.failureText);
    ar.WriteInt(d.leftPlain);
    ar.WriteInt(d.rightPlain);
    ar.WriteInt(static_cast<std::int32_t>(d.leftColour));
    ar.WriteInt(static_cast<std::int32_t>(d.rightColour));
    picturerecord::Write(ar, d.backgroundPicture);
    return ar.Take();
}

} // namespace kvalitor
