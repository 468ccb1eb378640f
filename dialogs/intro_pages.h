// The four introduction pages shown at start-up and at every restart.
#pragma once

#include <array>
#include <string_view>

#include "console/console.h"
#include "screen/state.h"

namespace screens {

// Where one line of a fixed page text goes.
//   row, column   its first cell; column 0: straight after the text printed before it
//   width         the most characters the line may have
//   colour        its foreground on black (7 normal, 1 blue for a heading)
struct TextSlot {
  int row;
  int column;
  int width;
  int colour = 7;
};

// True when a page text ('\n' between lines) has one line per slot and each line fits its
// slot; on a page under the full-screen frame a line from column 1 must start with a blank
// (the frame covers column 1) and no line may reach column 80.
template <std::size_t N>
constexpr bool LinesFitSlots(std::string_view text, const std::array<TextSlot, N>& slots,
                             bool framed) {
  std::size_t line = 0, start = 0;
  int endColumn = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\n') continue;
    if (line >= N) return false;
    const std::string_view part = text.substr(start, i - start);
    const TextSlot& slot = slots[line];
    const int column = slot.column == 0 ? endColumn : slot.column;
    if (static_cast<int>(part.size()) > slot.width) return false;
    if (framed && column == 1 && !part.empty() && part[0] != ' ') return false;
    endColumn = column + static_cast<int>(part.size());
    if (framed && endColumn > console::kColumns) return false;
    ++line;
    start = i + 1;
  }
  return line == N;
}

// Prints a page text line by line into its slots, with the cursor hidden and no line ended.
template <std::size_t N>
void PrintSlots(console::Console& con, std::string_view text, const std::array<TextSlot, N>& slots) {
  std::size_t start = 0;
  for (const TextSlot& slot : slots) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    con.SetColour(slot.colour, 0);
    const std::string_view part = text.substr(start, end - start);
    if (slot.column == 0) {
      con.ShowCursor(false);
      con.Print(part);
    } else {
      con.PrintAt(slot.row, slot.column, part);
    }
    start = end + 1;
  }
  con.SetColour(7, 0);
}

// The title page and three pages of introduction, each held until a key is pressed.
void ShowIntroPages(Program& p);

}  // namespace screens
