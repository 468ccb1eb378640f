#include "console/terminal_restore.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace console::restore {
namespace {

// State shared with the signal handlers: written before they are installed, read by them.
termios savedModes;
termios rawModes;
volatile sig_atomic_t active = 0;
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t resumed = 0;
int wakeWrite = -1;

// Signals whose default action ends the program (SIGKILL and SIGSTOP cannot be caught), and
// those of them raised by a fault of the program itself, which get a stack of their own.
// The real-time signals SIGRTMIN..SIGRTMAX end it too and are added at run time.
constexpr int kEndingSignals[] = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,
                                  SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPIPE,
                                  SIGIO,   SIGPWR,    SIGSTKFLT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
struct sigaction previous[NSIG];
bool caught[NSIG];
bool exitHookInstalled = false;

// A stack for the crash handler, so that a stack overflow can still restore the terminal.
alignas(16) char crashStack[64 * 1024];

// Writes to the terminal with write(2) alone, so that signal handlers may call it.
void WriteAll(const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(STDOUT_FILENO, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
}

// Holds back every signal but those of a fault while it lives, so that no handler runs in
// the middle of giving the terminal back or taking it: a Ctrl-C between the two steps of
// either would otherwise find the terminal marked one way and set the other, and end the
// program with the terminal raw. The signals held back are delivered when it ends, once the
// mark and the terminal agree again. Async-signal-safe.
// Notes:
//  1. SIGTTOU is among them, so that the modes and the screen can be set from a process
//     group that does not own the terminal: after fg from a shell script, the script's shell
//     may hold the terminal when the program resumes, and a tcsetattr would stop the program
//     again.
//  2. The signals of a fault are left open (a fault with its signal held back would end the
//     program at once, without its handler); their handler may run inside, which is why the
//     mark is set before the terminal is taken and cleared only after it is given back.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigfillset(&held);
    for (int signal : kCrashSignals) sigdelset(&held, signal);
    sigprocmask(SIG_BLOCK, &held, &before_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};

// Wakes the program's poll through the pipe (a full pipe is awake already).
void Wake() {
  const char byte = 1;
  if (wakeWrite >= 0) (void)!write(wakeWrite, &byte, 1);
}

// Restores the terminal, then lets the signal take its default action (the handler was
// installed with SA_RESETHAND, so the signal raised again is not caught).
void OnEndingSignal(int signal) {
  Restore();
  raise(signal);
}

// SIGWINCH: the program looks at the new size when poll wakes.
void OnResize(int) {
  const int saved = errno;
  resized = 1;
  Wake();
  errno = saved;
}

// Takes the terminal back after the program has been stopped: the program's modes, the
// alternate screen, and a note that the whole screen must be drawn again (cursor included).
// Notes:
//  1. The terminal is marked as held before its modes change, so that a way out taken from
//     here on (a fault; a signal held back until the end) restores it.
void TakeTerminalBack() {
  const SignalsHeld held;
  active = 1;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &rawModes);
  WriteAll(kEnterScreen, sizeof kEnterScreen - 1);
  resumed = 1;
  Wake();
}

// Ctrl-Z: restore the terminal, stop, and on resumption take the program's modes again.
void OnSuspend(int) {
  const int saved = errno;
  const bool wasActive = active != 0;
  Restore();
  signal(SIGTSTP, SIG_DFL);
  sigset_t mask;
  sigemptyset(&mask);
  sigaddset(&mask, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &mask, nullptr);
  raise(SIGTSTP);
  // Running again.
  sigprocmask(SIG_BLOCK, &mask, nullptr);
  struct sigaction again {};
  again.sa_handler = OnSuspend;
  sigemptyset(&again.sa_mask);
  again.sa_flags = SA_RESTART;
  sigaction(SIGTSTP, &again, nullptr);
  if (wasActive) TakeTerminalBack();
  errno = saved;
}

// SIGCONT after a stop that the program could not see coming (SIGSTOP): the shell may have
// changed the modes and the screen meanwhile, so take the terminal back as after Ctrl-Z.
// After Ctrl-Z the terminal is not active here, and OnSuspend takes it back itself.
void OnContinue(int) {
  const int saved = errno;
  if (active) TakeTerminalBack();
  errno = saved;
}

// Exit hook: a program that calls exit() leaves the terminal as it found it.
void RestoreAtExit() { Restore(); }

// Installs a handler and keeps the action it replaces; a signal the user's shell set to be
// ignored (keepIgnored) is left ignored.
void Catch(int signal, void (*handler)(int), int flags, bool keepIgnored) {
  struct sigaction old {};
  if (sigaction(signal, nullptr, &old) != 0) return;
  if (keepIgnored && old.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  if (sigaction(signal, &action, nullptr) != 0) return;
  if (!caught[signal]) previous[signal] = old;
  caught[signal] = true;
}

}  // namespace

void Install(const termios& saved, const termios& raw, int wakeFd) {
  savedModes = saved;
  rawModes = raw;
  wakeWrite = wakeFd;
  active = 1;
  // The crash handlers run on their own stack.
  stack_t stack {};
  stack.ss_sp = crashStack;
  stack.ss_size = sizeof crashStack;
  sigaltstack(&stack, nullptr);
  for (int signal : kEndingSignals) Catch(signal, OnEndingSignal, SA_RESETHAND, true);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) Catch(signal, OnEndingSignal, SA_RESETHAND, true);
  for (int signal : kCrashSignals) Catch(signal, OnEndingSignal, SA_RESETHAND | SA_ONSTACK, false);
  Catch(SIGWINCH, OnResize, SA_RESTART, false);
  Catch(SIGTSTP, OnSuspend, SA_RESTART, true);
  Catch(SIGCONT, OnContinue, SA_RESTART, false);
  if (!exitHookInstalled) exitHookInstalled = std::atexit(RestoreAtExit) == 0;
}

// Notes:
//  1. The mark is cleared only once the terminal is given back: a fault inside gives it back
//     again rather than not at all.
void Restore() {
  const int saved = errno;
  {
    const SignalsHeld held;
    if (active) {
      WriteAll(kLeaveScreen, sizeof kLeaveScreen - 1);
      tcsetattr(STDIN_FILENO, TCSADRAIN, &savedModes);
      active = 0;
    }
  }
  errno = saved;
}

void Uninstall() {
  for (int signal = 1; signal < NSIG; ++signal) {
    if (caught[signal]) sigaction(signal, &previous[signal], nullptr);
    caught[signal] = false;
  }
  wakeWrite = -1;
}

bool TakeResized() {
  if (!resized) return false;
  resized = 0;
  return true;
}

bool TakeResumed() {
  if (!resumed) return false;
  resumed = 0;
  return true;
}

}  // namespace console::restore
