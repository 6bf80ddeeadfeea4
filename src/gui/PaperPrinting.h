// File > Print Exam Papers...: the papers of the chosen number of variants in a print preview,
// from which they go to a printer or a PDF file, then their answer key as a job of its own (so
// that the papers may go to a shared printer and the key elsewhere); the key for scoring the
// papers is saved as a file outside the exam folder, which candidates pick exams from.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "core/report/PaperPages.h"

class QPainter;
class QPaintDevice;
class QPagedPaintDevice;
class QWidget;

namespace kvalitor {

class Session;

// Measures with the fonts the pages are painted in, on `device`.
class QtPaperMeasure : public PaperMeasure {
public:
    explicit QtPaperMeasure(QPaintDevice& device) : device(device) {}
    double TextWidth(const std::string& text, const PaperFont& font) const override;

private:
    QPaintDevice& device;
};

// Paints the pages on an A4 device, one page after another.
void PaintPaperPages(QPainter& painter, QPagedPaintDevice& device,
                     const std::vector<PaperPage>& pages);

class PaperPrinting {
public:
    // The number of variants; none when cancelled.
    std::function<std::optional<int>(QWidget* parent)> askVariants;
    // Where the key is saved, `suggested` offered; empty when cancelled.
    std::function<QString(QWidget* parent, const QString& suggested)> askKeyPath;
    // Shows the pages of one print job named `title`; the default is the print preview.
    std::function<void(QWidget* parent, const QString& title,
                       const std::function<void(QPagedPaintDevice&)>& paint)>
        show;
    // Tells the user what went wrong; the default is a warning box.
    std::function<void(QWidget* parent, const QString& text)> warn;

    PaperPrinting();
    // The command: asks, saves the key (a place in the exam folder is refused and asked again),
    // shows the papers, then the key as a second job. False when cancelled or the key could not
    // be saved.
    bool Run(Session& session, QWidget* parent, std::uint32_t seed);
};

} // namespace kvalitor
