// Races Ctrl-Z, fg and Ctrl-C against the program's handling of its terminal: it runs the
// program as a job of a small shell in an 80 x 25 pseudo-terminal, stops it with Ctrl-Z,
// continues it, types Ctrl-C a random few microseconds later, and counts the runs after
// which the terminal is left in the program's raw modes.
//
// usage: race_suspend [--runs N] [--gap MICROSECONDS] [--seed S] [--] [PROGRAM [ARGUMENTS...]]
//   PROGRAM defaults to build/celnav --no-intro; --runs defaults to 750; the Ctrl-C follows
//   the SIGCONT after a gap drawn evenly from 0 to --gap (default 300) microseconds.
//   Prints "raw R of N runs" (and the runs that went wrong otherwise); exits 1 when R > 0.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <pty.h>
#include <random>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Settings {
  int runs = 750;
  int gapMicroseconds = 300;
  unsigned seed = 1;
  std::vector<std::string> command = {"build/celnav", "--no-intro"};
};

enum class Outcome { Restored, Raw, Failed };

// Reads what is there on fd into out, waiting up to ms for the first piece.
bool ReadSome(int fd, std::string& out, int ms) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, ms) <= 0) return false;
  char buffer[4096];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  if (n <= 0) return false;
  out.append(buffer, static_cast<std::size_t>(n));
  return true;
}

// The shell: runs the program as a job in its own process group in front, and when the job
// stops gives it the terminal again at once and tells the racer (one byte: the job's group
// is in the word written before it). Ends with 0 when the job ended by SIGINT.
[[noreturn]] void Shell(int slave, int report, const Settings& settings) {
  setsid();
  ioctl(slave, TIOCSCTTY, 0);
  dup2(slave, STDIN_FILENO);
  dup2(slave, STDOUT_FILENO);
  dup2(slave, STDERR_FILENO);
  signal(SIGTTOU, SIG_IGN);
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    tcsetpgrp(STDIN_FILENO, getpgrp());
    signal(SIGTTOU, SIG_DFL);
    std::vector<char*> argv;
    for (const std::string& a : settings.command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  setpgid(job, job);
  tcsetpgrp(STDIN_FILENO, job);
  int status = 0;
  for (;;) {
    if (waitpid(job, &status, WUNTRACED) != job) _exit(3);
    if (!WIFSTOPPED(status)) break;
    tcsetpgrp(STDIN_FILENO, job);
    if (write(report, &job, sizeof job) != sizeof job) _exit(4);
  }
  _exit(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT ? 0 : 5);
}

// One run of the race.
Outcome RunOnce(const Settings& settings, int gapMicroseconds) {
  winsize size{25, 80, 0, 0};
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return Outcome::Failed;
  termios before{};
  tcgetattr(slave, &before);
  int report[2];
  if (pipe(report) != 0) return Outcome::Failed;
  const pid_t shell = fork();
  if (shell == 0) {
    close(master);
    close(report[0]);
    Shell(slave, report[1], settings);
  }
  close(report[1]);
  std::string out;
  const auto give_up = Clock::now() + std::chrono::seconds(5);
  Outcome outcome = Outcome::Failed;
  // The first screen, then Ctrl-Z; the shell says when the job has stopped.
  while (out.find("\x1b[?1049h") == std::string::npos && Clock::now() < give_up) ReadSome(master, out, 20);
  while (ReadSome(master, out, 30)) {
  }
  pid_t job = 0;
  if (write(master, "\x1a", 1) == 1) {
    pollfd p{report[0], POLLIN, 0};
    while (Clock::now() < give_up && poll(&p, 1, 0) == 0) ReadSome(master, out, 5);
    if (read(report[0], &job, sizeof job) == sizeof job) {
      // fg, then Ctrl-C after the gap.
      kill(-job, SIGCONT);
      const auto typed = Clock::now() + std::chrono::microseconds(gapMicroseconds);
      while (Clock::now() < typed) {
      }
      (void)!write(master, "\x03", 1);
      int status = 0;
      while (Clock::now() < give_up && waitpid(shell, &status, WNOHANG) == 0) ReadSome(master, out, 5);
      if (waitpid(shell, &status, WNOHANG) == 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        outcome = Outcome::Failed;
      } else {
        termios after{};
        tcgetattr(slave, &after);
        const bool same = after.c_lflag == before.c_lflag && after.c_iflag == before.c_iflag &&
                          after.c_oflag == before.c_oflag;
        outcome = same ? Outcome::Restored : Outcome::Raw;
      }
    }
  }
  kill(shell, SIGKILL);
  if (job > 0) kill(-job, SIGKILL);
  waitpid(shell, nullptr, 0);
  close(report[0]);
  close(master);
  close(slave);
  return outcome;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc) {
      settings.runs = std::atoi(argv[++i]);
    } else if (a == "--gap" && i + 1 < argc) {
      settings.gapMicroseconds = std::atoi(argv[++i]);
    } else if (a == "--seed" && i + 1 < argc) {
      settings.seed = static_cast<unsigned>(std::atoi(argv[++i]));
    } else if (a == "--") {
      ++i;
      break;
    } else {
      break;
    }
  }
  if (i < argc) settings.command.assign(argv + i, argv + argc);
  std::mt19937 random(settings.seed);
  std::uniform_int_distribution<int> gap(0, settings.gapMicroseconds);
  int raw = 0, failed = 0;
  for (int run = 0; run < settings.runs; ++run) {
    const Outcome o = RunOnce(settings, gap(random));
    raw += o == Outcome::Raw;
    failed += o == Outcome::Failed;
  }
  std::printf("raw %d of %d runs", raw, settings.runs);
  if (failed > 0) std::printf(" (%d runs did not finish as expected)", failed);
  std::printf("\n");
  return raw > 0 ? 1 : 0;
}
