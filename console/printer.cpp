#include "console/printer.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace console {
namespace {

// Starts /bin/sh -c command with a pipe on its standard input.
//   Given:   command   the command line
//   Changes: child     the process id of the shell
//   Returns: the write end of the pipe, or -1 when the command could not be started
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
  return ends[1];
}

}  // namespace

Printer::Printer(PrinterTarget target, Glyphs glyphs) : target_(std::move(target)), glyphs_(glyphs) {}

Printer::~Printer() { Close(); }

// Opens the file or starts the command, unless it is open already.
bool Printer::Open() {
  if (fd_ >= 0) return true;
  if (target_.kind == PrinterTarget::Kind::kFile) {
    fd_ = open(target_.where.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
  } else {
    fd_ = StartCommand(target_.where, child_);
  }
  return fd_ >= 0;
}

// Closes the target; the next line opens it again.
void Printer::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  // Closing the pipe ends the command's input; wait for it so it leaves no zombie.
  if (child_ > 0) {
    while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  child_ = -1;
}

// Writes every byte, with SIGPIPE ignored so that a command that has ended gives EPIPE.
bool Printer::WriteAll(const std::string& bytes) {
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &previous);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  sigaction(SIGPIPE, &previous, nullptr);
  return done == bytes.size();
}

bool Printer::Line(std::string_view line) {
  if (!Open()) return false;
  const std::string bytes = Cp437Text(std::string(line), glyphs_) + '\n';
  bool written = WriteAll(bytes);
  // A command that has already ended took nothing, though the pipe may have held the line.
  if (written && child_ > 0 && waitpid(child_, nullptr, WNOHANG) == child_) {
    child_ = -1;
    written = false;
  }
  if (!written) Close();
  return written;
}

}  // namespace console
