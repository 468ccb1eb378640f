// Turns the screen model into the bytes that bring a terminal up to date.
#pragma once

#include <string>

#include "console/console.h"
#include "console/cp437.h"

namespace console {

// What the terminal shows at present, as far as the renderer has told it.
struct TerminalView {
  Cells cells{};
  bool cellsKnown = false;    // false: the terminal content is unknown; repaint everything
  int cursorRow = 0;          // 1-25; 0 when unknown
  int cursorColumn = 0;       // 1-80, 81 after writing column 80 (the wrap is pending); 0 unknown
  int cursorVisible = -1;     // 1 shown, 0 hidden, -1 unknown
  int pen = -1;               // attribute the terminal draws with; -1 unknown
};

// What the program wants the terminal to show.
struct ScreenFrame {
  const Cells& cells;
  int cursorRow;        // 1-25
  int cursorColumn;     // 1-80
  bool cursorVisible;
};

// The bytes that change the terminal from what it shows to the frame.
//   Given:   frame        the screen cells, the cursor position and visibility
//            glyphs       UTF-8 or ASCII characters
//            fullRepaint  clear the terminal and draw every cell
//   Changes: view         brought up to what the terminal shows after the bytes
//   Returns: the bytes to write, empty when nothing changed
//   Notes:   1. Only the cells that differ from the view are sent; a cursor move is sent only
//               where the next changed cell is not where the terminal cursor already is.
//            2. Colours are changed with the fewest SGR parameters: only the part of the
//               attribute that differs (foreground, background, blink); a blank needs only
//               its background.
//            3. The screen is drawn from the top-left corner; a larger terminal keeps the rest
//               blank. Nothing is written that would make the terminal scroll.
std::string Render(TerminalView& view, const ScreenFrame& frame, Glyphs glyphs, bool fullRepaint);

// The SGR parameters that set a PC attribute in full ("0;37;40" for light grey on black).
//   Given:   attribute   foreground in bits 0-3, background in bits 4-6, blink in bit 7
//   Returns: the parameter string, without ESC [ and m
std::string AttributeParameters(int attribute);

// The bytes that show a message centred on a terminal of the given size, on a clear screen
// and without a cursor (used while the terminal is too small for the screen).
//   Given:   text          plain ASCII text; a line feed starts a new line
//            rows, columns the terminal size
//   Notes:   1. A line wider than the terminal is cut to its width, never wrapped, and lines
//               beyond its last row are left out, so that nothing is drawn twice.
std::string CentredMessage(const std::string& text, int rows, int columns);

// The message shown while the terminal is smaller than the screen: one line where it fits,
// else two, else a short form of two lines (CentredMessage cuts what is still too wide).
//   Given:   rows, columns   the terminal size
std::string TooSmallMessage(int rows, int columns);

}  // namespace console
