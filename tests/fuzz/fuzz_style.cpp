// Style files (through the pure reader) and font records from hostile bytes: reading must never
// crash, hang or allocate without bound, and whatever reads must store and read again to the
// same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "core/format/Archive.h"
#include "core/style/FontRecord.h"
#include "core/style/StyleFile.h"

namespace {

void FuzzStyle(std::string_view bytes) {
    kvalitor::StyleFile::ReadResult read = kvalitor::StyleFile::Read(bytes);
    const auto* style = std::get_if<kvalitor::StyleFileData>(&read);
    if (!style)
        return;
    const std::string stored = kvalitor::StyleFile::Write(*style);
    kvalitor::StyleFile::ReadResult again = kvalitor::StyleFile::Read(stored);
    const auto* reread = std::get_if<kvalitor::StyleFileData>(&again);
    if (!reread) // what we wrote must read back
        __builtin_trap();
    if (kvalitor::StyleFile::Write(*reread) != stored)
        __builtin_trap();
}

void FuzzFont(std::string_view bytes) {
    kvalitor::FontRecord font;
    try {
        kvalitor::ArchiveReader ar(bytes);
        font.Serialize(ar);
    } catch (const kvalitor::ArchiveError&) {
        return;
    }
    if (font.GetFaceName().size() > 31)
        __builtin_trap();
    kvalitor::ArchiveWriter out;
    font.Serialize(out);
    kvalitor::FontRecord again;
    kvalitor::ArchiveReader ar(out.Bytes());
    again.Serialize(ar);
    if (!(again.GetLogFont() == font.GetLogFont()) || again.GetColour() != font.GetColour())
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FuzzStyle(bytes);
    FuzzFont(bytes);
    return 0;
}
