// Exam papers as PDF files through cairo's PDF surface: UTF-8 texts in the system's fonts
// (any script, no code page to choose), embedded font subsets that text tools read back, and
// pictures and rules in the same calls. Keeps the CLI free of Qt.
#pragma once

#include <string>
#include <vector>

#include "core/report/PaperPages.h"

namespace kvalitor::cli {

// Measures with the fonts the PDF is written in.
class CairoMeasure : public PaperMeasure {
public:
    CairoMeasure();
    ~CairoMeasure() override;
    CairoMeasure(const CairoMeasure&) = delete;
    CairoMeasure& operator=(const CairoMeasure&) = delete;
    double TextWidth(const std::string& text, const PaperFont& font) const override;

private:
    struct Context;
    Context* context;
};

// Writes the pages; false with cairo's reason in `why` when the file cannot be written.
bool WritePaperPdf(const std::string& path, const std::vector<PaperPage>& pages, std::string& why);

} // namespace kvalitor::cli
