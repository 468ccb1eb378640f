// The console backend for a Linux terminal.
#pragma once

#include <string>

#include "console/console.h"
#include "console/key_decoder.h"
#include "console/printer.h"
#include "console/renderer.h"

namespace console {

// Choices a terminal user makes on the command line.
struct TerminalOptions {
  bool asciiFrames = false;   // draw frames and special characters in ASCII even under UTF-8
  bool silent = false;        // no bell for tones
  PrinterTarget printer;      // where printer lines go (default: kDefaultPrinterFile)
};

// A console on the terminal of standard input and output.
//
// Notes:
//   1. The terminal is put in raw mode (no echo, no line editing; Ctrl-C still raises SIGINT)
//      and on the alternate screen; it is restored by the destructor, at exit(), on the
//      terminating signals and on a crash (console/terminal_restore.h).
//   2. The screen is drawn at the top-left of the terminal. A terminal smaller than 80 x 25
//      shows a centred message instead, and the program waits until it is made large enough;
//      keys typed meanwhile are discarded.
//   3. A terminal cannot play a frequency: a burst of tones (calls less than kToneBurstSeconds
//      apart) rings the bell once, and tones do not make the program wait.
//   4. Characters are drawn in UTF-8 when the locale's character set is UTF-8 and the ASCII
//      option is off; in ASCII otherwise. Printer lines use the same choice.
//   5. When the terminal goes away (end of input or an I/O error), the terminal is restored
//      and ProgramEnded with kTerminalLostStatus is thrown.
//   6. Only one TerminalConsole may exist at a time.
//   7. After a stop (Ctrl-Z, or SIGSTOP) and the continuation, the terminal gets back the
//      raw modes and the alternate screen, and the whole screen and the cursor as they were
//      are drawn again.
class TerminalConsole : public Console {
 public:
  static constexpr int kTerminalLostStatus = 74;
  static constexpr double kToneBurstSeconds = 0.15;

  explicit TerminalConsole(TerminalOptions options = {});
  ~TerminalConsole() override;

  // True when standard input, or standard output, is a terminal (the program refuses to run
  // otherwise).
  static bool StandardInputIsTerminal();
  static bool StandardOutputIsTerminal();
  // Whether a terminal type (the value of TERM) takes the cursor, colour and alternate-screen
  // sequences of the xterm family: false for an empty type and for "dumb".
  static bool TerminalTypeCanDraw(std::string_view term);

  std::string ReadKey() override;
  std::optional<std::string> PollKey() override;
  void FlushKeys() override;
  void Tone(int hertz, int milliseconds) override;
  double Clock() override;
  int CalendarYear() override;
  void Wait(double seconds) override;
  bool PrinterLine(std::string_view line) override;
  // Ends the printing of the run (Printer::Finish). Returns: false when a printer line was
  // lost.
  bool FinishPrinter() { return printer_.Finish(); }
  void Present() override;
  // Draws every cell again at the next Present.
  void Repaint() { repaint_ = true; }
  Glyphs CharacterSet() const { return glyphs_; }

 private:
  void UpdateSize();
  void TakeSignals();
  void WaitForFit();
  void WaitForInput(int timeoutMs);
  void ReadInput();
  void DiscardInput();
  void ResolveTimeout();
  void DrainWake();
  void Send(const std::string& bytes);
  [[noreturn]] void TerminalLost();

  TerminalOptions options_;
  Glyphs glyphs_ = Glyphs::kUnicode;
  Printer printer_;
  KeyDecoder decoder_;
  TerminalView view_;
  bool repaint_ = true;
  bool resumed_ = false;        // back from a stop: the size message is shown again
  bool bell_ = false;
  double lastTone_ = -1.0;
  double lastInput_ = 0.0;      // clock reading at the last input byte
  int reportedMs_ = 0;          // milliseconds since then already told to the decoder
  int rows_ = kRows;
  int columns_ = kColumns;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
};

}  // namespace console
