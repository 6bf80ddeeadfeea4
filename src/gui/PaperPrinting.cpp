/*
 * Turns the laid-out paper pages into Qt painting and runs the Print Exam Papers command.
 * QtPaperMeasure measures text in points with the same fonts PaintPaperPages paints with, so the
 * layout and the paint agree. PaintPaperPages maps those points to device dots. PaperPrinting's
 * four function members default to dialogs and can be replaced. Run uses them in order: it asks
 * the variant count, builds variants and key, saves the key outside the exam folder, then shows
 * the papers and the key as two separate jobs.
 */
#include "gui/PaperPrinting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>

#include "core/format/FileIo.h"
#include "core/format/FileNames.h"
#include "core/model/ExamDocument.h"
#include "core/session/Session.h"
#include "core/settings/ProgramSettings.h"
#include "core/text/Messages.h"
#include "gui/ImageConversion.h"
#include "platform/TextConversion.h"

namespace kvalitor {

namespace {

// The strings passed here are marked with QT_TRANSLATE_NOOP in the same "PaperPrinting" context,
// so the lookup finds them.
QString Tr(const char* text) {
    return QCoreApplication::translate("PaperPrinting", text);
}

// The pages are laid out in points; the device counts in its own dots.
double PointScale(const QPaintDevice& device) {
    // For example, at 600 dpi one point is 600/72 ≈ 8.33 dots; on a 72 dpi device the scale is 1.
    return device.logicalDpiY() / 72.0;
}

// Measuring and painting both build their fonts here, which keeps measured widths true to painted
// ones; the SansSerif hint guides font matching when the named family is not installed.
QFont FontFor(const PaperFont& f) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(f.size);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    return font;
}

} // namespace

// The metrics are taken on the device itself, then divided back to points: 833 dots at 600 dpi
// give about 100 points.
double QtPaperMeasure::TextWidth(const std::string& text, const PaperFont& font) const {
    const QFontMetricsF metrics(FontFor(font), &device);
    return metrics.horizontalAdvance(QString::fromUtf8(text)) / PointScale(device);
}

void PaintPaperPages(QPainter& painter, QPagedPaintDevice& device,
                     const std::vector<PaperPage>& pages) {
    const double scale = PointScale(device);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // No newPage before the first page, which is the one the painter started on.
        if (i > 0)
            device.newPage();
        const PaperPage& page = pages[i];
        // The layout's origin is the sheet's corner; the painter's is the printable area's.
        const QRectF area = device.pageLayout().paintRectPoints();
        // Points on the sheet are shifted by the printable area's corner, then scaled: with the
        // area's left at 20 pt and x = 50, the device x is 30 × scale.
        const auto At = [&](double x, double y) {
            return QPointF((x - area.left()) * scale, (y - area.top()) * scale);
        };
        // One 0.7 pt pen draws both the rules and the boxes; each box is a square of side `size`.
        painter.setPen(QPen(Qt::black, 0.7 * scale));
        for (const PaperRule& r : page.rules)
            painter.drawLine(At(r.x1, r.y1), At(r.x2, r.y2));
        for (const PaperBox& b : page.boxes)
            painter.drawRect(QRectF(At(b.x, b.y), At(b.x + b.size, b.y + b.size)));
        // Each picture is stretched to fill its given rectangle.
        for (const PaperPicture& p : page.pictures)
            painter.drawImage(QRectF(At(p.x, p.y), At(p.x + p.width, p.y + p.height)),
                              ToQImage(*p.image));
        for (const PaperText& t : page.texts) {
            painter.setFont(FontFor(t.font));
            // Qt takes this point as the start of the text's baseline, so t.y is a baseline.
            painter.drawText(At(t.x, t.y), QString::fromUtf8(t.text));
        }
    }
}

PaperPrinting::PaperPrinting() {
    // The count starts at 3 and ranges from 1 to MaxPaperVariants in steps of 1; a cancelled
    // dialog gives nullopt.
    askVariants = [](QWidget* parent) -> std::optional<int> {
        bool ok = false;
        const int n = QInputDialog::getInt(
            parent, Tr(QT_TRANSLATE_NOOP("PaperPrinting", "Print Exam Papers")),
            Tr(QT_TRANSLATE_NOOP("PaperPrinting", "Number of variants:")), 3, 1, MaxPaperVariants,
            1, &ok);
        return ok ? std::optional<int>(n) : std::nullopt;
    };
    askKeyPath = [](QWidget* parent, const QString& suggested) {
        return QFileDialog::getSaveFileName(
            parent, Tr(QT_TRANSLATE_NOOP("PaperPrinting", "Save the Answer Key")), suggested,
            Tr(QT_TRANSLATE_NOOP("PaperPrinting", "Answer keys (*.json)")));
    };
    // The printer lives only for the duration of exec. The preview may request painting more than
    // once, so `paint` must be safe to run again.
    show = [](QWidget* parent, const QString& title,
              const std::function<void(QPagedPaintDevice&)>& paint) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setFullPage(true);
        printer.setDocName(title);
        QPrintPreviewDialog dialog(&printer, parent);
        dialog.setWindowTitle(title);
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&paint](QPrinter* target) { paint(*target); });
        dialog.exec();
    };
    warn = [](QWidget* parent, const QString& text) {
        QMessageBox::warning(parent, Tr(QT_TRANSLATE_NOOP("PaperPrinting", "Print Exam Papers")),
                             text);
    };
}

bool PaperPrinting::Run(Session& session, QWidget* parent, std::uint32_t seed) {
    // The pane is committed before Doc is read, so the papers come from the document as it then
    // stands.
    session.CommitPane();
    const ExamDocument& doc = session.Doc();
    const std::optional<int> count = askVariants(parent);
    if (!count)
        return false;
    const std::vector<PaperVariant> variants = MakePaperVariants(doc, *count, seed);
    // The key is built from the same variants the papers are laid out from.
    const PaperKey key = MakePaperKey(doc, variants);

    // The key gives every answer away: it is offered a place of the teacher's own, never the
    // exam folder candidates pick exams from, and refused there.
    const std::string examFolder = settings::ExamFolder(session.Options());
    // The candidate places are the Documents folder and then the home folder; when PaperKeyFolder
    // gives an empty path, the suggestion is a bare file name.
    const std::string keyFolder = PaperKeyFolder(
        {PathToCore(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)),
         PathToCore(QDir::homePath())},
        examFolder);
    const QFileInfo exam(PathFromCore(doc.GetPathName()));
    // For example, an exam saved as "math.kex" with seed 42 suggests "math-42.key.json"; a
    // document with no path suggests "exam-42.key.json".
    const QString stem =
        exam.completeBaseName().isEmpty() ? QStringLiteral("exam") : exam.completeBaseName();
    const QString suggested = (keyFolder.empty() ? QString() : PathFromCore(keyFolder) + u'/') +
                              stem + u'-' + QString::number(seed) + QStringLiteral(".key.json");
    QString keyPath;
    // The loop repeats until the user picks a place outside the exam folder or cancels; each
    // refusal names the exam folder.
    for (;;) {
        keyPath = askKeyPath(parent, suggested);
        if (keyPath.isEmpty())
            return false;
        if (!IsInFolder(PathToCore(keyPath), examFolder))
            break;
        warn(parent, Tr(QT_TRANSLATE_NOOP("PaperPrinting",
                                          "Candidates can open the files of the exam folder %1. "
                                          "Save the key in another folder."))
                         .arg(PathFromCore(examFolder)));
    }
    // The key is saved before anything is shown, so a failed save ends the command with no papers
    // shown.
    if (!fileio::WriteFileAtomic(PathToCore(keyPath), PaperKeyToJson(key))) {
        warn(parent,
             Tr(QT_TRANSLATE_NOOP("PaperPrinting", "The key could not be saved: %1")).arg(keyPath));
        return false;
    }
    // Two jobs: the papers may go to a shared printer, the key to the teacher's own.
    show(parent, Tr(QT_TRANSLATE_NOOP("PaperPrinting", "Exam papers")),
         [&](QPagedPaintDevice& device) {
             // Layout and painting both use this device, so the measured text widths fit its
             // resolution.
             const QtPaperMeasure measure(device);
             QPainter painter(&device);
             PaintPaperPages(painter, device, LayoutExamPapers(doc, variants, measure));
         });
    show(parent, QCoreApplication::translate("Report", MessageText(MessageId::PaperAnswerKey)),
         [&](QPagedPaintDevice& device) {
             const QtPaperMeasure measure(device);
             QPainter painter(&device);
             PaintPaperPages(painter, device, LayoutAnswerKeys(key, measure));
         });
    // True once both jobs were shown, whether or not the user printed from them.
    return true;
}

} // namespace kvalitor
