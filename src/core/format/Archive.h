// The archive primitives every binary file of the program is built from (exams, styles, font
// records): little-endian 32-bit ints, 16-bit words and texts with a 1-, 3- or 7-byte length
// prefix. No tags, no schema numbers: owners write their members inline in a fixed order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/text/Messages.h"

namespace kvalitor {

class TextCodec;

// What is wrong with bytes a reader refuses.
enum class ArchiveFault {
    ShortData,  // a read the remaining bytes cannot satisfy
    BadCount,   // a list count whose records cannot fit into the remaining bytes
    BadPicture, // a picture record that cannot be skipped
};

// A read that the bytes cannot satisfy, or bytes that make no sense where they stand. The user
// is told MessageId::UnexpectedFormat; what() is its English wording.
class ArchiveError : public std::runtime_error {
public:
    explicit ArchiveError(ArchiveFault fault = ArchiveFault::ShortData)
        : std::runtime_error(WordMessage(MessageId::UnexpectedFormat)), fault(fault) {}
    ArchiveFault Fault() const { return fault; }

private:
    ArchiveFault fault;
};

// Appends primitives to a byte buffer.
class ArchiveWriter {
public:
    ArchiveWriter() = default;

    void WriteInt(std::int32_t value);
    void WriteWord(std::uint16_t value);
    void WriteByte(std::uint8_t value);
    // Length prefix (n <= 254: one byte; n <= 65533: FF + word; otherwise FF FFFF + int),
    // then the bytes.
    void WriteText(std::string_view text);
    void WriteBytes(std::string_view bytes);

    const std::string& Bytes() const { return buffer; }
    std::string& Buffer() { return buffer; }
    std::string Take() { return std::move(buffer); }
    void Reserve(std::size_t n) { buffer.reserve(n); }

private:
    std::string buffer;
};

// Reads primitives from a byte range it does not own. Every read that runs past the end throws
// ArchiveError before anything is allocated.
class ArchiveReader {
public:
    // 16-bit texts are converted with `codec` (Windows-1251 when none is given); the codec must
    // outlive the reader.
    explicit ArchiveReader(std::string_view bytes, const TextCodec* codec = nullptr);

    std::int32_t ReadInt();
    std::uint16_t ReadWord();
    std::uint8_t ReadByte();
    // Any of the length prefixes, and the 16-bit form (FF FFFE, a second prefix counting 16-bit
    // characters, then the characters) converted to the code page.
    std::string ReadText();
    // The next n bytes, as a view into the input.
    std::string_view ReadBytes(std::size_t n);

    // A list count read from the file as the number of records to read: negative counts are
    // zero, and a count whose records (at least `minRecordBytes` each) cannot fit into the
    // remaining bytes throws at once.
    std::size_t CheckCount(std::int32_t count, std::size_t minRecordBytes) const;

    std::size_t Remaining() const { return data.size() - position; }
    bool AtEnd() const { return position == data.size(); }

private:
    void Need(std::size_t n) const;
    std::size_t ReadLength();

    std::string_view data;
    std::size_t position = 0;
    const TextCodec* codec;
};

} // namespace kvalitor
