// The large exam of the benchmarks: 10,000 questions of 4 answers, 100 pictures of 640 x 480 at
// 24 bits.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/ExamDocument.h"
#include "core/shell/Shell.h"

namespace kvalitor::bench {

inline constexpr int Questions = 10'000;
inline constexpr int Pictures = 100;

// Builds an uncompressed 24-bit DIB: a 40-byte info header, then 480 rows of 1,920 bytes each,
// already a multiple of 4 so no padding is needed; 921,640 bytes in all.
inline std::string Picture640x480(int seed) {
    const int w = 640, h = 480, row = w * 3;
    std::string d(40 + static_cast<std::size_t>(row) * h, '\0');
    // Writes v little-endian into the four bytes starting at `at`.
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            d[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(0, 40);
    put(4, w);
    put(8, h);
    // One plane at offset 12 and 24 bits a pixel at offset 14; the other header fields stay zero.
    d[12] = 1;
    d[14] = 24;
    // Each pixel byte is its offset times 7 plus the seed, truncated to a byte.
    for (std::size_t i = 40; i < d.size(); ++i)
        d[i] = static_cast<char>((i * 7 + static_cast<std::size_t>(seed)) & 0xFF);
    return d;
}

// Appends the exam's questions to a cleared document.
inline void FillLargeExam(ExamDocument& doc, Shell& shell) {
    for (int i = 0; i < Questions; ++i) {
        Question* q = doc.AddQuestion();
        q->SetText("Question number " + std::to_string(i) +
                   ": which of the following statements hold for the figure shown?");
        for (int k = 0; k < 4; ++k) {
            q->AddAnswer();
            q->SetAnswerText("Answer " + std::to_string(k) + " of question " + std::to_string(i) +
                                 ", a sentence of ordinary length",
                             k);
        }
        q->SetAnswerTrue(1, i % 4);
        // Every 100th question gets a picture (questions 0, 100, …, 9,900), which makes 100 in
        // all.
        if (i % (Questions / Pictures) == 0) {
            q->picture.TakeDib(Picture640x480(i));
            q->picture.InitDibData(shell);
        }
    }
}

} // namespace kvalitor::bench
