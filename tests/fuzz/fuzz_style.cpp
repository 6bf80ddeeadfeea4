// Style files and font records from hostile bytes: reading must never crash, hang or allocate
// without bound, and whatever reads must store and read again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/format/Archive.h"
#include "core/shell/Shell.h"
#include "core/style/FontRecord.h"
#include "core/style/Style.h"

namespace {

// Answers every message with its default and records nothing.
class QuietShell : public kvalitor::Shell {};

std::string Store(kvalitor::Style& style) {
    kvalitor::ArchiveWriter ar;
    style.Serialize(ar);
    return ar.Take();
}

void FuzzStyle(std::string_view bytes, kvalitor::Shell& shell) {
    kvalitor::Style style;
    try {
        kvalitor::ArchiveReader ar(bytes);
        style.Serialize(ar, shell);
    } catch (const kvalitor::ArchiveError&) {
        return;
    }
    const std::string stored = Store(style);
    kvalitor::Style again;
    kvalitor::ArchiveReader ar(stored);
    again.Serialize(ar, shell); // what we wrote must read back
    if (Store(again) != stored)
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
    QuietShell shell;
    FuzzStyle(bytes, shell);
    FuzzFont(bytes);
    return 0;
}
