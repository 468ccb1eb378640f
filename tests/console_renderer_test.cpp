#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/renderer.h"

namespace {

using namespace console;

// A small terminal that understands what the renderer may send (cursor moves, SGR, clear,
// cursor visibility, UTF-8 text), so that tests can check what the user would see.
class MiniTerminal {
 public:
  struct Shown {
    char32_t ch = ' ';
    int fg = 39, bg = 49;
    bool blink = false;
  };

  void Take(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) i = Step(bytes, i);
  }

  const Shown& At(int row, int column) const { return grid_[(row - 1) * kColumns + column - 1]; }
  int row = 1, column = 1;
  bool pendingWrap = false, cursorVisible = true, scrolled = false;
  int sgrCount = 0;

 private:
  std::size_t Step(const std::string& b, std::size_t i) {
    const auto c = static_cast<unsigned char>(b[i]);
    if (c == 0x1b) return Escape(b, i);
    if (c == '\r') {
      column = 1;
      pendingWrap = false;
      return i + 1;
    }
    if (c == '\n') {
      if (row == kRows) scrolled = true;
      row = std::min(row + 1, kRows);
      pendingWrap = false;
      return i + 1;
    }
    EXPECT_GE(c, 0x20) << "raw control byte " << int(c) << " sent to the terminal";
    // Decode one UTF-8 character.
    char32_t cp = c;
    std::size_t n = 1;
    if (c >= 0xE0) cp = c & 0x0F, n = 3;
    else if (c >= 0xC0) cp = c & 0x1F, n = 2;
    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(b[i + k]) & 0x3F);
    Put(cp);
    return i + n;
  }

  void Put(char32_t cp) {
    if (pendingWrap) {
      if (row == kRows) scrolled = true;
      row = std::min(row + 1, kRows);
      column = 1;
      pendingWrap = false;
    }
    grid_[(row - 1) * kColumns + column - 1] = {cp, fg_, bg_, blink_};
    if (column == kColumns) pendingWrap = true; else ++column;
  }

  std::size_t Escape(const std::string& b, std::size_t i) {
    EXPECT_EQ(b[i + 1], '[');
    std::size_t j = i + 2;
    std::string params;
    while (j < b.size() && (b[j] < 0x40 || b[j] > 0x7E)) params += b[j++];
    const char final = b[j];
    std::vector<int> n;
    if (params.empty() || params[0] != '?') {
      std::size_t p = 0;
      while (p <= params.size()) {
        const std::size_t q = params.find(';', p);
        const std::string part = params.substr(p, q == std::string::npos ? std::string::npos : q - p);
        n.push_back(part.empty() ? -1 : std::stoi(part));
        if (q == std::string::npos) break;
        p = q + 1;
      }
    }
    auto arg = [&n](std::size_t k, int fallback) { return k < n.size() && n[k] >= 0 ? n[k] : fallback; };
    pendingWrap = final == 'm' || final == 'l' || final == 'h' ? pendingWrap : false;
    switch (final) {
      case 'H': row = arg(0, 1); column = arg(1, 1); break;
      case 'A': row = std::max(row - arg(0, 1), 1); break;
      case 'B': row = std::min(row + arg(0, 1), kRows); break;
      case 'C': column = std::min(column + arg(0, 1), kColumns); break;
      case 'D': column = std::max(column - arg(0, 1), 1); break;
      case 'J': for (Shown& s : grid_) s = {' ', fg_, bg_, false}; break;
      case 'm': Sgr(n); break;
      case 'h': cursorVisible = true; break;
      case 'l': cursorVisible = false; break;
      default: ADD_FAILURE() << "unexpected sequence ending " << final;
    }
    return j + 1;
  }

  void Sgr(const std::vector<int>& codes) {
    ++sgrCount;
    for (int code : codes) {
      if (code <= 0) fg_ = 39, bg_ = 49, blink_ = false;
      else if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97)) fg_ = code;
      else if (code >= 40 && code <= 47) bg_ = code;
      else if (code == 5) blink_ = true;
      else if (code == 25) blink_ = false;
      else ADD_FAILURE() << "unexpected SGR " << code;
    }
  }

  std::vector<Shown> grid_ = std::vector<Shown>(kCells);
  int fg_ = 39, bg_ = 49;
  bool blink_ = false;
};

// SGR codes of a PC attribute, as the terminal should hold them.
int WantFg(int attr) { static const int a[8] = {0, 4, 2, 6, 1, 5, 3, 7}; return ((attr & 15) < 8 ? 30 : 90) + a[attr & 7]; }
int WantBg(int attr) { static const int a[8] = {0, 4, 2, 6, 1, 5, 3, 7}; return 40 + a[(attr >> 4) & 7]; }

// Every cell of the terminal shows the screen cell: its character, and its colours (a blank
// only its background).
void ExpectShows(const MiniTerminal& term, const Cells& cells, Glyphs glyphs) {
  for (int i = 0; i < kCells; ++i) {
    const int row = i / kColumns + 1, column = i % kColumns + 1;
    const unsigned char ch = CellChar(cells[i]);
    const int attr = CellAttr(cells[i]);
    const MiniTerminal::Shown& s = term.At(row, column);
    const char32_t want = glyphs == Glyphs::kAscii ? static_cast<char32_t>(Cp437ToAscii(ch)) : Cp437ToUnicode(ch);
    ASSERT_EQ(s.ch, want) << "cell (" << row << ", " << column << ") code " << int(ch);
    ASSERT_EQ(s.bg, WantBg(attr)) << "background at (" << row << ", " << column << ")";
    if (want != U' ') {
      ASSERT_EQ(s.fg, WantFg(attr)) << "foreground at (" << row << ", " << column << ")";
      ASSERT_EQ(s.blink, (attr & 0x80) != 0) << "blink at (" << row << ", " << column << ")";
    }
  }
}

Cells Blank() {
  Cells cells;
  cells.fill(MakeCell(' ', 0x07));
  return cells;
}

std::string Draw(TerminalView& view, const Cells& cells, bool cursor = false, int row = 1, int column = 1) {
  return Render(view, ScreenFrame{cells, row, column, cursor}, Glyphs::kUnicode, false);
}

TEST(Renderer, UnchangedScreenSendsNothing) {
  TerminalView view;
  const Cells cells = Blank();
  EXPECT_FALSE(Draw(view, cells).empty());
  EXPECT_EQ(Draw(view, cells), "");
  EXPECT_EQ(Draw(view, cells, true, 7, 20), "\x1b[7;20H\x1b[?25h");
  EXPECT_EQ(Draw(view, cells, true, 7, 20), "");
}

TEST(Renderer, ChangedCellsSendOnlyThemselves) {
  TerminalView view;
  Cells cells = Blank();
  Draw(view, cells);
  struct Change { int row, column; Cell cell; const char* want; } const changes[] = {
      {5, 10, MakeCell('X', 0x07), "\x1b[5;10HX"},
      {5, 11, MakeCell('Y', 0x07), "Y"},                         // cursor already there
      {5, 10, MakeCell('X', 0x0C), "\x1b[2D\x1b[91mX"},             // back two, foreground only
      {1, 1, MakeCell(0xC9, 0x0C), "\x1b[H\xe2\x95\x94"},          // pen already bright red
      {2, 1, MakeCell('b', 0x8C), "\r\n\x1b[5mb"},                // blink added
      {25, 80, MakeCell('z', 0x17), "\x1b[25;80H\x1b[37;44;25mz"},  // last cell, no scroll
  };
  for (const Change& c : changes) {
    cells[(c.row - 1) * kColumns + c.column - 1] = c.cell;
    EXPECT_EQ(Draw(view, cells), c.want) << "cell (" << c.row << ", " << c.column << ")";
  }
}

TEST(Renderer, NeighbouringChangesShareMovesAndColours) {
  TerminalView view;
  Cells cells = Blank();
  Draw(view, cells);
  // A word and a blank gap of the pen's colour: one move, one colour change.
  for (int c = 0; c < 3; ++c) cells[2 * kColumns + 4 + c] = MakeCell("ABC"[c], 0x1E);
  cells[2 * kColumns + 9] = MakeCell('D', 0x1E);
  EXPECT_EQ(Draw(view, cells), "\x1b[3;5H\x1b[93;44mABC\x1b[2CD");
  cells[2 * kColumns + 19] = MakeCell('x', 0x07);
  cells[2 * kColumns + 21] = MakeCell('y', 0x07);
  EXPECT_EQ(Draw(view, cells), "\x1b[9C\x1b[37;40mx y") << "a short gap is rewritten, not jumped";
}

TEST(Renderer, ColourNumbersFollowThePcOrder) {
  struct Want { int attribute; const char* params; } const table[] = {
      {0x07, "0;37;40"}, {0x01, "0;34;40"}, {0x02, "0;32;40"}, {0x03, "0;36;40"},
      {0x04, "0;31;40"}, {0x05, "0;35;40"}, {0x06, "0;33;40"}, {0x08, "0;90;40"},
      {0x09, "0;94;40"}, {0x0E, "0;93;40"}, {0x0F, "0;97;40"}, {0x70, "0;30;47"},
      {0x10, "0;30;44"}, {0x40, "0;30;41"}, {0x8F, "0;97;40;5"},
  };
  for (const Want& w : table) EXPECT_EQ(AttributeParameters(w.attribute), w.params) << "attribute " << w.attribute;
}

// Every character code in every colour, drawn over a random earlier screen: the terminal ends
// up showing exactly the screen, with no raw control byte, in both character sets.
TEST(Renderer, TerminalShowsTheScreenAfterRandomChanges) {
  for (Glyphs glyphs : {Glyphs::kUnicode, Glyphs::kAscii}) {
    std::mt19937 random(437);
    TerminalView view;
    MiniTerminal term;
    Cells cells = Blank();
    for (int round = 0; round < 40; ++round) {
      const int changes = round == 0 ? kCells : static_cast<int>(random() % 200);
      for (int k = 0; k < changes; ++k) {
        const int i = round == 0 ? k : static_cast<int>(random() % kCells);
        cells[i] = MakeCell(static_cast<unsigned char>(random()), static_cast<std::uint8_t>(random()));
      }
      const bool cursor = random() % 2 == 0;
      const int row = static_cast<int>(random() % kRows) + 1, column = static_cast<int>(random() % kColumns) + 1;
      const std::string bytes = Render(view, ScreenFrame{cells, row, column, cursor}, glyphs, round == 20);
      if (glyphs == Glyphs::kAscii) {
        for (unsigned char b : bytes) ASSERT_LT(b, 0x80) << "high byte in ASCII output";
      }
      term.Take(bytes);
      ExpectShows(term, cells, glyphs);
      EXPECT_FALSE(term.scrolled) << "round " << round;
      EXPECT_EQ(term.cursorVisible, cursor) << "round " << round;
      if (cursor) {
        EXPECT_EQ(std::pair(term.row, term.column), std::pair(row, column)) << "round " << round;
      }
    }
  }
}

TEST(Renderer, FramesAndDegreeSignInBothCharacterSets) {
  struct Want { unsigned char ch; const char* unicode; char ascii; } const table[] = {
      {0xC9, "\xe2\x95\x94", '+'}, {0xCD, "\xe2\x95\x90", '-'}, {0xBA, "\xe2\x95\x91", '|'},
      {0xDA, "\xe2\x94\x8c", '+'}, {0xC4, "\xe2\x94\x80", '-'}, {0xB3, "\xe2\x94\x82", '|'},
      {0xF8, "\xc2\xb0", 'o'},     {0x82, "\xc3\xa9", 'e'},     {0x07, "\xe2\x80\xa2", '*'},
      {0x00, " ", ' '},            {0xDB, "\xe2\x96\x88", '#'},
  };
  for (const Want& w : table) {
    std::string unicode, ascii;
    AppendGlyph(unicode, w.ch, Glyphs::kUnicode);
    AppendGlyph(ascii, w.ch, Glyphs::kAscii);
    EXPECT_EQ(unicode, w.unicode) << "code " << int(w.ch);
    EXPECT_EQ(ascii, std::string(1, w.ascii)) << "code " << int(w.ch);
  }
  for (int ch = 0; ch < 256; ++ch) {
    const char a = Cp437ToAscii(static_cast<unsigned char>(ch));
    EXPECT_TRUE(a >= 32 && a <= 126) << "code " << ch << " has no printable stand-in";
  }
}

// A terminal of any size that wraps at its right edge as a real one does, for the message
// shown while the terminal is too small.
struct SizedTerminal {
  int rows, columns, row = 1, column = 1;
  bool pendingWrap = false;
  std::vector<std::string> lines = std::vector<std::string>(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(columns), ' '));

  void Take(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] != '\x1b') {
        if (pendingWrap) row = std::min(row + 1, rows), column = 1, pendingWrap = false;
        lines[row - 1][column - 1] = bytes[i];
        if (column == columns) pendingWrap = true; else ++column;
        continue;
      }
      std::size_t j = i + 2;
      std::vector<int> n{0};
      for (; bytes[j] < 0x40 || bytes[j] > 0x7E; ++j) {
        if (bytes[j] == ';') n.push_back(0); else if (bytes[j] >= '0' && bytes[j] <= '9') n.back() = n.back() * 10 + bytes[j] - '0';
      }
      if (bytes[j] == 'H') row = std::max(n[0], 1), column = n.size() > 1 ? std::max(n[1], 1) : 1, pendingWrap = false;
      if (bytes[j] == 'J') for (std::string& line : lines) line.assign(static_cast<std::size_t>(columns), ' ');
      i = j;
    }
  }
  // Row r without the blanks around its text.
  std::string Stripped(int r) const {
    const std::string& line = lines[r - 1];
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? "" : line.substr(first, line.find_last_not_of(' ') - first + 1);
  }
};

// The size message fits any terminal: cut to the width, never wrapped onto a line of its own,
// never drawn over itself.
TEST(Renderer, TooSmallMessageIsCutToTheTerminal) {
  const struct {
    int rows, columns;
    std::vector<std::string> want;  // the rows that are not blank, from the first one
    int firstRow;
  } cases[] = {
      {24, 80, {"celnav needs a terminal of at least 80 x 25; this one is 80 x 24"}, 12},
      {10, 50, {"celnav needs a terminal of at least 80 x 25;", "this one is 50 x 10"}, 5},
      {10, 40, {"needs 80 x 25", "is 40 x 10"}, 5},
      {3, 10, {"needs 80 x", "is 10 x 3"}, 1},
      {1, 6, {"needs"}, 1},
  };
  for (const auto& c : cases) {
    SizedTerminal term{c.rows, c.columns};
    term.Take(CentredMessage(TooSmallMessage(c.rows, c.columns), c.rows, c.columns));
    for (int r = 1; r <= c.rows; ++r) {
      const int k = r - c.firstRow;
      const std::string want = k >= 0 && k < static_cast<int>(c.want.size()) ? c.want[k] : "";
      EXPECT_EQ(term.Stripped(r), want) << c.columns << " x " << c.rows << ", row " << r;
    }
  }
}

}  // namespace
