#include "console/renderer.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace console {
namespace {

// ANSI colour number of each PC colour 0-7 (PC blue is 1, ANSI blue 4; PC brown is ANSI yellow).
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The parts of an attribute: foreground 0-15, background 0-7, blink.
int Foreground(int attribute) { return attribute & 0x0F; }
int Background(int attribute) { return (attribute >> 4) & 0x07; }
bool Blinks(int attribute) { return (attribute & 0x80) != 0; }

// SGR code of a foreground 0-15 (bright colours 8-15 as 90-97, so no bold is needed).
int ForegroundCode(int fg) { return (fg < 8 ? 30 : 90) + kAnsiOfPc[fg & 7]; }
int BackgroundCode(int bg) { return 40 + kAnsiOfPc[bg & 7]; }

// Characters that show as a blank, whose foreground and blink do not matter.
bool ShowsBlank(unsigned char ch) { return ch == ' ' || ch == 0 || ch == 255; }

// Appends a decimal number (a parameter of an escape sequence).
void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

// Moves the terminal cursor with an absolute position (CUP), the shortest form for (1, 1).
void AppendCursorPosition(std::string& out, int row, int column) {
  out += "\x1b[";
  if (row != 1 || column != 1) {
    AppendNumber(out, row);
    if (column != 1) {
      out += ';';
      AppendNumber(out, column);
    }
  }
  out += 'H';
}

// Sets the pen to an attribute, sending only the parts that differ from the pen in use.
void SetPen(std::string& out, TerminalView& view, int attribute) {
  if (view.pen == attribute) return;
  std::string params;
  if (view.pen < 0) {
    params = AttributeParameters(attribute);
  } else {
    auto add = [&params](int code) {
      if (!params.empty()) params += ';';
      params += std::to_string(code);
    };
    if (Foreground(view.pen) != Foreground(attribute)) add(ForegroundCode(Foreground(attribute)));
    if (Background(view.pen) != Background(attribute)) add(BackgroundCode(Background(attribute)));
    if (Blinks(view.pen) != Blinks(attribute)) add(Blinks(attribute) ? 5 : 25);
  }
  out += "\x1b[" + params + "m";
  view.pen = attribute;
}

// True when a cell can be written with the pen in use without an SGR (a blank needs only the
// background to match).
bool PenFits(const TerminalView& view, Cell cell) {
  if (view.pen < 0) return false;
  if (view.pen == CellAttr(cell)) return true;
  return ShowsBlank(CellChar(cell)) && Background(view.pen) == Background(CellAttr(cell));
}

// Writes one cell at the terminal cursor and advances the cursor as the terminal does.
void DrawCell(std::string& out, TerminalView& view, int index, Cell cell, Glyphs glyphs) {
  if (!PenFits(view, cell)) SetPen(out, view, CellAttr(cell));
  const unsigned char ch = CellChar(cell);
  AppendGlyph(out, ch, glyphs);
  view.cells[index] = cell;
  ++view.cursorColumn;
  // The pictures of codes 1-31 and 127 are drawn wide by some fonts: place the next cell anew.
  if (glyphs == Glyphs::kUnicode && (ch < 32 || ch == 127)) view.cursorColumn = 0;
}

// Cells from the cursor up to a column on its row that can be rewritten more cheaply than a
// cursor move: unchanged, plain ASCII, and drawable with the pen in use.
bool GapIsCheap(const TerminalView& view, const Cells& cells, int row, int column) {
  const int gap = column - view.cursorColumn;
  if (gap > 3) return false;
  for (int c = view.cursorColumn; c < column; ++c) {
    const Cell cell = cells[(row - 1) * kColumns + (c - 1)];
    const unsigned char ch = CellChar(cell);
    if (ch < 32 || ch > 126 || !PenFits(view, cell)) return false;
  }
  return true;
}

// A relative cursor move: n steps up (A), down (B), forward (C) or back (D).
std::string RelativeMove(int n, char direction) {
  return std::string("\x1b[") + (n == 1 ? "" : std::to_string(n)) + direction;
}

// The shortest bytes that take the cursor from its known place to (row, column).
//   Notes: 1. After column 80 the terminal waits to wrap and its column is uncertain, so only
//             a carriage return or an absolute position may follow.
std::string ShortestMove(const TerminalView& view, int row, int column) {
  std::string best;
  AppendCursorPosition(best, row, column);
  auto consider = [&best](std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
  };
  const int fromRow = view.cursorRow, fromColumn = view.cursorColumn;
  const std::string forward = column == 1 ? "" : RelativeMove(column - 1, 'C');
  if (fromRow == row) consider("\r" + forward);
  if (fromRow == row - 1) consider("\r\n" + forward);
  if (fromColumn <= kColumns && fromRow == row) {
    consider(RelativeMove(std::abs(column - fromColumn), column > fromColumn ? 'C' : 'D'));
  }
  if (fromColumn <= kColumns && fromColumn == column) {
    consider(RelativeMove(std::abs(row - fromRow), row > fromRow ? 'B' : 'A'));
  }
  return best;
}

// Brings the terminal cursor to (row, column) with the fewest bytes.
void MoveTo(std::string& out, TerminalView& view, const Cells& cells, Glyphs glyphs, int row, int column) {
  const bool known = view.cursorRow != 0 && view.cursorColumn != 0;
  if (known && view.cursorRow == row && view.cursorColumn == column) return;
  if (!known) {
    AppendCursorPosition(out, row, column);
  } else if (view.cursorRow == row && view.cursorColumn < column && GapIsCheap(view, cells, row, column)) {
    // A short unchanged stretch ahead on the row is rewritten instead of stepped over.
    for (int c = view.cursorColumn; c < column; ++c) {
      const int index = (row - 1) * kColumns + (c - 1);
      DrawCell(out, view, index, cells[index], glyphs);
    }
    return;
  } else {
    out += ShortestMove(view, row, column);
  }
  view.cursorRow = row;
  view.cursorColumn = column;
}

// Shows the cursor where the frame wants it, or hides it.
void PlaceCursor(std::string& out, TerminalView& view, const ScreenFrame& frame, const Cells& cells, Glyphs glyphs) {
  if (!frame.cursorVisible) return;
  // A pending wrap after column 80 or a picture character leaves the position unknown.
  if (view.cursorRow != frame.cursorRow || view.cursorColumn != frame.cursorColumn) {
    if (view.cursorColumn > kColumns) view.cursorColumn = 0;
    MoveTo(out, view, cells, glyphs, frame.cursorRow, frame.cursorColumn);
  }
  if (view.cursorVisible != 1) {
    out += "\x1b[?25h";
    view.cursorVisible = 1;
  }
}

}  // namespace

std::string AttributeParameters(int attribute) {
  std::string params = "0;" + std::to_string(ForegroundCode(Foreground(attribute))) + ';' +
                       std::to_string(BackgroundCode(Background(attribute)));
  if (Blinks(attribute)) params += ";5";
  return params;
}

std::string Render(TerminalView& view, const ScreenFrame& frame, Glyphs glyphs, bool fullRepaint) {
  std::string out;
  const bool everything = fullRepaint || !view.cellsKnown;
  // Start a full repaint from a clear terminal in its own colours (beyond 80 x 25 too).
  if (everything) {
    out += "\x1b[0m\x1b[2J";
    view.pen = -1;
    view.cursorRow = view.cursorColumn = 0;
    view.cellsKnown = true;
  }
  // Hide the cursor first so it does not travel across the changes.
  if (!frame.cursorVisible && view.cursorVisible != 0) {
    out += "\x1b[?25l";
    view.cursorVisible = 0;
  }
  // Send the changed cells row by row.
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const int index = (row - 1) * kColumns + (column - 1);
      if (!everything && view.cells[index] == frame.cells[index]) continue;
      MoveTo(out, view, frame.cells, glyphs, row, column);
      DrawCell(out, view, index, frame.cells[index], glyphs);
    }
  }
  PlaceCursor(out, view, frame, frame.cells, glyphs);
  return out;
}

std::string CentredMessage(const std::string& text, int rows, int columns) {
  // Lines at the line feeds, each cut to the width: a line that wrapped would be drawn over
  // by the next one.
  std::vector<std::string> lines;
  const std::size_t width = static_cast<std::size_t>(columns < 1 ? 1 : columns);
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start).substr(0, width));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // Centre the block of lines on the terminal; lines below its last row are left out.
  std::string out = "\x1b[0m\x1b[2J\x1b[?25l";
  int row = std::max(1, (rows - static_cast<int>(lines.size())) / 2 + 1);
  for (const std::string& line : lines) {
    if (row > std::max(rows, 1)) break;
    const int column = (columns - static_cast<int>(line.size())) / 2 + 1;
    AppendCursorPosition(out, row, column < 1 ? 1 : column);
    out += line;
    ++row;
  }
  return out;
}

std::string TooSmallMessage(int rows, int columns) {
  const std::string size = std::to_string(columns) + " x " + std::to_string(rows);
  const std::string need = "celnav needs a terminal of at least 80 x 25;";
  const std::string have = "this one is " + size;
  const auto fits = [columns](const std::string& text) { return text.size() <= static_cast<std::size_t>(columns); };
  if (fits(need + " " + have)) return need + " " + have;
  if (fits(need)) return need + "\n" + have;
  return "needs 80 x 25\nis " + size;
}

}  // namespace console
