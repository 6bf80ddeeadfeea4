#include "core/format/Archive.h"

#include "core/text/TextCodec.h"

namespace kvalitor {

namespace {

const TextCodec& DefaultCodec() {
    static const TextCodec codec;
    return codec;
}

} // namespace

void ArchiveWriter::WriteInt(std::int32_t value) {
    auto v = static_cast<std::uint32_t>(value);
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
    const std::size_t n = text.size();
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
    buffer.append(text);
}

void ArchiveWriter::WriteBytes(std::string_view bytes) {
    buffer.append(bytes);
}

ArchiveReader::ArchiveReader(std::string_view bytes, const TextCodec* codec)
    : data(bytes), codec(codec ? codec : &DefaultCodec()) {}

void ArchiveReader::Need(std::size_t n) const {
    if (n > Remaining())
        throw ArchiveError();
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

std::int32_t ArchiveReader::ReadInt() {
    Need(4);
    std::uint32_t v = 0;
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
    return static_cast<std::uint32_t>(ReadInt());
}

std::string ArchiveReader::ReadText() {
    std::size_t n = ReadLength();
    if (n != SIZE_MAX) {
        Need(n);
        std::string text(data.substr(position, n));
        position += n;
        return text;
    }
    // 16-bit characters: a second prefix counts them.
    std::size_t chars = ReadLength();
    if (chars == SIZE_MAX || chars > Remaining() / 2)
        throw ArchiveError();
    std::u16string wide(chars, u'\0');
    for (std::size_t i = 0; i < chars; ++i)
        wide[i] = static_cast<char16_t>(ReadWord());
    return codec->FromUtf16(wide);
}

std::size_t ArchiveReader::CheckCount(std::int32_t count, std::size_t minRecordBytes) const {
    if (count <= 0)
        return 0;
    auto n = static_cast<std::size_t>(count);
    if (minRecordBytes > 0 && n > Remaining() / minRecordBytes)
        throw ArchiveError(ArchiveFault::BadCount);
    return n;
}

} // namespace kvalitor
