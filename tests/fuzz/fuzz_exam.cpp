// Any bytes through the pure exam file reader: it gives data or a typed error, and whatever it
// reads the writer writes, reads back and writes again to the same bytes. Every held picture is
// decoded for display.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "core/model/DibDecoder.h"
#include "core/model/ExamFile.h"

namespace {

using namespace kvalitor;

void DecodePictures(const ExamFileData& data) {
    for (const auto& q : data.questions)
        if (q->picture.HasDib())
            (void)DecodeDib(q->picture.Dib());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ExamFile::ReadResult read = ExamFile::Read(bytes);
    const auto* exam = std::get_if<ExamFileData>(&read);
    if (!exam)
        return 0;
    DecodePictures(*exam);
    const std::string stored = ExamFile::Write(*exam);
    ExamFile::ReadResult again = ExamFile::Read(stored);
    const auto* reread = std::get_if<ExamFileData>(&again);
    if (!reread)
        std::abort(); // what the program wrote it must read
    if (ExamFile::Write(*reread) != stored)
        std::abort();
    return 0;
}
