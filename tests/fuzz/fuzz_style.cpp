// Style files and font records from hostile bytes: reading must never crash, hang or allocate
// without bound, and whatever reads must store and read again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/format/CArchive.h"
#include "core/shell/Shell.h"
#include "core/style/CFonts.h"
#include "core/style/CViewExam.h"

namespace {

// Answers every message with its default and records nothing.
class QuietShell : public kvalitor::Shell {};

std::string Store(kvalitor::CViewExam& style) {
    kvalitor::CArchiveWriter ar;
    style.Serialize(ar);
    return ar.Take();
}

void FuzzStyle(std::string_view bytes, kvalitor::Shell& shell) {
    kvalitor::CViewExam style;
    try {
        kvalitor::CArchiveReader ar(bytes);
        style.Serialize(ar, shell);
    } catch (const kvalitor::CArchiveError&) {
        return;
    }
    const std::string stored = Store(style);
    kvalitor::CViewExam again;
    kvalitor::CArchiveReader ar(stored);
    again.Serialize(ar, shell); // what we wrote must read back
    if (Store(again) != stored)
        __builtin_trap();
}

void FuzzFont(std::string_view bytes) {
    kvalitor::CFonts font;
    try {
        kvalitor::CArchiveReader ar(bytes);
        font.Serialize(ar);
    } catch (const kvalitor::CArchiveError&) {
        return;
    }
    if (font.GetFaceName().size() > 31)
        __builtin_trap();
    kvalitor::CArchiveWriter out;
    font.Serialize(out);
    kvalitor::CFonts again;
    kvalitor::CArchiveReader ar(out.Bytes());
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
