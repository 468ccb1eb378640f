#include "console/printer.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace console {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Starts /bin/sh -c command with a pipe on its standard input.
//   Given:   command   the command line
//   Changes: child     the process id of the shell
//   Returns: the write end of the pipe (non-blocking), or -1 when the command could not be
//            started
int StartCommand(const std::string& command, pid_t& child) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return -1;
  // The child reads the pipe; its output goes nowhere near the screen.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  char shell[] = "/bin/sh", dashC[] = "-c";
  std::string line = command;
  char* argv[] = {shell, dashC, line.data(), nullptr};
  const int error = posix_spawn(&child, shell, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[0]);
  if (error != 0) {
    close(ends[1]);
    child = -1;
    return -1;
  }
  fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK);
  return ends[1];
}

// Milliseconds left until a deadline, at least 0.
int MillisecondsLeft(SteadyClock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) + 1 : 0;
}

// Whether a command's wait status is a success: it exited with status 0.
bool Succeeded(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

// Waits until a child process ends or the deadline passes, without burning the CPU.
//   Changes: status   the child's wait status, when it was reaped here
//   Returns: true when the child has ended and been reaped (or was reaped before)
bool ReapBy(pid_t child, SteadyClock::time_point deadline, int& status) {
  // A process descriptor lets poll sleep until the end; without one, sleep in short steps.
  const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  status = 0;
  for (;;) {
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child || (done < 0 && errno != EINTR)) break;
    const int left = MillisecondsLeft(deadline);
    if (left == 0) {
      if (pidFd >= 0) close(pidFd);
      return false;
    }
    if (pidFd >= 0) {
      pollfd fd{pidFd, POLLIN, 0};
      poll(&fd, 1, left);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(left < 20 ? left : 20));
    }
  }
  if (pidFd >= 0) close(pidFd);
  return true;
}

}  // namespace

Printer::Printer(PrinterTarget target, Glyphs glyphs) : target_(std::move(target)), glyphs_(glyphs) {}

Printer::~Printer() { Finish(); }

// Closes the target, then gives the commands still printing a short grace to finish; a
// command that ends with a failure lost what it was given.
bool Printer::Finish() {
  Close();
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(kGraceMs);
  for (pid_t child : finishing_) {
    int status = 0;
    if (ReapBy(child, deadline, status) && !Succeeded(status)) linesLost_ = true;
  }
  finishing_.clear();
  return !linesLost_;
}

// Opens the file or starts the command, unless it is open already.
//   Notes: 1. The file is opened without blocking, so that a FIFO nobody reads is refused
//             (ENXIO) instead of holding the program in open(2).
bool Printer::Open() {
  if (fd_ >= 0) return true;
  if (target_.kind == PrinterTarget::Kind::kFile) {
    fd_ = open(target_.where.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
               0644);
  } else {
    fd_ = StartCommand(target_.where, child_);
  }
  lost_ = false;
  return fd_ >= 0;
}

// Closes the target; the next line opens it again. A command that has not ended yet is
// left to finish and reaped later.
void Printer::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  int status = 0;
  if (child_ > 0) {
    if (waitpid(child_, &status, WNOHANG) != child_) {
      finishing_.push_back(child_);
    } else if (!Succeeded(status)) {
      linesLost_ = true;
    }
  }
  child_ = -1;
  // Reap the commands that have finished meanwhile.
  std::erase_if(finishing_, [this](pid_t child) {
    int ended = 0;
    const pid_t done = waitpid(child, &ended, WNOHANG);
    if (done == child && !Succeeded(ended)) linesLost_ = true;
    return done != 0;
  });
}

// Writes every byte, with SIGPIPE ignored so that a command that has ended gives EPIPE.
//   Returns: kDone, kStuck when the target took nothing more for kPatienceMs, kFailed on an
//            error
Printer::Outcome Printer::WriteAll(const std::string& bytes) {
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &previous);
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(kPatienceMs);
  Outcome outcome = Outcome::kDone;
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      // Full: wait a moment for the reader, never longer.
      pollfd fd{fd_, POLLOUT, 0};
      const int left = MillisecondsLeft(deadline);
      if (left == 0 || poll(&fd, 1, left) == 0) {
        outcome = Outcome::kStuck;
        break;
      }
    } else {
      outcome = Outcome::kFailed;
      break;
    }
  }
  sigaction(SIGPIPE, &previous, nullptr);
  return outcome;
}

// True when a lost target has taken in all that was sent to it: nothing waits in the pipe
// (or, where that cannot be asked, the target takes bytes again).
bool Printer::Drained() const {
  int waiting = 0;
  if (ioctl(fd_, FIONREAD, &waiting) == 0) return waiting == 0;
  pollfd fd{fd_, POLLOUT, 0};
  return poll(&fd, 1, 0) > 0 && (fd.revents & POLLOUT) != 0;
}

// Sends the line; a line given up is remembered for the end of the run.
bool Printer::Line(std::string_view line) {
  const bool sent = Send(line);
  if (!sent) linesLost_ = true;
  return sent;
}

bool Printer::Send(std::string_view line) {
  // A separator of a line that was given up is given up with it.
  if (line.empty() && lastDropped_) return false;
  lastDropped_ = true;
  if (!Open()) return false;
  // A lost target is not waited for again until it has drained.
  if (lost_ && !Drained()) return false;
  lost_ = false;
  const std::string bytes = Cp437Text(std::string(line), glyphs_) + '\n';
  Outcome outcome = WriteAll(bytes);
  // A command that has already ended took nothing, though the pipe may have held the line.
  int status = 0;
  if (outcome == Outcome::kDone && child_ > 0 && waitpid(child_, &status, WNOHANG) == child_) {
    child_ = -1;
    outcome = Outcome::kFailed;
  }
  // A target that is stuck stays open (a new command would only pile up behind it).
  lost_ = outcome == Outcome::kStuck;
  if (outcome == Outcome::kFailed) Close();
  lastDropped_ = outcome != Outcome::kDone;
  return outcome == Outcome::kDone;
}

}  // namespace console
