/*
 * Writes exam data as little-endian integers and length-prefixed texts, and reads them back.
 * ArchiveWriter collects bytes in a buffer and, when it has a sink, passes them on in pieces once
 * the buffer reaches PieceBytes; Finish passes on the rest and reports whether the sink refused
 * any piece. ArchiveReader reads either a whole byte view or a ByteSource through a window that
 * Refill moves forward, with passed counting the bytes already left behind. Every read first calls
 * Need, which throws ArchiveError when the bytes would run past the given size.
 */
#include "core/format/Archive.h"

#include <algorithm>
#include <cstring>

#include "core/format/Scramble.h"
#include "core/text/TextCodec.h"

namespace kvalitor {

namespace {

// Pieces passed to a sink, and the window a source is read through: large enough that the
// calls cost nothing beside the bytes, small enough to stay in the cache.
constexpr std::size_t PieceBytes = 256 * 1024;

const TextCodec& DefaultCodec() {
    static const TextCodec codec;
    return codec;
}

} // namespace

void ArchiveWriter::WriteInt(std::int32_t value) {
    auto v = static_cast<std::uint32_t>(value);
    // Low byte first: 0x01020304 is written as 04 03 02 01.
    char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                 static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
    buffer.append(b, 4);
}

void ArchiveWriter::WriteWord(std::uint16_t value) {
    char b[2] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
    buffer.append(b, 2);
}

void ArchiveWriter::WriteByte(std::uint8_t value) {
    buffer.push_back(static_cast<char>(value));
}

void ArchiveWriter::WriteText(std::string_view text) {
    WriteLength(text.size());
    buffer.append(text);
    PassOnIfFull();
}

void ArchiveWriter::WriteScrambledText(std::string_view text) {
    WriteLength(text.size());
    const std::size_t at = buffer.size();
    buffer.resize(at + text.size());
    ScrambleInto(text, buffer.data() + at);
    PassOnIfFull();
}

// Up to 254 takes one byte; up to 65533 takes 0xFF and a word (300 gives FF 2C 01); anything
// longer takes 0xFF, 0xFFFF and a 32-bit int. 0xFFFE after 0xFF is never written here, because the
// reader takes it to mark a 16-bit text.
void ArchiveWriter::WriteLength(std::size_t n) {
    if (n <= 254) {
        WriteByte(static_cast<std::uint8_t>(n));
    } else if (n <= 65533) {
        WriteByte(0xFF);
        WriteWord(static_cast<std::uint16_t>(n));
    } else {
        WriteByte(0xFF);
        WriteWord(0xFFFF);
        WriteInt(static_cast<std::int32_t>(static_cast<std::uint32_t>(n)));
    }
}

void ArchiveWriter::WriteBytes(std::string_view bytes) {
    buffer.append(bytes);
    PassOnIfFull();
}

// A large block skips the buffer: the buffered bytes go first so the output keeps its order, then
// the block itself, uncopied.
void ArchiveWriter::WriteLarge(std::string_view bytes) {
    if (!sink || bytes.size() < PieceBytes) {
        WriteBytes(bytes);
        return;
    }
    PassOn(buffer);
    buffer.clear();
    PassOn(bytes);
}

void ArchiveWriter::PassOnIfFull() {
    if (sink && buffer.size() >= PieceBytes) {
        PassOn(buffer);
        buffer.clear();
    }
}

// After the first refusal no further piece is offered to the sink, and Finish returns false.
void ArchiveWriter::PassOn(std::string_view bytes) {
    if (!refused && !bytes.empty() && !sink(bytes))
        refused = true;
}

bool ArchiveWriter::Finish() {
    if (sink) {
        PassOn(buffer);
        buffer.clear();
    }
    return !refused;
}

ArchiveReader::ArchiveReader(std::string_view bytes, const TextCodec* codec)
    : data(bytes), codec(codec ? codec : &DefaultCodec()), size(bytes.size()) {}

ArchiveReader::ArchiveReader(ByteSource& source, std::size_t size, const TextCodec* codec)
    : codec(codec ? codec : &DefaultCodec()), source(&source), size(size) {}

void ArchiveReader::Need(std::size_t n) {
    // Written as a subtraction so that position + n cannot overflow.
    if (n <= data.size() - position)
        return;
    // A view reader has no source, so nothing beyond its view can be read; a source reader fails
    // before reading when n exceeds what its size leaves.
    if (!source || n > Remaining())
        throw ArchiveError();
    Refill(n);
}

// Keeps the unread bytes and reads on until at least n are at hand.
void ArchiveReader::Refill(std::size_t n) {
    const std::size_t kept = data.size() - position;
    // The unread bytes may overlap their new place at the front of the window, hence memmove.
    if (kept > 0)
        std::memmove(window.data(), data.data() + position, kept);
    passed += position;
    position = 0;
    // At least PieceBytes, but never more than is left: with size 100, passed 0 and n 4, wanted is
    // 100.
    const std::size_t wanted = std::min(std::max(n, PieceBytes), size - passed);
    if (window.size() < wanted)
        window.resize(wanted);
    const std::size_t room = std::min(window.size(), size - passed);
    std::size_t filled = kept;
    // Reads on until n bytes are held, taking more when the source gives them, up to the room
    // left.
    while (filled < n)
        filled += ReadFromSource(window.data() + filled, room - filled);
    data = std::string_view(window.data(), filled);
}

// At least one byte: a source that ends before the size it was given, or fails, ends the read.
std::size_t ArchiveReader::ReadFromSource(char* to, std::size_t n) {
    const std::ptrdiff_t got = source->ReadSome(to, n);
    if (got < 0)
        throw ArchiveError(ArchiveFault::ReadFailed);
    if (got == 0)
        throw ArchiveError(ArchiveFault::ShortData);
    return static_cast<std::size_t>(got);
}

std::uint8_t ArchiveReader::ReadByte() {
    Need(1);
    return static_cast<std::uint8_t>(data[position++]);
}

std::uint16_t ArchiveReader::ReadWord() {
    Need(2);
    auto b0 = static_cast<std::uint8_t>(data[position]);
    auto b1 = static_cast<std::uint8_t>(data[position + 1]);
    position += 2;
    return static_cast<std::uint16_t>(b0 | (b1 << 8));
}

std::int32_t ArchiveReader::ReadIntSlow() {
    Need(4);
    std::uint32_t v = 0;
    // Starts from the highest byte so that byte 3 ends up on top.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(data[position + static_cast<std::size_t>(i)]);
    position += 4;
    return static_cast<std::int32_t>(v);
}

std::string_view ArchiveReader::ReadBytes(std::size_t n) {
    Need(n);
    std::string_view view = data.substr(position, n);
    position += n;
    return view;
}

void ArchiveReader::ReadBytesInto(char* to, std::size_t n) {
    if (n > Remaining())
        throw ArchiveError();
    // Copies what the window still holds; the rest is read from the source into place.
    const std::size_t atHand = std::min(n, data.size() - position);
    if (atHand > 0)
        std::memcpy(to, data.data() + position, atHand);
    position += atHand;
    if (atHand == n)
        return;
    // The window is used up: the rest comes from the source straight to its place.
    passed += data.size();
    data = {};
    position = 0;
    for (std::size_t done = atHand; done < n;) {
        const std::size_t got = ReadFromSource(to + done, n - done);
        done += got;
        passed += got;
    }
}

// One length prefix; 0xFFFE after 0xFF is the caller's business (returned as SIZE_MAX).
std::size_t ArchiveReader::ReadLength() {
    std::uint8_t first = ReadByte();
    if (first != 0xFF)
        return first;
    std::uint16_t word = ReadWord();
    if (word == 0xFFFE)
        return SIZE_MAX;
    if (word != 0xFFFF)
        return word;
    // Through uint32_t, so that a negative stored value becomes a large length rather than a
    // sign-extended one, and Need then rejects it.
    return static_cast<std::uint32_t>(ReadInt());
}

std::string ArchiveReader::ReadText() {
    std::size_t n = ReadLength();
    if (n != SIZE_MAX) {
        Need(n);
        // Copied, unlike ReadTextView, whose view for a source reader points into the window that
        // the next refill overwrites.
        std::string text(data.substr(position, n));
        position += n;
        return text;
    }
    return ReadWideText();
}

std::string_view ArchiveReader::ReadTextView(std::string& converted) {
    std::size_t n = ReadLength();
    if (n != SIZE_MAX)
        return ReadBytes(n);
    converted = ReadWideText();
    return converted;
}

// After the prefix of a 16-bit text: a second prefix counts its characters.
std::string ArchiveReader::ReadWideText() {
    std::size_t chars = ReadLength();
    // Each character takes two bytes, so a count above half of what is left cannot be met; it
    // fails here, before the string is allocated.
    if (chars == SIZE_MAX || chars > Remaining() / 2)
        throw ArchiveError();
    std::u16string wide(chars, u'\0');
    for (std::size_t i = 0; i < chars; ++i)
        wide[i] = static_cast<char16_t>(ReadWord());
    return codec->FromUtf16(wide);
}

std::size_t ArchiveReader::CheckCount(std::int32_t count, std::size_t minRecordBytes) const {
    // Zero and negative counts both read as no records.
    if (count <= 0)
        return 0;
    auto n = static_cast<std::size_t>(count);
    // Each record needs at least minRecordBytes: 1000 records of 8 bytes need 8000 bytes left.
    // Dividing avoids overflowing a product.
    if (minRecordBytes > 0 && n > Remaining() / minRecordBytes)
        throw ArchiveError(ArchiveFault::BadCount);
    return n;
}

} // namespace kvalitor
