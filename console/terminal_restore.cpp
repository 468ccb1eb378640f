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

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE};
constexpr int kOtherSignals[] = {SIGWINCH, SIGTSTP};
struct sigaction previousEnding[4], previousCrash[4], previousOther[2];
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
  if (wasActive) {
    tcsetattr(STDIN_FILENO, TCSADRAIN, &rawModes);
    WriteAll(kEnterScreen, sizeof kEnterScreen - 1);
    active = 1;
    resumed = 1;
    Wake();
  }
  errno = saved;
}

// Exit hook: a program that calls exit() leaves the terminal as it found it.
void RestoreAtExit() { Restore(); }

// Installs a handler and keeps the action it replaces; a signal the user's shell set to be
// ignored (keepIgnored) is left ignored.
void Catch(int signal, void (*handler)(int), int flags, struct sigaction& previous, bool keepIgnored) {
  sigaction(signal, nullptr, &previous);
  if (keepIgnored && previous.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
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
  for (int i = 0; i < 4; ++i) Catch(kEndingSignals[i], OnEndingSignal, SA_RESETHAND, previousEnding[i], true);
  for (int i = 0; i < 4; ++i) Catch(kCrashSignals[i], OnEndingSignal, SA_RESETHAND | SA_ONSTACK, previousCrash[i], false);
  Catch(SIGWINCH, OnResize, SA_RESTART, previousOther[0], false);
  Catch(SIGTSTP, OnSuspend, SA_RESTART, previousOther[1], true);
  if (!exitHookInstalled) exitHookInstalled = std::atexit(RestoreAtExit) == 0;
}

void Restore() {
  if (!active) return;
  active = 0;
  const int saved = errno;
  WriteAll(kLeaveScreen, sizeof kLeaveScreen - 1);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &savedModes);
  errno = saved;
}

void Uninstall() {
  for (int i = 0; i < 4; ++i) sigaction(kEndingSignals[i], &previousEnding[i], nullptr);
  for (int i = 0; i < 4; ++i) sigaction(kCrashSignals[i], &previousCrash[i], nullptr);
  for (int i = 0; i < 2; ++i) sigaction(kOtherSignals[i], &previousOther[i], nullptr);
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
