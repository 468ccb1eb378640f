/*
 * Collects texts on a character grid and renders them as plain lines. Put and Mark only append
 * cells; positions are first tested in PageText, which writes the rules, then the cells in the
 * order added, so a later text overwrites an earlier one.
 */
#include "cli/page_layout.h"

#include <utility>

namespace cli {

// The reference returned lasts only until the next cell is added, since growth of the vector may
// move the cells.
PageCell& Page::Put(int row, int column, int width, char align, std::string text, bool bold) {
  PageCell c;
  c.row = row;
  c.column = column;
  c.width = width;
  c.align = align;
  c.text = std::move(text);
  c.bold = bold;
  cells.push_back(std::move(c));
  return cells.back();
}

PageCell& Page::Mark(int row, int column, int width, char align, std::string text, std::string drawn) {
  PageCell& c = Put(row, column, width, align, std::move(text));
  // Compared with c.text because text has been moved from; an equal form leaves drawn empty.
  if (drawn != c.text) c.drawn = std::move(drawn);
  return c;
}

std::string PageText(const Page& page) {
  std::vector<std::string> lines(static_cast<std::size_t>(page.rows), std::string(static_cast<std::size_t>(page.columns), ' '));
  // Writes a text at a column, widening the line where it runs past the page's width.
  const auto write = [&lines](int row, int column, const std::string& text) {
    if (row < 0 || row >= static_cast<int>(lines.size()) || column < 0) return;
    std::string& line = lines[static_cast<std::size_t>(row)];
    const std::size_t end = static_cast<std::size_t>(column) + text.size();
    if (line.size() < end) line.resize(end, ' ');
    line.replace(static_cast<std::size_t>(column), text.size(), text);
  };
  // The column r.to is excluded: 2 to 5 draws three dashes, at columns 2 to 4.
  for (const PageRule& r : page.rules) write(r.row, r.from, std::string(static_cast<std::size_t>(r.to - r.from), '-'));
  for (const PageCell& c : page.cells) {
    const int room = c.width - static_cast<int>(c.text.size());
    int at = c.column;
    if (room > 0 && c.align == 'r') at += room;
    // An odd blank falls on the right: width 7 with 4 characters shifts by 1.
    if (room > 0 && c.align == 'c') at += room / 2;
    write(c.row, at, c.text);
  }
  std::string out;
  for (std::string& line : lines) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace cli
