// Puts the terminal back as it was on every way out of the program: normal end, exit(),
// terminating signals and crashes.
#pragma once

#include <termios.h>

namespace console::restore {

// Saves the terminal modes and installs the signal handlers and the exit hook.
//   Given:   saved      the terminal modes to restore
//            raw        the modes of the running program (set again after a suspension)
//            wakeFd     write end of a non-blocking pipe; a byte is written to it when the
//                       terminal changes size or the program resumes after Ctrl-Z
//   Notes:   1. SIGINT, SIGTERM, SIGHUP and SIGQUIT restore the terminal and then end the
//               program by their default action; so do SIGSEGV, SIGABRT, SIGBUS and SIGFPE,
//               on a stack of their own. Signals ignored at start stay ignored.
//            2. SIGTSTP restores the terminal before the program stops; on resumption the raw
//               modes and the alternate screen come back and a repaint is asked for.
void Install(const termios& saved, const termios& raw, int wakeFd);

// Restores the saved modes, leaves the alternate screen, shows the cursor, resets colours.
// Async-signal-safe; does nothing when there is nothing to restore.
void Restore();

// Puts back the signal actions that Install replaced (after Restore, at the normal end).
void Uninstall();

// True once, after a SIGWINCH or a resumption, then false until the next one.
bool TakeResized();
bool TakeResumed();

// The bytes that take the terminal into the program's screen and back out of it.
inline constexpr char kEnterScreen[] = "\x1b[?1049h\x1b[?25l";
inline constexpr char kLeaveScreen[] = "\x1b[0m\x1b[?25h\x1b[?1049l";

}  // namespace console::restore
