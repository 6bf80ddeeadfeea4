// Loads any bytes as an exam file: the load either succeeds or fails with the format error, and
// a loaded exam stores, reloads and stores again to the same bytes. Every held picture is
// decoded for display.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/format/Archive.h"
#include "core/model/DibDecoder.h"
#include "core/model/ExamDocument.h"
#include "core/settings/SettingsBackend.h"
#include "core/settings/SettingsCache.h"
#include "core/shell/Clock.h"
#include "core/shell/Shell.h"

namespace {

using namespace kvalitor;

class FixedClock : public Clock {
public:
    std::int64_t CalendarSeconds() const override { return 1'700'000'000; }
    LocalDate Today() const override { return {}; }
};

// Answers the upgrade question as told; everything else silently.
class SilentShell : public Shell {
public:
    MessageAnswer upgrade = MessageAnswer::No;
    MessageAnswer Message(const std::string&, MessageButtons buttons, MessageIcon,
                          const std::string&) override {
        return buttons == MessageButtons::YesNo ? upgrade : MessageAnswer::Ok;
    }
};

void DecodePictures(const ExamDocument& doc) {
    for (const auto& q : doc.questions)
        if (q->picture.HasDib())
            (void)DecodeDib(q->picture.Dib());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemorySettingsBackend backend;
    static SettingsCache options = [] {
        SettingsCache o(backend);
        o.AddEntry("Start", "Password", "NULL");
        o.AddEntry("State", "Document", "NULL");
        o.AddEntry("State", "Modify", "NULL");
        o.AddEntry("Style", "Style", "Empty");
        return o;
    }();
    static FixedClock clock;
    SilentShell shell;
    shell.upgrade = size % 2 ? MessageAnswer::Yes : MessageAnswer::No;
    ExamDocument doc(options, shell, clock);
    doc.ResetDefaults();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        doc.LoadFromBytes(bytes);
    } catch (const ArchiveError&) {
        return 0;
    }
    DecodePictures(doc);
    doc.mode = size % 3 == 0 ? 0 : 1;
    const std::string stored = doc.StoreToBytes();
    doc.ResetDefaults();
    try {
        doc.LoadFromBytes(stored);
    } catch (const ArchiveError&) {
        std::abort(); // what the program wrote it must read
    }
    doc.mode = 1;
    if (doc.StoreToBytes() != stored)
        std::abort();
    return 0;
}
