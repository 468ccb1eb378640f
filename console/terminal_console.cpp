#include "console/terminal_console.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <stdexcept>
#include <strings.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include "console/terminal_restore.h"

namespace console {
namespace {

// Set while a TerminalConsole owns the terminal.
bool instanceExists = false;

// UTF-8 when the user's locale says so and ASCII was not asked for.
//   Notes: 1. The program's own locale is left as it was ("C"), so that character tests
//             elsewhere do not change with the user's settings.
Glyphs ChooseGlyphs(const TerminalOptions& options) {
  if (options.asciiFrames) return Glyphs::kAscii;
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string previous = current ? current : "C";
  bool utf8 = false;
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    const char* codeset = nl_langinfo(CODESET);
    utf8 = codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0);
  }
  std::setlocale(LC_CTYPE, previous.c_str());
  return utf8 ? Glyphs::kUnicode : Glyphs::kAscii;
}

// The terminal modes of the program: bytes as typed, no echo, no flow control, no output
// processing; the interrupt, quit and suspend keys still raise their signals.
termios RawModes(termios modes) {
  modes.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  modes.c_lflag |= ISIG;
  modes.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  modes.c_cflag |= CS8;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

// Seconds on the monotonic clock, which no change of the system time moves.
double MonotonicSeconds() {
  timespec now {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

}  // namespace

bool TerminalConsole::StandardInputIsTerminal() { return isatty(STDIN_FILENO) == 1; }

bool TerminalConsole::StandardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

bool TerminalConsole::TerminalTypeCanDraw(std::string_view term) { return !term.empty() && term != "dumb"; }

TerminalConsole::TerminalConsole(TerminalOptions options)
    : options_(std::move(options)), glyphs_(ChooseGlyphs(options_)), printer_(options_.printer, glyphs_) {
  if (instanceExists) throw std::logic_error("a TerminalConsole exists already");
  termios saved {};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) throw std::runtime_error("standard input is not a terminal");
  int ends[2];
  if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("cannot create a pipe");
  wakeRead_ = ends[0];
  wakeWrite_ = ends[1];
  instanceExists = true;
  // Take the terminal: handlers first, so that no way out leaves it raw.
  const termios raw = RawModes(saved);
  restore::Install(saved, raw, wakeWrite_);
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
  Send(restore::kEnterScreen);
  UpdateSize();
  lastInput_ = Clock();
}

TerminalConsole::~TerminalConsole() {
  restore::Restore();
  restore::Uninstall();
  close(wakeRead_);
  close(wakeWrite_);
  instanceExists = false;
}

double TerminalConsole::Clock() { return MonotonicSeconds(); }

// The year of the local date on the system clock.
// Notes:
//  1. A clock that cannot be read gives year 0, which no almanac carries: the caller then
//     takes the nearest year it does carry.
int TerminalConsole::CalendarYear() {
  const time_t now = time(nullptr);
  tm local {};
  if (now == static_cast<time_t>(-1) || localtime_r(&now, &local) == nullptr) return 0;
  return local.tm_year + 1900;
}

// Reads the terminal size; an unknown size (0 x 0) counts as large enough.
void TerminalConsole::UpdateSize() {
  winsize size {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    rows_ = kRows;
    columns_ = kColumns;
  } else {
    rows_ = size.ws_row;
    columns_ = size.ws_col;
  }
}

// Looks at what the signal handlers noted: a new size or a return from a stop. After a stop
// nothing of what the terminal showed is known any more (the shell drew over it, and taking
// the alternate screen back hid the cursor), so everything is drawn again.
void TerminalConsole::TakeSignals() {
  if (restore::TakeResized()) {
    UpdateSize();
    repaint_ = true;
  }
  if (restore::TakeResumed()) {
    UpdateSize();
    view_ = TerminalView{};
    repaint_ = true;
    resumed_ = true;
  }
}

// Empties the wake pipe and takes note of the signals that wrote to it.
void TerminalConsole::DrainWake() {
  char bytes[64];
  while (read(wakeRead_, bytes, sizeof bytes) > 0) {
  }
  TakeSignals();
}

// Sends the changed cells, the cursor and a pending bell in one write.
void TerminalConsole::Present() {
  TakeSignals();
  if (rows_ < kRows || columns_ < kColumns) WaitForFit();
  const ScreenFrame frame{GetCells(), CursorRow(), CursorColumn(), CursorVisible()};
  std::string bytes = Render(view_, frame, glyphs_, repaint_);
  repaint_ = false;
  if (bell_) bytes += '\a';
  bell_ = false;
  Send(bytes);
}

// Shows why the screen cannot be drawn and sleeps until the terminal is large enough.
//   Notes: 1. Keys typed meanwhile are read and thrown away: they were typed at a screen
//             the user could not see.
void TerminalConsole::WaitForFit() {
  int shownRows = 0, shownColumns = 0;
  while (rows_ < kRows || columns_ < kColumns) {
    if (rows_ != shownRows || columns_ != shownColumns || resumed_) {
      Send(CentredMessage(TooSmallMessage(rows_, columns_), rows_, columns_));
      shownRows = rows_;
      shownColumns = columns_;
      resumed_ = false;
    }
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0 && errno != EINTR) TerminalLost();
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) TerminalLost();
    if (fds[0].revents & POLLIN) DiscardInput();
    DrainWake();
    UpdateSize();
  }
  decoder_.Reset();
  view_ = TerminalView{};
  repaint_ = true;
}

// Reads and drops what input is there (one read).
void TerminalConsole::DiscardInput() {
  char bytes[256];
  const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) TerminalLost();
}

// Writes the bytes to the terminal in one piece where the terminal takes them so.
void TerminalConsole::Send(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) TerminalLost();
    done += static_cast<std::size_t>(n);
  }
}

// Ends the program when the terminal can no longer be read or written.
void TerminalConsole::TerminalLost() {
  restore::Restore();
  throw ProgramEnded{kTerminalLostStatus};
}

// Waits in poll for a key; the screen is brought up to date first.
std::string TerminalConsole::ReadKey() {
  for (;;) {
    if (std::optional<std::string> key = decoder_.Next()) return *key;
    Present();
    // Sleep until input, a signal, or the end of a pending escape sequence.
    WaitForInput(decoder_.TimeoutLeft().value_or(-1));
  }
}

// A key if one has been typed, without waiting; a lone Escape counts once its time is up.
std::optional<std::string> TerminalConsole::PollKey() {
  Present();
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  if (poll(&fd, 1, 0) > 0 && (fd.revents & (POLLIN | POLLHUP | POLLERR))) ReadInput();
  ResolveTimeout();
  return decoder_.Next();
}

// One wait in poll: reads what arrives, or tells the decoder how long nothing came.
void TerminalConsole::WaitForInput(int timeoutMs) {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
  const int ready = poll(fds, 2, timeoutMs < 0 ? -1 : timeoutMs);
  if (ready < 0) {
    if (errno != EINTR) TerminalLost();
    return;
  }
  if (fds[1].revents & POLLIN) DrainWake();
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) ReadInput();
  ResolveTimeout();
}

// Reads what input is there (one read) and hands it to the decoder.
void TerminalConsole::ReadInput() {
  char bytes[256];
  const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) TerminalLost();
  decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(n)));
  lastInput_ = Clock();
  reportedMs_ = 0;
}

// Tells the decoder the milliseconds since the last byte that it has not been told yet.
void TerminalConsole::ResolveTimeout() {
  if (!decoder_.TimeoutLeft()) return;
  const int elapsed = static_cast<int>((Clock() - lastInput_) * 1000.0);
  if (elapsed > reportedMs_) decoder_.TimePassed(elapsed - reportedMs_);
  reportedMs_ = elapsed;
}

// Discards keys typed ahead: those decoded, those half decoded and those still unread.
void TerminalConsole::FlushKeys() {
  tcflush(STDIN_FILENO, TCIFLUSH);
  decoder_.Reset();
}

// Sleeps in poll, drawing again if the terminal is resized meanwhile. Keys typed during the
// wait are left unread for the next ReadKey.
void TerminalConsole::Wait(double seconds) {
  Present();
  const double end = Clock() + seconds;
  for (double left = seconds; left > 0; left = end - Clock()) {
    pollfd fds[2] = {{STDIN_FILENO, 0, 0}, {wakeRead_, POLLIN, 0}};
    const int ms = static_cast<int>(std::ceil(left * 1000.0));
    if (poll(fds, 2, ms) < 0 && errno != EINTR) TerminalLost();
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) TerminalLost();
    if (fds[1].revents & POLLIN) {
      DrainWake();
      Present();
    }
  }
}

// Rings the bell once for a burst of tones; the duration is not waited for.
void TerminalConsole::Tone(int, int) {
  if (options_.silent) return;
  const double now = Clock();
  if (lastTone_ < 0 || now - lastTone_ >= kToneBurstSeconds) bell_ = true;
  lastTone_ = now;
}

bool TerminalConsole::PrinterLine(std::string_view line) { return printer_.Line(line); }

}  // namespace console
