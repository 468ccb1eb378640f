#include "screen/frames.h"

namespace screens {

namespace {

struct Edge {
  int leftColumn;
  std::string text;
};

// Top edge of a figure of the given width, centred on the screen with the title in the middle.
// Notes:
//  1. h = (width - len(title) - 2) / 2; when it is not whole, one extra fill piece (the odd
//     piece) stands right after the left end, so the edge is exactly width cells long.
Edge TopEdge(int width, const std::string& title, char leftEnd, char rightEnd) {
  Edge edge{(80 - width) / 2 + 1, {}};
  const int spare = width - static_cast<int>(title.size()) - 2;
  const int h = spare / 2;
  edge.text.push_back(leftEnd);
  if (spare % 2 != 0) edge.text.push_back(pieces::kHorizontalA);
  edge.text.append(static_cast<std::size_t>(h > 0 ? h : 0), pieces::kHorizontalA);
  edge.text += title;
  edge.text.append(static_cast<std::size_t>(h > 0 ? h : 0), pieces::kHorizontalA);
  edge.text.push_back(rightEnd);
  return edge;
}

// Draws a box with the given top-edge ends, sides and bottom pieces, without any line feed,
// so that a box may end on row 25 and reach column 80 without scrolling.
void DrawFrame(console::Console& con, int top, int width, int height, const std::string& title,
               char leftEnd, char rightEnd, char side, char bottomLeft, char bottomRight,
               char bottomFill) {
  const Edge edge = TopEdge(width, title, leftEnd, rightEnd);
  con.PrintAt(top, edge.leftColumn, edge.text);
  const std::string sidePiece(1, side);
  for (int r = top + 1; r <= top + height - 2; ++r) {
    con.PrintAt(r, edge.leftColumn, sidePiece);
    con.PrintAt(r, edge.leftColumn + width - 1, sidePiece);
  }
  std::string bottom(1, bottomLeft);
  bottom.append(static_cast<std::size_t>(width > 2 ? width - 2 : 0), bottomFill);
  bottom.push_back(bottomRight);
  con.PrintAt(top + height - 1, edge.leftColumn, bottom);
}

}  // namespace

// Box of style A (single lines), centred, with the title in its top edge.
// Given: top row (1-25), width (2-80, columns), height (rows, at least 2), title (at most
// width - 2 characters). The inside of the box is left as it was.
void DrawBox(console::Console& con, const int& top, const int& width, const int& height,
             const std::string& title) {
  using namespace pieces;
  DrawFrame(con, top, width, height, title, kCornerA1, kCornerA2, kVerticalA, kCornerA3, kCornerA4,
            kHorizontalA);
}

// Box of style B (double sides and bottom), otherwise as DrawBox.
void DrawAltBox(console::Console& con, const int& top, const int& width, const int& height,
                const std::string& title) {
  using namespace pieces;
  DrawFrame(con, top, width, height, title, kEndB1, kEndB2, kVerticalB, kCornerB3, kCornerB4,
            kHorizontalB);
}

// One titled rule line at the row, centred, followed by a line feed.
// Notes:
//  1. A rule that reaches column 80 has already taken the cursor to the next row, so the
//     line feed is not given twice: the next output always starts on the row below.
void DrawTitleRule(console::Console& con, const int& row, const int& width, const std::string& title) {
  const Edge edge = TopEdge(width, title, pieces::kEndB1, pieces::kEndB2);
  con.Locate(row, edge.leftColumn, false);
  con.Print(edge.text);
  if (edge.leftColumn + static_cast<int>(edge.text.size()) - 1 < console::kColumns) con.PrintLine();
}

}  // namespace screens
