// The program from outside: options, no terminal, write errors, the almanac command's body
// names.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "console/headless_console.h"
#include "program/program.h"
#include "screen/defaults.h"
#include "screen/notice.h"

namespace {

// A headless console that keeps row 10 as it stands whenever the program waits, so that a
// notice shown for a pause can be read while it stands.
class WatchingConsole : public console::HeadlessConsole {
 public:
  using HeadlessConsole::HeadlessConsole;
  void Wait(double seconds) override {
    rowsDuringWaits.push_back(RowText(10));
    HeadlessConsole::Wait(seconds);
  }
  std::vector<std::string> rowsDuringWaits;
};

struct Result {
  int status;
  std::string output;
};

// Runs celnav with the arguments, standard input from /dev/null, both outputs captured.
Result RunCelnav(const std::string& arguments) {
  const std::string command = std::string(CELNAV_BINARY) + " " + arguments + " </dev/null 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  Result result{-1, {}};
  if (pipe == nullptr) return result;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) result.output += buffer;
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace

TEST(App, OptionsAndNoTerminal) {
  const Result help = RunCelnav("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--ascii"), std::string::npos);
  EXPECT_NE(help.output.find("--no-intro"), std::string::npos);
  // Every line fits an 80-column terminal without wrapping.
  std::size_t start = 0;
  for (std::size_t end; (end = help.output.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LT(end - start, 80u) << help.output.substr(start, end - start);
  }
  EXPECT_EQ(RunCelnav("--version").status, 0);
  const Result bad = RunCelnav("--no-such-option");
  EXPECT_EQ(bad.status, 2);
  const Result pipe = RunCelnav("");
  EXPECT_EQ(pipe.status, 2);
  EXPECT_NE(pipe.output.find("not a terminal"), std::string::npos);
}

// A year outside the span is refused in one line before any terminal is looked at; a good
// one passes on to the terminal's own check.
TEST(App, TheYearOptionIsCheckedFirst) {
  const Result bad = RunCelnav("--year 2051");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.output, "celnav: --year takes a year from 2001 to 2050, not '2051'\n");
  EXPECT_EQ(RunCelnav("--year two").status, 2);
  const Result good = RunCelnav("--year 2028");
  EXPECT_EQ(good.status, 2);
  EXPECT_NE(good.output.find("not a terminal"), std::string::npos) << good.output;
  EXPECT_NE(RunCelnav("--version").output.find("almanac 2001 to 2050"), std::string::npos);
}

// The version notice (V at every prompt) gives the version that --version prints and the year
// in force: the computer's year, or the one chosen with --year.
TEST(App, TheVersionNoticeGivesTheVersionOfTheOptionAndTheYearInForce) {
  const std::string out = RunCelnav("--version").output;  // "celnav 0.1.0 (almanac 2001 to 2050)"
  ASSERT_EQ(out.rfind("celnav ", 0), 0u) << out;
  const std::string version = out.substr(7, out.find(' ', 7) - 7);
  struct Case { int calendar, chosen, inForce; } cases[] = {{2027, 0, 2027}, {2027, 2028, 2028}, {2060, 0, 2050}};
  for (const Case& c : cases) {
    WatchingConsole con;
    con.SetCalendarYear(c.calendar);
    screens::Program p(con);
    p.chosenYear = c.chosen;
    screens::SetStartupDefaults(p);
    screens::ShowNotice(p, 10, 33);
    ASSERT_FALSE(con.rowsDuringWaits.empty());
    const std::string want = version + "  year " + std::to_string(c.inForce);
    EXPECT_EQ(con.rowsDuringWaits.front().substr(32, want.size() + 1), want + " ") << c.calendar << " " << c.chosen;
    EXPECT_LE(want.size(), 16u);
    EXPECT_EQ(con.RowText(10).substr(32, 18), std::string(18, ' ')) << "wiped after the pause";
  }
}

TEST(App, AlmanacTakesTheFormsAbbreviations) {
  const Result arc = RunCelnav("almanac arc 2028-08-01 12:00:00");
  EXPECT_EQ(arc.status, 0);
  EXPECT_EQ(arc.output.rfind("ARCTURUS", 0), 0u) << arc.output;
  EXPECT_EQ(RunCelnav("almanac xyz 2028-08-01 12:00:00").status, 2);
}

namespace {

// How a child's standard output is set up.
enum class Out { kDevFull, kClosed, kPipeReadOneLine, kPipe, kTerminal };

struct Outcome {
  int waitStatus = -1;
  std::string err;       // standard error
  std::string terminal;  // what reached the pseudo-terminal
};

// Runs celnav with the arguments, standard input on an 80 x 25 pseudo-terminal, standard
// output as asked and TERM as given (nullptr: unset).
Outcome RunWith(std::vector<std::string> args, Out out, const char* term, bool ignorePipeSignal = false) {
  Outcome result;
  int master = -1, slave = -1;
  winsize size{25, 80, 0, 0};
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return result;
  int errPipe[2], outPipe[2];
  if (pipe(errPipe) != 0 || pipe(outPipe) != 0) return result;
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, STDIN_FILENO);
    if (out == Out::kDevFull) dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO);
    if (out == Out::kClosed) close(STDOUT_FILENO);
    if (out == Out::kPipe || out == Out::kPipeReadOneLine) dup2(outPipe[1], STDOUT_FILENO);
    if (out == Out::kTerminal) dup2(slave, STDOUT_FILENO);
    dup2(errPipe[1], STDERR_FILENO);
    for (int fd : {master, slave, errPipe[0], errPipe[1], outPipe[0], outPipe[1]}) {
      if (fd > STDERR_FILENO) close(fd);
    }
    if (term != nullptr) setenv("TERM", term, 1); else unsetenv("TERM");
    if (ignorePipeSignal) signal(SIGPIPE, SIG_IGN);
    std::vector<char*> argv{const_cast<char*>(CELNAV_BINARY)};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(slave);
  close(errPipe[1]);
  close(outPipe[1]);
  // A reader that takes one line and goes away, as `| head -1` does.
  if (out == Out::kPipeReadOneLine) {
    char c = 0;
    while (read(outPipe[0], &c, 1) == 1 && c != '\n') {
    }
    close(outPipe[0]);
  }
  char buffer[4096];
  for (ssize_t n; (n = read(errPipe[0], buffer, sizeof buffer)) > 0;) result.err.append(buffer, n);
  waitpid(child, &result.waitStatus, 0);
  pollfd fd{master, POLLIN, 0};
  while (poll(&fd, 1, 0) > 0) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    result.terminal.append(buffer, n);
  }
  close(errPipe[0]);
  if (out != Out::kPipeReadOneLine) close(outPipe[0]);
  close(master);
  return result;
}

int ExitStatus(const Outcome& o) { return WIFEXITED(o.waitStatus) ? WEXITSTATUS(o.waitStatus) : -1; }

int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

const std::vector<std::string> kTenDaysOfRows = {"almanac", "--csv", "SUN", "2028-07-01T00:00:00",
                                                  "2028-07-10T00:00:00", "60"};

}  // namespace

// Output that cannot be written is a failure with one line of reason; a reader that leaves
// early ends the command quietly.
TEST(App, WriteErrorsAreReportedAndAClosedPipeIsQuiet) {
  const struct {
    std::vector<std::string> args;
    Out out;
    const char* reason;
  } failures[] = {
      {kTenDaysOfRows, Out::kDevFull, "No space left on device"},
      {{"almanac", "--list"}, Out::kClosed, "Bad file descriptor"},
      {{"almanac", "VEGA", "2028-12-15", "18:15:00"}, Out::kDevFull, "No space left on device"},
      {{"--help"}, Out::kDevFull, "No space left on device"},
  };
  for (const auto& f : failures) {
    const Outcome o = RunWith(f.args, f.out, "xterm");
    EXPECT_EQ(ExitStatus(o), 1) << f.args[1] << ": status " << o.waitStatus;
    EXPECT_EQ(LineCount(o.err), 1) << o.err;
    EXPECT_NE(o.err.find("cannot write the output: " + std::string(f.reason)), std::string::npos) << o.err;
  }
  for (bool ignored : {false, true}) {
    const Outcome o = RunWith(kTenDaysOfRows, Out::kPipeReadOneLine, "xterm", ignored);
    ASSERT_TRUE(WIFSIGNALED(o.waitStatus)) << "status " << o.waitStatus << ", SIGPIPE ignored: " << ignored;
    EXPECT_EQ(WTERMSIG(o.waitStatus), SIGPIPE);
    EXPECT_EQ(o.err, "");
  }
}

// The screen is drawn only where it can be seen: output to a file or pipe, and a terminal
// type that takes no escape sequences, are refused with one line before anything is drawn.
TEST(App, RefusesOutputThatIsNotATerminalAndATerminalThatCannotDraw) {
  const struct {
    Out out;
    const char* term;
    const char* message;
  } cases[] = {
      {Out::kPipe, "xterm", "standard output is not a terminal"},
      {Out::kTerminal, "dumb", "TERM=dumb cannot draw the screen; it needs an xterm-compatible terminal of at least 80 x 25"},
      {Out::kTerminal, nullptr, "TERM is not set; it needs an xterm-compatible terminal of at least 80 x 25"},
      {Out::kTerminal, "", "TERM is not set"},
  };
  for (const auto& c : cases) {
    const Outcome o = RunWith({}, c.out, c.term);
    EXPECT_EQ(ExitStatus(o), 2) << c.message;
    EXPECT_EQ(LineCount(o.err), 1) << o.err;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    EXPECT_EQ(o.terminal.find('\x1b'), std::string::npos) << "drew on the terminal: " << c.message;
  }
}

// Every command answers --help (and -h), wherever it stands among the words, with its own
// usage on standard output and status 0: its synopsis as the whole help gives it, and what
// it does. It once said "unknown or incomplete option".
TEST(App, EveryCommandAnswersHelpWithItsUsage) {
  // Standard output and standard error apart.
  const auto run = [](const std::string& arguments, std::string& out, std::string& err) {
    const std::string errFile = "/tmp/celnav-help-err-" + std::to_string(getpid());
    const std::string command = std::string(CELNAV_BINARY) + " " + arguments + " </dev/null 2>" + errFile;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[512];
    out.clear();
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = pclose(pipe);
    std::ifstream in(errFile);
    err.assign(std::istreambuf_iterator<char>(in), {});
    std::remove(errFile.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string whole, err;
  ASSERT_EQ(run("--help", whole, err), 0);
  EXPECT_NE(whole.find("the status is then 1, as it is when the output cannot\nbe written, and 2 for a fault"),
            std::string::npos)
      << "the help gives the status of output that cannot be written as the commands end with it";
  const struct {
    const char* command;
    const char* tells;  // a phrase of what it does
  } commands[] = {
      {"reduce", "writes one result row per sight"},
      {"fix", "least-squares fix"},
      {"noon", "reads meridian altitudes"},
      {"identify", "names the body of sights taken with a bearing"},
      {"plan", "twilights of the local DATE"},
      {"almanac", "--list prints every body"},
  };
  for (const auto& c : commands) {
    for (const std::string words : {"--help", "-h", "--json --help", "--help --no-such"}) {
      std::string out;
      const std::string arguments = std::string(c.command) + " " + words;
      EXPECT_EQ(run(arguments, out, err), 0) << arguments;
      EXPECT_EQ(err, "") << arguments;
      const std::string first = out.substr(0, out.find('\n'));
      EXPECT_EQ(first.rfind(std::string("Usage: celnav ") + c.command + " ", 0), 0u) << arguments << ": " << first;
      EXPECT_NE(whole.find("       " + first.substr(7) + "\n"), std::string::npos) << first;
      EXPECT_NE(out.find(c.tells), std::string::npos) << arguments << ":\n" << out;
      std::size_t start = 0;
      for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
        EXPECT_LT(end - start, 80u) << out.substr(start, end - start);
      }
    }
  }
  // The commands that read a sight book give its columns.
  std::string out;
  run("noon --help", out, err);
  EXPECT_NE(out.find("Columns, named in the header line"), std::string::npos) << out;
}

namespace {

// Runs the calculator on an 80 x 25 pseudo-terminal with TERM=xterm and types the keys, a
// key once the screen has been quiet for 20 ms (it is read meanwhile, so that it never blocks).
// Returns: the exit status and standard error.
Outcome RunTyping(std::vector<std::string> args, const std::string& keys) {
  Outcome result;
  int master = -1;
  winsize size{25, 80, 0, 0};
  int errPipe[2];
  if (pipe(errPipe) != 0) return result;
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child == 0) {
    dup2(errPipe[1], STDERR_FILENO);
    close(errPipe[0]);
    close(errPipe[1]);
    setenv("TERM", "xterm", 1);
    std::vector<char*> argv{const_cast<char*>(CELNAV_BINARY)};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(errPipe[1]);
  char buffer[4096];
  // Reads the screen until it has been quiet for the milliseconds.
  const auto drain = [&](int milliseconds) {
    pollfd fd{master, POLLIN, 0};
    while (poll(&fd, 1, milliseconds) > 0) {
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      result.terminal.append(buffer, static_cast<std::size_t>(n));
    }
  };
  drain(300);
  for (const char key : keys) {
    if (write(master, &key, 1) != 1) break;
    drain(20);
  }
  // The end of the run: the printer's grace for a command, then the status. A slow machine
  // (a sanitizer build under load) is given up to 30 s; a run still going then is ended.
  int waited = 0;
  while (waited < 1500 && waitpid(child, &result.waitStatus, WNOHANG) == 0) {
    drain(20);
    ++waited;
  }
  if (waited == 1500) {
    kill(child, SIGKILL);
    waitpid(child, &result.waitStatus, 0);
  }
  for (ssize_t n; (n = read(errPipe[0], buffer, sizeof buffer)) > 0;) result.err.append(buffer, n);
  close(errPipe[0]);
  close(master);
  return result;
}

// The keys of one sight: the form's defaults through every field, computed, the printer log
// on and one extended block printed (a log line), then quit.
const std::string kSightPrintedAndQuit = std::string(14, '\r') + "go\rpr\rext\rq\rs\r";

}  // namespace

// A printer that cannot take the lines is told as a sight log that cannot is: the notice on
// the screen, then after the run one line on standard error and status 1 (it was status 0
// and silence). A printer that takes them leaves the status at 0.
TEST(App, APrinterThatFailedIsToldAtTheEndWithStatusOne) {
  const std::string dir = "/tmp/celnav-app-printer-" + std::to_string(getpid());
  mkdir(dir.c_str(), 0700);
  const std::string fifo = dir + "/fifo", good = dir + "/printer.txt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::vector<std::string> args;
    const char* told;  // null: nothing lost
  } cases[] = {
      {{"--print-to", "/dev/full"}, "celnav: lines for the printer file '/dev/full' could not be written\n"},
      {{"--print-to", dir}, nullptr},  // the directory itself, filled in below
      {{"--print-to", fifo}, nullptr},
      {{"--print-command", "false"}, "celnav: lines for the printer command 'false' could not be written\n"},
      {{"--print-command", "cat >/dev/full"}, "celnav: lines for the printer command 'cat >/dev/full' could not be written\n"},
      {{"--print-to", good}, ""},
      {{"--print-command", "cat >/dev/null"}, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--no-intro", "--year", "2028"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome o = RunTyping(args, kSightPrintedAndQuit);
    const std::string told =
        c.told != nullptr ? c.told : "celnav: lines for the printer file '" + c.args[1] + "' could not be written\n";
    const bool lost = !told.empty();
    EXPECT_EQ(ExitStatus(o), lost ? 1 : 0) << c.args[1] << ": " << o.err;
    EXPECT_EQ(o.err, told) << c.args[1];
  }
  std::ifstream printed(good);
  std::string line;
  EXPECT_TRUE(std::getline(printed, line) && line.rfind("VEGA", 0) == 0) << line;
  std::remove(fifo.c_str());
  std::remove(good.c_str());
  rmdir(dir.c_str());
}
