/*
 * Turns laid-out PaperPage lists into a PDF through cairo, and measures text widths for that
 * layout. CairoMeasure keeps a 1×1 image surface only to get a cairo context for text extents.
 * SelectFont and UnhintedMetrics are used both when measuring and when writing, so the widths the
 * layout counts on match what is drawn. WritePaperPdf streams the PDF into memory and draws each
 * page's rules and boxes, then its pictures, then its texts, so text lies over pictures. It writes
 * the file only after cairo reports success.
 */
#include "cli/PaperPdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cerrno>
#include <cstring>

#include "core/format/FileIo.h"

namespace kvalitor::cli {

namespace {

// Liberation Sans holds Latin and Cyrillic; fontconfig picks a near face when it is missing.
constexpr const char* FaceName = "Liberation Sans";

// Every text uses the one face; only slant, weight and size vary with the PaperFont.
void SelectFont(cairo_t* cr, const PaperFont& font) {
    cairo_select_font_face(cr, FaceName,
                           font.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, font.size);
}

// Measuring and writing must agree: no hinting of the metrics on either side.
void UnhintedMetrics(cairo_t* cr) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// Expects p.image to be set and rgba to hold width×height×4 bytes. If cairo cannot make the
// surface, for example because a size is zero or too large, the picture is skipped without a
// message.
void PaintPicture(cairo_t* cr, const PaperPicture& p) {
    const DecodedImage& image = *p.image;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return;
    }
    // Cairo requires a flush before its memory is written directly, and mark_dirty afterwards;
    // otherwise it may keep stale pixels.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows are addressed by stride, which may be larger than width×4.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* px =
                &image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                             static_cast<std::size_t>(x)) *
                            4];
            // RGB24 keeps each pixel as a native 32-bit word: red in bits 16–23, green 8–15, blue
            // 0–7. The source alpha is dropped, so RGBA (255,128,0,255) becomes 0x00FF8000.
            row[x] = (std::uint32_t{px[0]} << 16) | (std::uint32_t{px[1]} << 8) | px[2];
        }
    }
    cairo_surface_mark_dirty(surface);
    cairo_save(cr);
    cairo_translate(cr, p.x, p.y);
    // The translate and scale map the image's pixel grid onto the picture's box on the page.
    cairo_scale(cr, p.width / image.width, p.height / image.height);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    // Restoring removes the translate and scale, so later pictures and texts are placed in page
    // coordinates.
    cairo_restore(cr);
    cairo_surface_destroy(surface);
}

} // namespace

struct CairoMeasure::Context {
    // Members are set up in declaration order, so the surface exists before cairo_create uses it.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
};

CairoMeasure::CairoMeasure() : context(new Context) {
    UnhintedMetrics(context->cr);
}

// The context is destroyed before its surface. Copying is deleted in the header, so the raw
// pointer is released once.
CairoMeasure::~CairoMeasure() {
    cairo_destroy(context->cr);
    cairo_surface_destroy(context->surface);
    delete context;
}

// Returns x_advance rather than the ink width: trailing spaces count, and the result is how far
// cairo_show_text moves the pen.
double CairoMeasure::TextWidth(const std::string& text, const PaperFont& font) const {
    SelectFont(context->cr, font);
    cairo_text_extents_t extents;
    cairo_text_extents(context->cr, text.c_str(), &extents);
    return extents.x_advance;
}

bool WritePaperPdf(const std::string& path, const std::vector<PaperPage>& pages, std::string& why) {
    // Gathered in memory and written whole, so that a failure leaves no half a file.
    std::string bytes;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes, paperpage::Width, paperpage::Height);
    cairo_t* cr = cairo_create(surface);
    UnhintedMetrics(cr);
    // Each page is drawn in black at line width 0.7. Rules and box outlines build one path and are
    // stroked together.
    for (const PaperPage& page : pages) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 0.7);
        for (const PaperRule& r : page.rules) {
            cairo_move_to(cr, r.x1, r.y1);
            cairo_line_to(cr, r.x2, r.y2);
        }
        for (const PaperBox& b : page.boxes)
            cairo_rectangle(cr, b.x, b.y, b.size, b.size);
        cairo_stroke(cr);
        for (const PaperPicture& p : page.pictures)
            PaintPicture(cr, p);
        for (const PaperText& t : page.texts) {
            SelectFont(cr, t.font);
            cairo_move_to(cr, t.x, t.y);
            cairo_show_text(cr, t.text.c_str());
        }
        // show_page ends the page; the next PaperPage starts on a new one.
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    // finish flushes the last PDF bytes into bytes. The status is read after it, so errors raised
    // while finishing are reported too.
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        why = cairo_status_to_string(status);
        return false;
    }
    if (!fileio::WriteFileAtomic(path, bytes)) {
        // The reason is whatever errno holds after WriteFileAtomic fails.
        why = std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace kvalitor::cli
