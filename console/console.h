// The console: the only layer that knows about terminals, time, sound and the printer.
//
// The rest of the program sees an 80 x 25 screen of cells, a cursor, a colour, a keyboard that
// gives PC key codes, a tone generator, a clock and a line printer. Two backends implement it:
// the terminal backend (console/terminal_console.h) and the headless backend for tests
// (console/headless_console.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace console {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kCells = kRows * kColumns;

// One screen cell: the code page 437 character in the low byte, the attribute in the high byte.
// Attribute bits: 0-3 foreground (0-15), 4-6 background (0-7), 7 blink.
using Cell = std::uint16_t;
using Cells = std::array<Cell, kCells>;

inline constexpr Cell MakeCell(unsigned char ch, std::uint8_t attribute) {
  return static_cast<Cell>(ch | (attribute << 8));
}
inline constexpr unsigned char CellChar(Cell c) { return static_cast<unsigned char>(c & 0xFF); }
inline constexpr std::uint8_t CellAttr(Cell c) { return static_cast<std::uint8_t>(c >> 8); }

// Attribute of a colour pair as the program names colours: foreground 0-31 (16 and above
// blink, so 31 is blinking bright white), background 0-7.
inline constexpr std::uint8_t MakeAttribute(int foreground, int background) {
  const int blink = foreground >= 16 ? 0x80 : 0;
  return static_cast<std::uint8_t>(blink | ((background & 7) << 4) | (foreground & 15));
}

// Key codes as the PC keyboard gives them: an ordinary key is one character, an extended key
// two, NUL then its scan code.
namespace keys {
inline constexpr char kEnter = 13;
inline constexpr char kBackspace = 8;
inline constexpr char kEscape = 27;
inline constexpr char kTab = 9;
inline constexpr unsigned char kScanHome = 71, kScanUp = 72, kScanPageUp = 73, kScanLeft = 75,
                               kScanRight = 77, kScanEnd = 79, kScanDown = 80, kScanPageDown = 81,
                               kScanInsert = 82, kScanDelete = 83, kScanF1 = 59;  // F1-F10: 59-68
inline std::string Extended(unsigned char scan) { return std::string{'\0', static_cast<char>(scan)}; }
inline bool IsExtended(std::string_view key) { return key.size() == 2 && key[0] == '\0'; }
}  // namespace keys

// Thrown by the headless backend when its key script is used up and the program asks for a
// key; a test catches it to look at the screen at that point.
struct ScriptEnded {};

// Thrown by Console::EndProgram: unwinds to main(), which restores the terminal and exits.
struct ProgramEnded {
  int status = 0;
};

// The screen model shared by both backends, and the interface of the devices.
class Console {
 public:
  Console();
  virtual ~Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // --- Screen (row and column from 1) ---
  // Fills every cell with a blank in the current colour; cursor to (1, 1).
  void Clear();
  // Puts the cursor at (row, column); rows and columns outside the screen are clamped.
  void Locate(int row, int column);
  void Locate(int row, int column, bool visible);
  void ShowCursor(bool visible);
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  bool CursorVisible() const { return cursorVisible_; }
  // Colour for the following output: foreground 0-31 (16 and above blink), background 0-7.
  void SetColour(int foreground, int background);
  std::uint8_t Attribute() const { return attribute_; }
  // The border colour of a PC display; terminals have none, so this only remembers it.
  void SetBorder(int colour) { border_ = colour; }
  // Prints code page 437 text at the cursor without ending the line. Text that runs past
  // column 80 continues on the next row; past row 25, column 80 the cursor stays there.
  void Print(std::string_view text);
  // Prints the text and moves to column 1 of the next row (on row 25 the screen scrolls).
  void PrintLine(std::string_view text = {});
  // Prints n blanks from (row, column) without ending the line.
  void Blank(int row, int column, int count);
  // Writes the text at (row, column) with the cursor hidden and without ending the line.
  void PrintAt(int row, int column, std::string_view text);

  // All cells, row by row; and a copy back (the cursor is not changed).
  const Cells& GetCells() const { return cells_; }
  void SetCells(const Cells& cells) { cells_ = cells; }
  Cell At(int row, int column) const { return cells_[(row - 1) * kColumns + (column - 1)]; }
  // The text of one row as stored (code page 437 bytes), 80 characters.
  std::string RowText(int row) const;

  // --- Keyboard ---
  // Waits for a key and gives its code (one character, or NUL and a scan code). Draws the
  // screen first. Never busy-waits.
  virtual std::string ReadKey() = 0;
  // A key if one is waiting, without waiting.
  virtual std::optional<std::string> PollKey() = 0;
  // Discards every key that is waiting.
  virtual void FlushKeys() = 0;
  // Reads a line with echo at the cursor, ended by Enter; Backspace takes back a character.
  // At most maxLength characters are taken, and the line never runs past column 80.
  std::string ReadLine(int maxLength = kColumns);

  // --- Sound, clock, printer ---
  virtual void Tone(int hertz, int milliseconds) = 0;
  // Seconds on a clock that does not wrap (monotonic), with sub-second resolution.
  virtual double Clock() = 0;
  // Waits the given seconds without burning the CPU (draws the screen first).
  virtual void Wait(double seconds) = 0;
  // Today's year of the Gregorian calendar, by the computer's local date.
  virtual int CalendarYear() = 0;
  // Sends one line to the printer; false when the printer target cannot be written.
  virtual bool PrinterLine(std::string_view line) = 0;

  // Sends what changed on the screen to the device (a no-op for the headless backend).
  virtual void Present() {}
  // Ends the program with the given status (the terminal is restored on the way out).
  [[noreturn]] void EndProgram(int status = 0) { throw ProgramEnded{status}; }

 private:
  void PutChar(unsigned char ch);
  void NewLine();
  void Scroll();

  Cells cells_{};
  int row_ = 1;
  int column_ = 1;
  bool cursorVisible_ = false;
  std::uint8_t attribute_ = MakeAttribute(7, 0);
  int border_ = 0;
};

}  // namespace console
