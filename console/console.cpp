#include "console/console.h"

#include <algorithm>

namespace console {

Console::Console() { cells_.fill(MakeCell(' ', attribute_)); }

void Console::Clear() {
  cells_.fill(MakeCell(' ', attribute_));
  row_ = 1;
  column_ = 1;
}

void Console::Locate(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns);
}

void Console::Locate(int row, int column, bool visible) {
  Locate(row, column);
  cursorVisible_ = visible;
}

void Console::ShowCursor(bool visible) { cursorVisible_ = visible; }

void Console::SetColour(int foreground, int background) {
  attribute_ = MakeAttribute(foreground, background);
}

// Writes one character at the cursor and advances it. At column 80 the cursor moves to the
// next row; on the last cell of the screen it stays, so output there never scrolls.
void Console::PutChar(unsigned char ch) {
  cells_[(row_ - 1) * kColumns + (column_ - 1)] = MakeCell(ch, attribute_);
  if (column_ < kColumns) {
    ++column_;
  } else if (row_ < kRows) {
    column_ = 1;
    ++row_;
  }
}

void Console::Print(std::string_view text) {
  for (char c : text) PutChar(static_cast<unsigned char>(c));
}

void Console::Scroll() {
  std::copy(cells_.begin() + kColumns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kColumns, cells_.end(), MakeCell(' ', attribute_));
}

void Console::NewLine() {
  column_ = 1;
  if (row_ < kRows) {
    ++row_;
  } else {
    Scroll();
  }
}

void Console::PrintLine(std::string_view text) {
  Print(text);
  NewLine();
}

void Console::Blank(int row, int column, int count) {
  Locate(row, column);
  Print(std::string(static_cast<std::size_t>(std::max(count, 0)), ' '));
}

void Console::PrintAt(int row, int column, std::string_view text) {
  Locate(row, column, false);
  Print(text);
}

std::string Console::RowText(int row) const {
  std::string text(kColumns, ' ');
  for (int c = 0; c < kColumns; ++c) text[c] = static_cast<char>(CellChar(cells_[(row - 1) * kColumns + c]));
  return text;
}

std::string Console::ReadLine(int maxLength) {
  std::string line;
  const int startRow = row_;
  const int startColumn = column_;
  const bool wasVisible = cursorVisible_;
  for (;;) {
    Locate(startRow, startColumn + static_cast<int>(line.size()), true);
    const std::string key = ReadKey();
    if (key.size() != 1) continue;  // extended keys have no place in a command line
    const char c = key[0];
    if (c == keys::kEnter) break;
    if (c == keys::kBackspace || c == 127) {
      if (!line.empty()) {
        line.pop_back();
        Locate(startRow, startColumn + static_cast<int>(line.size()));
        Print(" ");
      }
      continue;
    }
    const auto uc = static_cast<unsigned char>(c);
    if (uc < 32 || uc == 127) continue;
    // The row or the field is full.
    if (startColumn + static_cast<int>(line.size()) > kColumns ||
        static_cast<int>(line.size()) >= maxLength)
      continue;
    Print(std::string_view(&c, 1));
    line.push_back(c);
  }
  cursorVisible_ = wasVisible;
  Locate(startRow, std::min(startColumn + static_cast<int>(line.size()), kColumns));
  return line;
}

}  // namespace console
