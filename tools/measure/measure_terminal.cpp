// Measures how a full-screen program behaves on a terminal: it runs the program in an
// 80 x 25 pseudo-terminal and reports the bytes of the first screen and of one keystroke, the
// start-up time, the CPU time used while the program waits for a key, and whether the
// terminal modes come back after an interrupt.
//
// usage: measure_terminal [--type TEXT] [--idle SECONDS] [--quiet MS] [--term]
//                         [--] [PROGRAM [ARGUMENTS...]]
//   PROGRAM defaults to build/celnav; --type gives the keys typed after the first screen
//   (default "A"); --term ends the program with SIGTERM instead of Ctrl-C.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Settings {
  std::string type = "A";
  double idleSeconds = 10.0;
  int quietMs = 300;
  bool useSigterm = false;
  std::vector<std::string> command = {"build/celnav"};
};

// What came out of the terminal during one stretch of reading.
struct Output {
  std::string bytes;
  double firstByteSeconds = -1;  // from the start of the stretch
  double lastByteSeconds = -1;
};

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Reads the master side until it has been quiet for quietMs, or for at most limit seconds.
//   Given:   master    the pseudo-terminal master
//            quietMs   the quiet time that ends the stretch
//            limit     the longest stretch, seconds
//            start     the instant the times are counted from
Output ReadUntilQuiet(int master, int quietMs, double limit, Clock::time_point start) {
  Output out;
  const Clock::time_point begin = Clock::now();
  for (;;) {
    const double sinceLast = out.lastByteSeconds < 0 ? Since(begin) : Since(start) - out.lastByteSeconds;
    const double waitLimit = limit - Since(begin);
    if (waitLimit <= 0 || (out.lastByteSeconds >= 0 && sinceLast * 1000 >= quietMs)) break;
    int timeout = static_cast<int>(waitLimit * 1000) + 1;
    if (out.lastByteSeconds >= 0) timeout = std::min(timeout, quietMs - static_cast<int>(sinceLast * 1000) + 1);
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, timeout) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    if (out.firstByteSeconds < 0) out.firstByteSeconds = Since(start);
    out.lastByteSeconds = Since(start);
    out.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return out;
}

// CPU seconds (user + system) the process has used, from /proc/PID/stat.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  long ticks = 0;
  // After the name come state (field 3) ... utime (14) and stime (15).
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i >= 14) ticks += std::stol(field);
  }
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Starts the program on the slave side as the leader of a new session.
pid_t Start(const Settings& settings, int master, int slave) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  setsid();
  ioctl(slave, TIOCSCTTY, 0);
  dup2(slave, 0);
  dup2(slave, 1);
  dup2(slave, 2);
  if (slave > 2) close(slave);
  close(master);
  setenv("TERM", "xterm-256color", 1);
  setenv("LANG", "C.UTF-8", 1);
  unsetenv("LC_ALL");
  unsetenv("LC_CTYPE");
  std::vector<char*> argv;
  for (const std::string& a : settings.command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  std::perror(argv[0]);
  _exit(127);
}

// Waits up to limit seconds for the program to end, draining its output meanwhile.
bool WaitForEnd(pid_t pid, int master, double limit, int& status, std::string& tail) {
  const Clock::time_point begin = Clock::now();
  while (Since(begin) < limit) {
    if (waitpid(pid, &status, WNOHANG) == pid) return true;
    tail += ReadUntilQuiet(master, 20, 0.05, begin).bytes;
  }
  return false;
}

std::string DescribeStatus(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::string("killed by ") + strsignal(WTERMSIG(status));
  return "status " + std::to_string(status);
}

// The terminal modes that differ between two readings, by name.
std::string CompareModes(const termios& a, const termios& b) {
  std::string diff;
  if (a.c_iflag != b.c_iflag) diff += " input-flags";
  if (a.c_oflag != b.c_oflag) diff += " output-flags";
  if (a.c_cflag != b.c_cflag) diff += " control-flags";
  if (a.c_lflag != b.c_lflag) diff += " local-flags";
  if (std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) != 0) diff += " control-characters";
  return diff;
}

bool Parse(int argc, char** argv, Settings& s) {
  int i = 1;
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--type" && i + 1 < argc) s.type = argv[++i];
    else if (a == "--idle" && i + 1 < argc) s.idleSeconds = std::atof(argv[++i]);
    else if (a == "--quiet" && i + 1 < argc) s.quietMs = std::atoi(argv[++i]);
    else if (a == "--term") s.useSigterm = true;
    else if (a == "--") { ++i; break; }
    else if (a.rfind("--", 0) == 0) return false;
    else break;
  }
  if (i < argc) s.command.assign(argv + i, argv + argc);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  if (!Parse(argc, argv, settings)) {
    std::fprintf(stderr, "usage: %s [--type TEXT] [--idle SECONDS] [--quiet MS] [--term] [--] [PROGRAM [ARGS...]]\n", argv[0]);
    return 2;
  }
  int master = -1, slave = -1;
  winsize size{25, 80, 0, 0};
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
    std::perror("openpty");
    return 1;
  }
  termios before{};
  tcgetattr(slave, &before);

  // First screen: bytes until the output has been quiet.
  const Clock::time_point start = Clock::now();
  const pid_t pid = Start(settings, master, slave);
  const Output first = ReadUntilQuiet(master, settings.quietMs, 15.0, start);
  std::printf("program              : %s\n", settings.command[0].c_str());
  std::printf("first screen         : %zu bytes\n", first.bytes.size());
  std::printf("first output byte    : %.1f ms after start\n", first.firstByteSeconds * 1000);
  std::printf("screen drawn (quiet) : %.1f ms after start\n", first.lastByteSeconds * 1000);

  // One keystroke and what it redraws.
  if (!settings.type.empty()) {
    (void)!write(master, settings.type.data(), settings.type.size());
    const Clock::time_point typed = Clock::now();
    const Output echo = ReadUntilQuiet(master, settings.quietMs, 5.0, typed);
    std::printf("%-20s : %zu bytes (first after %.1f ms)\n", ("after typing \"" + settings.type + "\"").c_str(),
                echo.bytes.size(), echo.firstByteSeconds * 1000);
  }

  // CPU time while the program waits for a key.
  const double cpuBefore = CpuSeconds(pid);
  const Output idle = ReadUntilQuiet(master, static_cast<int>(settings.idleSeconds * 1000) + 1000,
                                     settings.idleSeconds, Clock::now());
  const double cpu = CpuSeconds(pid) - cpuBefore;
  std::printf("%-20s : %.3f s CPU (%.2f %%), %zu bytes sent\n",
              ("waiting " + std::to_string(static_cast<int>(settings.idleSeconds)) + " s").c_str(), cpu,
              100.0 * cpu / settings.idleSeconds, idle.bytes.size());

  // Interrupt, and see whether the terminal is left as it was found.
  int status = 0;
  std::string tail;
  if (settings.useSigterm) kill(pid, SIGTERM);
  else (void)!write(master, "\x03", 1);
  if (!WaitForEnd(pid, master, 3.0, status, tail)) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    std::printf("end                  : did not end on %s, killed\n", settings.useSigterm ? "SIGTERM" : "Ctrl-C");
  } else {
    std::printf("end                  : %s after %s\n", DescribeStatus(status).c_str(),
                settings.useSigterm ? "SIGTERM" : "Ctrl-C");
  }
  termios after{};
  tcgetattr(slave, &after);
  const std::string diff = CompareModes(before, after);
  std::printf("terminal modes       : %s\n", diff.empty() ? "restored" : ("changed:" + diff).c_str());
  const bool left = tail.find("\x1b[?1049l") != std::string::npos;
  const bool cursor = tail.find("\x1b[?25h") != std::string::npos;
  std::printf("alternate screen     : %s; cursor %s\n", left ? "left" : "not left", cursor ? "shown" : "not shown");
  close(master);
  close(slave);
  return diff.empty() ? 0 : 1;
}
