// Bitmap files from hostile bytes, read as the Picture dialog's Load reads them: loading,
// decoding for display and writing the bitmap file back must never crash, hang or allocate
// without bound, and a picture written must load again with the same pixels.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/model/Dib.h"
#include "core/model/Picture.h"
#include "core/shell/Shell.h"

namespace {

// Answers every message with its default and records nothing.
class QuietShell : public kvalitor::Shell {};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    QuietShell shell;
    kvalitor::Picture picture;
    if (!picture.LoadFromBytes(bytes, shell))
        return 0;
    const auto shown = picture.MakeBitmap();
    const std::optional<std::string> file = kvalitor::dib::ToBitmapFile(picture.Dib());
    if (!file)
        __builtin_trap(); // a held picture is always complete
    kvalitor::Picture again;
    if (!again.LoadFromBytes(*file, shell))
        __builtin_trap();
    const auto shownAgain = again.MakeBitmap();
    if (shown.has_value() != shownAgain.has_value() || (shown && shown->rgba != shownAgain->rgba))
        __builtin_trap();
    return 0;
}
