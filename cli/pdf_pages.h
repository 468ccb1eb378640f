// The pages of the almanac as a PDF: vector pages with real text in DejaVu Sans, drawn with
// cairo. The only file of the program that knows cairo; the program does not link it, but
// loads it when a PDF is begun, so that a start of the program never pays for cairo and its
// libraries, and a machine without cairo still runs every other command.
#pragma once

#include <memory>
#include <string>

#include "cli/page_layout.h"

namespace cli {

// The paper of the PDF.
enum class Paper { A4, Letter };

// The file of the cairo library a PDF is drawn with (its soname, found as the dynamic loader
// finds any library).
inline constexpr const char* kCairoLibrary = "libcairo.so.2";

// A PDF being drawn, page by page, into memory.
class PdfPages {
 public:
  // Starts a PDF on the paper.
  // Given: paper; library, the file of cairo to load (kCairoLibrary: the tests name others).
  // Returns: the PDF begun; or null with why, one line: "libcairo.so.2 cannot be loaded
  //   (cannot open shared object file: No such file or directory)", or "(it has no
  //   cairo_create)" for a library that lacks a function drawn with.
  // Notes:
  //  1. The library is loaded when the first PDF is begun and never unloaded (fontconfig,
  //     loaded with it, keeps its configuration until the process ends).
  static std::unique_ptr<PdfPages> Begin(Paper paper, std::string& why, const char* library = kCairoLibrary);
  ~PdfPages();
  PdfPages(const PdfPages&) = delete;
  PdfPages& operator=(const PdfPages&) = delete;

  // Draws one page.
  // Notes:
  //  1. The grid of the page is scaled to fill the paper within its margins, the same size of
  //     type for every page of a grid of up to kFrameColumns by kFrameRows; a larger grid is
  //     drawn smaller. A cell is 0.62 of the size of the type wide (DejaVu Sans's figures are
  //     0.636 wide), a row 1.18 of it high.
  //  2. A text wider than its slot in DejaVu Sans is drawn narrower, so that no text runs
  //     into its neighbour.
  void Add(const Page& page);

  // Ends the PDF.
  // Returns: true with pdf, the bytes of the file; false with why (cairo's message).
  bool Finish(std::string& pdf, std::string& why);

  static constexpr int kFrameColumns = 122, kFrameRows = 88;

 private:
  struct Surface;
  explicit PdfPages(std::unique_ptr<Surface> surface);
  std::unique_ptr<Surface> surface_;
};

}  // namespace cli
