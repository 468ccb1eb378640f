// The printed page of the almanac as a grid of character cells, shared by the text pages and
// the PDF: every figure is placed once, as text, and both writers draw that text.
#pragma once

#include <string>
#include <vector>

namespace cli {

// One text on a page.
//   row, column, width   where it stands on the grid (in characters), and its slot
//   align                'l', 'r' or 'c' within the slot
//   text                 what the text pages print (ASCII)
//   drawn                what the PDF draws instead, when it differs (a mark of the book,
//                        such as a white or a black square); empty: the text
//   bold                 a heading
struct PageCell {
  int row = 0, column = 0, width = 0;
  char align = 'l';
  std::string text, drawn;
  bool bold = false;
};

// A rule across a row, from one column to another (the row holds nothing else).
struct PageRule {
  int row = 0, from = 0, to = 0;
};

// A page: its size on the grid, its texts and its rules.
struct Page {
  int rows = 0, columns = 0;
  std::vector<PageCell> cells;
  std::vector<PageRule> rules;

  // Places a text; returns it for further settings.
  PageCell& Put(int row, int column, int width, char align, std::string text, bool bold = false);
  // Places a text with the PDF's own form of it.
  PageCell& Mark(int row, int column, int width, char align, std::string text, std::string drawn);
  void Rule(int row, int from, int to) { rules.push_back({row, from, to}); }
};

// The page as lines of text, each without trailing blanks, rules drawn with '-'.
// Notes:
//  1. A text longer than its slot is written whole (the layout gives every text room): the
//     slot only places it.
std::string PageText(const Page& page);

}  // namespace cli
