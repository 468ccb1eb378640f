// The line printer: where the printer lines of the program go.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "console/cp437.h"

namespace console {

inline constexpr const char* kDefaultPrinterFile = "celnav-printer.txt";

// Where printer lines go: a file they are appended to, or a command that reads them on its
// standard input (for example "lpr").
struct PrinterTarget {
  enum class Kind { kFile, kCommand };
  Kind kind = Kind::kFile;
  std::string where = kDefaultPrinterFile;  // the file's path, or the command line for /bin/sh

  static PrinterTarget File(std::string path) { return {Kind::kFile, std::move(path)}; }
  static PrinterTarget Command(std::string command) { return {Kind::kCommand, std::move(command)}; }
};

// A printer target opened on first use and kept open.
//
// Notes:
//   1. The file is created if missing and always appended to; nothing is created until the
//      first line is printed.
//   2. The command is started by /bin/sh -c with its standard output and error sent to
//      /dev/null, so that it cannot write over the screen. It sees end of input when the
//      printer is closed; the destructor gives it kGraceMs to finish and then leaves it to
//      finish on its own.
//   3. A target that cannot be written makes Line return false; the next line tries to open it
//      again. A command that has ended does not raise SIGPIPE in the program.
//   4. Printing never holds the program: a FIFO that nobody reads cannot be opened (false),
//      and a target that takes no more bytes (a full pipe or FIFO) is waited for kPatienceMs
//      at most, once; the line is then given up (false) and the target is lost: every line
//      after it is given up at once, without a wait, until the reader has drained all that
//      was sent. A stuck target stays open.
//   5. An empty line (a separator) after a line that was given up is given up too, so that
//      the target never gets a separator without its line.
//   6. A run that lost a line (Line gave false, or a command ended with a failure, having
//      taken lines it did not print) is told by Finish, so that the program can say so at
//      its end as it does for the sight log.
class Printer {
 public:
  static constexpr int kPatienceMs = 300;
  static constexpr int kGraceMs = 1500;

  explicit Printer(PrinterTarget target, Glyphs glyphs = Glyphs::kUnicode);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Sends one line of code page 437 text, converted to the glyphs, with a line feed.
  //   Returns: false when the target could not be opened or written
  bool Line(std::string_view line);
  const PrinterTarget& Target() const { return target_; }
  // Closes the target and waits up to kGraceMs for the commands still printing.
  //   Returns: false when a line of the run was lost: given up by Line, or taken by a command
  //            that then ended with a failure (a status other than 0, or a signal)
  bool Finish();

 private:
  enum class Outcome { kDone, kStuck, kFailed };

  bool Send(std::string_view line);
  bool Open();
  void Close();
  Outcome WriteAll(const std::string& bytes);
  bool Drained() const;

  PrinterTarget target_;
  Glyphs glyphs_;
  int fd_ = -1;
  pid_t child_ = -1;
  bool lost_ = false;                // a line was given up because the target was full, and
                                     // the target has not drained since
  bool lastDropped_ = false;         // the last line was given up
  bool linesLost_ = false;           // a line of the run was lost
  std::vector<pid_t> finishing_;     // commands whose input is closed, not yet ended
};

}  // namespace console
