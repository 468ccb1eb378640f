// celnav almanac --pages: the daily pages of a span of days, with the appendices, as text or
// as a PDF.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

// Runs celnav almanac --pages FROM TO [--pdf FILE] [--paper a4|letter].
// Given: words, those after --pages; out, err: standard output and error; cairoLibrary, the
//   file of cairo a PDF is drawn with (null: libcairo.so.2; the tests name others).
// Returns: 0, or 2 after one line on err (a date that cannot be read or lies outside 2001 to
//   2050, TO before FROM, a PDF that cannot be written or would be written over standard
//   input or output, cairo that cannot be loaded for a PDF: then no page is worked and no
//   file written).
// Notes:
//  1. The openings run from FROM, three days each, the last holding what remains to TO; then
//     the appendices once: the increments and corrections, the altitude correction tables,
//     the Polaris table of each year of the span.
//  2. Without --pdf the pages are text on out, an opening (its left page, then its right
//     page) or an appendix page to a page, each page after the first beginning with a form
//     feed. With --pdf the same pages are drawn into FILE (A4 by default) and out stays empty.
//  3. For a span longer than a month a line on err tells each month done.
int RunAlmanacPages(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
                    const char* cairoLibrary = nullptr);

}  // namespace cli
