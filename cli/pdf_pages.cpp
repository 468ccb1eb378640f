#include "cli/pdf_pages.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <dlfcn.h>

#include <algorithm>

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

// The functions of cairo the pages are drawn with, each named without its "cairo_".
#define CELNAV_CAIRO_FUNCTIONS(X)                                                                \
  X(pdf_surface_create_for_stream) X(pdf_surface_set_metadata) X(create) X(destroy)              \
  X(surface_finish) X(surface_status) X(surface_destroy) X(status_to_string) X(set_source_rgb)  \
  X(set_line_width) X(move_to) X(line_to) X(stroke) X(select_font_face) X(set_font_size)        \
  X(text_extents) X(save) X(restore) X(translate) X(scale) X(show_text) X(show_page)

// Those functions as found in the library loaded: each has the type of its prototype in
// cairo.h, so that a call that does not fit the prototype does not compile.
struct Cairo {
#define CELNAV_CAIRO_MEMBER(name) decltype(&::cairo_##name) name = nullptr;
  CELNAV_CAIRO_FUNCTIONS(CELNAV_CAIRO_MEMBER)
#undef CELNAV_CAIRO_MEMBER
};

// Loads the library file and finds each function in it.
// Returns: true with cairo; false with why, "FILE cannot be loaded (...)".
bool LoadCairo(const char* library, Cairo& cairo, std::string& why) {
  why = std::string(library) + " cannot be loaded (";
  // Never closed: see the notes of PdfPages::Begin.
  void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    // The loader's message without the file's name it begins with.
    std::string said = dlerror();
    const std::string named = std::string(library) + ": ";
    if (said.rfind(named, 0) == 0) said.erase(0, named.size());
    why += said + ")";
    return false;
  }
  const char* missing = nullptr;
#define CELNAV_CAIRO_FIND(name)                                                        \
  cairo.name = reinterpret_cast<decltype(cairo.name)>(dlsym(handle, "cairo_" #name)); \
  if (cairo.name == nullptr && missing == nullptr) missing = "cairo_" #name;
  CELNAV_CAIRO_FUNCTIONS(CELNAV_CAIRO_FIND)
#undef CELNAV_CAIRO_FIND
  if (missing != nullptr) {
    why += std::string("it has no ") + missing + ")";
    return false;
  }
  why.clear();
  return true;
}

}  // namespace

// Fontconfig, which cairo asks for DejaVu Sans, keeps its configuration until the process ends
// and frees none of it: the leak checker of a sanitizer build is told to pass over it (this
// hook is read only by that checker)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
// and says nothing of it at the end, so that the command's standard error stays its own.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

struct PdfPages::Surface {
  Cairo cairo;
  std::string bytes;
  double width = 0, height = 0;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
};

std::unique_ptr<PdfPages> PdfPages::Begin(Paper paper, std::string& why, const char* library) {
  auto surface = std::make_unique<Surface>();
  Surface& s = *surface;
  if (!LoadCairo(library, s.cairo, why)) return nullptr;
  const Cairo& cairo = s.cairo;
  s.width = paper == Paper::A4 ? kA4Width : kLetterWidth;
  s.height = paper == Paper::A4 ? kA4Height : kLetterHeight;
  s.surface = cairo.pdf_surface_create_for_stream(Append, &s.bytes, s.width, s.height);
  cairo.pdf_surface_set_metadata(s.surface, CAIRO_PDF_METADATA_TITLE, "Nautical almanac pages");
  cairo.pdf_surface_set_metadata(s.surface, CAIRO_PDF_METADATA_CREATOR, "celnav");
  s.cr = cairo.create(s.surface);
  return std::unique_ptr<PdfPages>(new PdfPages(std::move(surface)));
}

PdfPages::PdfPages(std::unique_ptr<Surface> surface) : surface_(std::move(surface)) {}

PdfPages::~PdfPages() {
  if (surface_->cr != nullptr) surface_->cairo.destroy(surface_->cr);
  if (surface_->surface != nullptr) surface_->cairo.surface_destroy(surface_->surface);
}

void PdfPages::Add(const Page& page) {
  Surface& s = *surface_;
  const Cairo& cairo = s.cairo;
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
  const Cairo& cairo = s.cairo;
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
