/*
 * Draws laid-out pages into a PDF file through cairo. The constructor opens the file, each AddPage
 * call paints and ends one page, and Finish completes the file and reports errors. cairo keeps a
 * failure as a status instead of throwing, so callers have to ask Ok() or look at the result of
 * Finish.
 */
#include "cli/PdfDocument.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

namespace cli {

// Defined here so that the header needs no cairo types; the destructor must therefore stay in this
// file too, where the type is complete.
struct PdfDocument::Surface {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    bool finished = false;
};

PdfDocument::PdfDocument(const std::string& path) : surface_(std::make_unique<Surface>()) {
    surface_->surface =
        cairo_pdf_surface_create(path.c_str(), PuzzlePage::kWidth, PuzzlePage::kHeight);
    surface_->cr = cairo_create(surface_->surface);
}

PdfDocument::~PdfDocument() {
    // The context and surface must be gone before cairo's static data is reset, and fontconfig is
    // shut down after its user, cairo.
    if (surface_->cr) cairo_destroy(surface_->cr);
    if (surface_->surface) cairo_surface_destroy(surface_->surface);
    // The font caches live until the process ends; releasing them keeps leak checkers quiet
    // about memory that was never lost (one document is written per run).
    cairo_debug_reset_static_data();
    FcFini();
}

bool PdfDocument::Ok() const {
    return cairo_surface_status(surface_->surface) == CAIRO_STATUS_SUCCESS;
}

void PdfDocument::AddPage(const PuzzlePage& page) {
    cairo_t* cr = surface_->cr;
    // Outlines first, so the letters stay readable on top of them.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Each band is stroked twice, grey and then 3 points narrower in white, which leaves a grey
    // rim 1.5 points wide on each side. cairo_stroke clears the path, so it is built again.
    for (const PageOutline& outline : page.outlines) {
        cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
        cairo_set_line_width(cr, outline.width);
        cairo_move_to(cr, outline.x1, outline.y1);
        cairo_line_to(cr, outline.x2, outline.y2);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, outline.width - 3);
        cairo_move_to(cr, outline.x1, outline.y1);
        cairo_line_to(cr, outline.x2, outline.y2);
        cairo_stroke(cr);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1.2);
    cairo_rectangle(cr, page.gridX, page.gridY, page.cell * page.columns, page.cell * page.rows);
    cairo_stroke(cr);
    for (const PageText& text : page.texts) {
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               text.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, text.size);
        double x = text.x;
        if (text.centered) {
            cairo_text_extents_t extents;
            // The extents depend on the font and size set just above. An advance of 20 moves the
            // start 10 points left.
            cairo_text_extents(cr, text.text.c_str(), &extents);
            x -= extents.x_advance / 2;
        }
        cairo_move_to(cr, x, text.y);
        cairo_show_text(cr, text.text.c_str());
    }
    cairo_show_page(cr);
}

bool PdfDocument::Finish(std::string& error) {
    // Finishing writes out the remaining data, so the status is read afterwards; no page can be
    // added from here on.
    cairo_surface_finish(surface_->surface);
    const cairo_status_t status = cairo_surface_status(surface_->surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace cli
