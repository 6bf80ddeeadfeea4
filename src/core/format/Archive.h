// The archive primitives every binary file of the program is built from (exams, styles, font
// records): little-endian 32-bit ints, 16-bit words and texts with a 1-, 3- or 7-byte length
// prefix. No tags, no schema numbers: owners write their members inline in a fixed order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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
    ReadFailed, // the file being read could not be read on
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

// Where a writer passes its bytes on in pieces (a file being written); false when a piece could
// not be taken.
using ChunkSink = std::function<bool(std::string_view)>;

// Appends primitives to a byte buffer. With a sink the buffer is passed on whenever it has grown,
// and large blocks go to the sink as they are: a large file is written without a copy of it all.
class ArchiveWriter {
public:
    ArchiveWriter() = default;
    explicit ArchiveWriter(ChunkSink sink) : sink(std::move(sink)) {}

    void WriteInt(std::int32_t value);
    void WriteWord(std::uint16_t value);
    void WriteByte(std::uint8_t value);
    // Length prefix (n <= 254: one byte; n <= 65533: FF + word; otherwise FF FFFF + int),
    // then the bytes.
    void WriteText(std::string_view text);
    // The same for the scrambled form of the text (exam files keep most texts so).
    void WriteScrambledText(std::string_view text);
    void WriteBytes(std::string_view bytes);
    // The same for a block that may be large (a picture's pixels).
    void WriteLarge(std::string_view bytes);
    // With a sink: passes on what is gathered. False when the sink refused any piece (what came
    // after the refusal was not passed on).
    bool Finish();

    // Without a sink: the bytes written.
    const std::string& Bytes() const { return buffer; }
    std::string Take() { return std::move(buffer); }
    void Reserve(std::size_t n) { buffer.reserve(n); }

private:
    void WriteLength(std::size_t n);
    void PassOnIfFull();
    void PassOn(std::string_view bytes);

    std::string buffer;
    ChunkSink sink;
    bool refused = false;
};

// Bytes read in pieces (a file being read), for a reader that does not hold them all.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to n bytes into `to`: how many were read, 0 at the end, negative when reading failed.
    virtual std::ptrdiff_t ReadSome(char* to, std::size_t n) = 0;
};

// Reads primitives from a byte range it does not own, or from a source of `size` bytes read in
// pieces through a window of its own. Every read that runs past the end throws ArchiveError
// before anything is allocated; a source that ends early or fails throws too.
class ArchiveReader {
public:
    // 16-bit texts are converted with `codec` (Windows-1251 when none is given); the codec must
    // outlive the reader.
    explicit ArchiveReader(std::string_view bytes, const TextCodec* codec = nullptr);
    // The source must outlive the reader.
    ArchiveReader(ByteSource& source, std::size_t size, const TextCodec* codec = nullptr);

    std::int32_t ReadInt() {
        // Most ints lie whole in the bytes at hand: read there without a call.
        if (data.size() - position >= 4) {
            const auto* b = reinterpret_cast<const unsigned char*>(data.data() + position);
            position += 4;
            return static_cast<std::int32_t>(std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 |
                                             std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24);
        }
        return ReadIntSlow();
    }
    std::uint16_t ReadWord();
    std::uint8_t ReadByte();
    // Any of the length prefixes, and the 16-bit form (FF FFFE, a second prefix counting 16-bit
    // characters, then the characters) converted to the code page.
    std::string ReadText();
    // The same as a view: into the input for a text of bytes (reading from a source, it lasts
    // until the next read), or into `converted` for a 16-bit text. Nothing is allocated for a
    // text of bytes.
    std::string_view ReadTextView(std::string& converted);
    // The next n bytes, as a view into the input; reading from a source, the view lasts until
    // the next read.
    std::string_view ReadBytes(std::size_t n);
    // The next n bytes copied to `to`; from a source, most of a large block is read straight
    // into it.
    void ReadBytesInto(char* to, std::size_t n);

    // A list count read from the file as the number of records to read: negative counts are
    // zero, and a count whose records (at least `minRecordBytes` each) cannot fit into the
    // remaining bytes throws at once.
    std::size_t CheckCount(std::int32_t count, std::size_t minRecordBytes) const;

    std::size_t Remaining() const { return size - passed - position; }
    bool AtEnd() const { return Remaining() == 0; }

private:
    void Need(std::size_t n);
    std::int32_t ReadIntSlow();
    void Refill(std::size_t n);
    std::size_t ReadFromSource(char* to, std::size_t n);
    std::size_t ReadLength();
    std::string ReadWideText();

    std::string_view data; // the bytes at hand: the input, or the window's filled part
    std::size_t position = 0;
    const TextCodec* codec;
    ByteSource* source = nullptr;
    std::size_t size = 0;   // of the whole input
    std::size_t passed = 0; // bytes of the input before `data`
    std::string window;
};

} // namespace kvalitor
