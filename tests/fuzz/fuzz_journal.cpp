// An attempt's journal from hostile bytes: reading must never crash, hang or allocate without
// bound; records either fit the working copy whole or change nothing; what reads as whole
// records frames again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/format/JournalWriter.h"
#include "core/model/ExamDocument.h"
#include "core/model/JournalRecord.h"

namespace {

void Fill(kvalitor::ExamDocument& doc) {
    for (int i = 0; i < 3; ++i) {
        kvalitor::Question& q = *doc.AddQuestion();
        q.SetText("Q" + std::to_string(i));
        for (int k = 0; k < 2 + i; ++k) {
            q.AddAnswer();
            q.SetAnswerText("A" + std::to_string(k), k);
        }
        q.SetAnswerTrue(1, 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const kvalitor::fileio::JournalRecords records = kvalitor::fileio::ReadJournalRecords(bytes);
    if (records.wholeBytes > bytes.size())
        __builtin_trap();
    std::string framed;
    for (const std::string& p : records.payloads)
        framed += kvalitor::fileio::FrameJournalRecord(p);
    if (framed != bytes.substr(0, records.wholeBytes))
        __builtin_trap();

    // The payload bytes alone, as one record each, over a small working copy.
    kvalitor::ExamDocument doc;
    Fill(doc);
    const std::string before = kvalitor::EncodeJournalRecord(doc, 2);
    if (!kvalitor::ApplyJournalRecords(doc, {std::string(bytes)}) &&
        kvalitor::EncodeJournalRecord(doc, 2) != before)
        __builtin_trap();
    if (doc.currentQuestion < -1 || doc.currentQuestion >= doc.GetQuestionCount())
        __builtin_trap();
    return 0;
}
