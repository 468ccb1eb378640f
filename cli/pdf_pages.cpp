#include "cli/pdf_pages.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <dlfcn.h>

#include <algorithm>
#include <type_traits>

namespace cli {

namespace {

// Paper sizes in points (1/72 inch), and the margin.
constexpr double kA4Width = 595.276, kA4Height = 841.890;
constexpr double kLetterWidth = 612.0, kLetterHeight = 792.0;
constexpr double kMargin = 30.0;
constexpr double kCellEm = 0.62, kRowEm = 1.18;
constexpr const char* kFont = "DejaVu Sans";

// Appends what cairo writes to the text of the file.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}


// The functions of cairo this file draws with, found in the library when the first PDF is
// begun: a process that writes no PDF (reduce, fix, the form) never maps cairo and the
// libraries under it (fontconfig, freetype, pixman, libpng), some 2.3 MB of memory.
struct CairoLibrary {
  bool loaded = false;
  std::string why;  // when not loaded: the loader's reason
  decltype(&::cairo_create) create = nullptr;
  decltype(&::cairo_destroy) destroy = nullptr;
  decltype(&::cairo_line_to) line_to = nullptr;
  decltype(&::cairo_move_to) move_to = nullptr;
  decltype(&::cairo_pdf_surface_create_for_stream) pdf_surface_create_for_stream = nullptr;
  decltype(&::cairo_pdf_surface_set_metadata) pdf_surface_set_metadata = nullptr;
  decltype(&::cairo_restore) restore = nullptr;
  decltype(&::cairo_save) save = nullptr;
  decltype(&::cairo_scale) scale = nullptr;
  decltype(&::cairo_select_font_face) select_font_face = nullptr;
  decltype(&::cairo_set_font_size) set_font_size = nullptr;
  decltype(&::cairo_set_line_width) set_line_width = nullptr;
  decltype(&::cairo_set_source_rgb) set_source_rgb = nullptr;
  decltype(&::cairo_show_page) show_page = nullptr;
  decltype(&::cairo_show_text) show_text = nullptr;
  decltype(&::cairo_status_to_string) status_to_string = nullptr;
  decltype(&::cairo_stroke) stroke = nullptr;
  decltype(&::cairo_surface_destroy) surface_destroy = nullptr;
  decltype(&::cairo_surface_finish) surface_finish = nullptr;
  decltype(&::cairo_surface_status) surface_status = nullptr;
  decltype(&::cairo_text_extents) text_extents = nullptr;
  decltype(&::cairo_translate) translate = nullptr;
};

// The library, loaded once; its functions all found, or loaded false with the reason.
const CairoLibrary& Cairo() {
  static const CairoLibrary library = [] {
    CairoLibrary l;
    void* const handle = dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* const e = dlerror();
      l.why = e != nullptr ? e : "libcairo.so.2 cannot be loaded";
      return l;
    }
    bool all = true;
    const auto load = [&](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
      if (function == nullptr && all) {
        all = false;
        l.why = std::string("libcairo.so.2 lacks ") + name;
      }
    };
  load(l.create, "cairo_create");
  load(l.destroy, "cairo_destroy");
  load(l.line_to, "cairo_line_to");
  load(l.move_to, "cairo_move_to");
  load(l.pdf_surface_create_for_stream, "cairo_pdf_surface_create_for_stream");
  load(l.pdf_surface_set_metadata, "cairo_pdf_surface_set_metadata");
  load(l.restore, "cairo_restore");
  load(l.save, "cairo_save");
  load(l.scale, "cairo_scale");
  load(l.select_font_face, "cairo_select_font_face");
  load(l.set_font_size, "cairo_set_font_size");
  load(l.set_line_width, "cairo_set_line_width");
  load(l.set_source_rgb, "cairo_set_source_rgb");
  load(l.show_page, "cairo_show_page");
  load(l.show_text, "cairo_show_text");
  load(l.status_to_string, "cairo_status_to_string");
  load(l.stroke, "cairo_stroke");
  load(l.surface_destroy, "cairo_surface_destroy");
  load(l.surface_finish, "cairo_surface_finish");
  load(l.surface_status, "cairo_surface_status");
  load(l.text_extents, "cairo_text_extents");
  load(l.translate, "cairo_translate");
    l.loaded = all;
    return l;
  }();
  return library;
}
}  // namespace

// Fontconfig, which cairo asks for DejaVu Sans, keeps its configuration until the process ends
// and frees none of it: the leak checker of a sanitizer build is told to pass over it (this
// hook is read only by that checker)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
// and says nothing of it at the end, so that the command's standard error stays its own.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

struct PdfPages::Surface {
  std::string bytes;
  double width = 0, height = 0;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
};

PdfPages::PdfPages(Paper paper) : surface_(std::make_unique<Surface>()) {
  Surface& s = *surface_;
  const CairoLibrary& cairo = Cairo();
  s.width = paper == Paper::A4 ? kA4Width : kLetterWidth;
  s.height = paper == Paper::A4 ? kA4Height : kLetterHeight;
  // Without the library nothing is drawn, and Finish tells why.
  if (!cairo.loaded) return;
  s.surface = cairo.pdf_surface_create_for_stream(Append, &s.bytes, s.width, s.height);
  cairo.pdf_surface_set_metadata(s.surface, CAIRO_PDF_METADATA_TITLE, "Nautical almanac pages");
  cairo.pdf_surface_set_metadata(s.surface, CAIRO_PDF_METADATA_CREATOR, "celnav");
  s.cr = cairo.create(s.surface);
}

PdfPages::~PdfPages() {
  const CairoLibrary& cairo = Cairo();
  if (surface_->cr != nullptr) cairo.destroy(surface_->cr);
  if (surface_->surface != nullptr) cairo.surface_destroy(surface_->surface);
}

void PdfPages::Add(const Page& page) {
  Surface& s = *surface_;
  const CairoLibrary& cairo = Cairo();
  if (!cairo.loaded) return;
  cairo_t* cr = s.cr;
  const int columns = std::max(page.columns, kFrameColumns), rows = std::max(page.rows, kFrameRows);
  // The size of type that fits the grid into the paper's margins.
  const double size = std::min((s.width - 2 * kMargin) / (columns * kCellEm), (s.height - 2 * kMargin) / (rows * kRowEm));
  const double cell = size * kCellEm, line = size * kRowEm;
  // The grid of the page centred across the paper.
  const double left = (s.width - page.columns * cell) / 2.0, top = kMargin;
  cairo.set_source_rgb(cr, 0, 0, 0);
  // The rules, through the middle of their rows.
  cairo.set_line_width(cr, 0.4);
  for (const PageRule& r : page.rules) {
    const double y = top + (r.row + 0.5) * line;
    cairo.move_to(cr, left + r.from * cell, y);
    cairo.line_to(cr, left + r.to * cell, y);
  }
  cairo.stroke(cr);
  // The texts, on the baseline of their rows, each within its slot.
  for (const PageCell& c : page.cells) {
    const std::string& text = c.drawn.empty() ? c.text : c.drawn;
    // Leading and trailing blanks only place a text in the text pages.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    const std::string shown = text.substr(first, text.find_last_not_of(' ') - first + 1);
    cairo.select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, c.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo.set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo.text_extents(cr, shown.c_str(), &e);
    const double slot = std::max(c.width, static_cast<int>(c.text.size())) * cell;
    const double squeeze = e.x_advance > slot ? slot / e.x_advance : 1.0;
    const double width = e.x_advance * squeeze;
    double x = left + c.column * cell;
    if (c.align == 'l') x += static_cast<double>(first) * cell;
    if (c.align == 'r') x += slot - width;
    if (c.align == 'c') x += (slot - width) / 2.0;
    const double y = top + (c.row + 0.78) * line;
    cairo.save(cr);
    cairo.translate(cr, x, y);
    cairo.scale(cr, squeeze, 1.0);
    cairo.move_to(cr, 0, 0);
    cairo.show_text(cr, shown.c_str());
    cairo.restore(cr);
  }
  cairo.show_page(cr);
}

bool PdfPages::Finish(std::string& pdf, std::string& why) {
  Surface& s = *surface_;
  const CairoLibrary& cairo = Cairo();
  if (!cairo.loaded) {
    why = cairo.why;
    return false;
  }
  cairo.destroy(s.cr);
  s.cr = nullptr;
  cairo.surface_finish(s.surface);
  const cairo_status_t status = cairo.surface_status(s.surface);
  cairo.surface_destroy(s.surface);
  s.surface = nullptr;
  if (status != CAIRO_STATUS_SUCCESS) {
    why = cairo.status_to_string(status);
    return false;
  }
  pdf.swap(s.bytes);
  return true;
}

}  // namespace cli
