#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "console/terminal_console.h"

namespace {

using namespace console;

// Runs a function as a child process on the slave side of an 80 x 25 pseudo-terminal, so
// that the terminal console can be driven from the master side. The function's result is
// the child's exit status.
class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    winsize size{25, 80, 0, 0};
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    ASSERT_EQ(tcgetattr(slave_, &before_), 0);
  }
  void TearDown() override {
    if (child_ > 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    close(slave_);
  }

  void Start(const std::function<int()>& body) {
    child_ = fork();
    if (child_ != 0) return;
    setsid();
    ioctl(slave_, TIOCSCTTY, 0);
    dup2(slave_, STDIN_FILENO);
    dup2(slave_, STDOUT_FILENO);
    close(master_);
    _exit(body());
  }

  // Reads what the child writes until it ends; gives its wait status (-1 after 5 s).
  int WaitForChild() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (waitpid(child_, &status, WNOHANG) == child_) {
        child_ = -1;
        Drain(0);
        return status;
      }
      Drain(20);
    }
    return -1;
  }

  // Collects the child's output, waiting up to ms for the first piece.
  void Drain(int ms) {
    pollfd fd{master_, POLLIN, 0};
    while (master_ >= 0 && poll(&fd, 1, ms) > 0) {
      char buffer[4096];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) return;
      output_.append(buffer, static_cast<std::size_t>(n));
      ms = 0;
    }
  }

  // Waits until the child has drawn its first screen.
  void WaitForScreen() {
    for (int i = 0; i < 250 && output_.find("\x1b[?1049h") == std::string::npos; ++i) Drain(20);
    Drain(50);
  }

  void Type(const std::string& bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }

  void ExpectModesRestored() {
    termios after{};
    ASSERT_EQ(tcgetattr(slave_, &after), 0);
    EXPECT_EQ(after.c_lflag, before_.c_lflag) << "local modes (echo, line editing) not restored";
    EXPECT_EQ(after.c_iflag, before_.c_iflag) << "input modes not restored";
    EXPECT_EQ(after.c_oflag, before_.c_oflag) << "output modes not restored";
    EXPECT_NE(output_.rfind("\x1b[?1049l"), std::string::npos) << "alternate screen not left";
    EXPECT_NE(output_.rfind("\x1b[?25h"), std::string::npos) << "cursor not shown again";
  }

  int master_ = -1, slave_ = -1;
  pid_t child_ = -1;
  termios before_{};
  std::string output_;
};

TEST_F(TerminalTest, KeysArriveDecodedAndTheEndRestoresTheTerminal) {
  Start([] {
    TerminalConsole con;
    con.PrintAt(1, 1, "ready");
    const bool ok = con.ReadKey() == keys::Extended(keys::kScanPageUp) &&
                    con.ReadKey() == std::string(1, keys::kEscape) && con.ReadKey() == "x";
    return ok ? 0 : 1;
  });
  WaitForScreen();
  Type("\x1b[5~");
  Type("\x1b");  // a lone Escape, resolved by the timeout in poll
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  Type("x");
  const int status = WaitForChild();
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "keys decoded wrongly";
  EXPECT_NE(output_.find("ready"), std::string::npos);
  ExpectModesRestored();
}

// Every signal whose default action ends the program restores the terminal first, then ends
// it with that signal: those sent from outside, and those of a crash.
TEST_F(TerminalTest, SignalsRestoreTheTerminal) {
  const int signals[] = {SIGTERM, SIGINT,  SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,   SIGALRM,
                         SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPIPE, SIGIO,     SIGPWR,
                         SIGSTKFLT, SIGSYS,  SIGTRAP, SIGILL,  SIGSEGV, SIGRTMIN, SIGRTMAX};
  for (int signal : signals) {
    output_.clear();
    Start([signal] {
      const rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      TerminalConsole con;
      con.Present();
      if (signal == SIGSEGV) raise(SIGSEGV);
      con.ReadKey();
      return 0;
    });
    WaitForScreen();
    if (signal == SIGINT) {
      Type("\x03");  // Ctrl-C still raises SIGINT in raw mode
    } else if (signal != SIGSEGV) {
      kill(child_, signal);
    }
    const int status = WaitForChild();
    ASSERT_TRUE(WIFSIGNALED(status)) << strsignal(signal) << ": status " << status;
    EXPECT_EQ(WTERMSIG(status), signal) << strsignal(signal);
    ExpectModesRestored();
  }
}

// The job of a small shell: a process group of its own, made the terminal's foreground,
// that waits for the shell's go and then exits with what body returns (SIGTTOU as by
// default). Returns the job's pid, or -1 when it could not be started.
template <typename Body>
pid_t StartJob(Body body) {
  int go[2];
  if (pipe(go) != 0) return -1;
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    char byte;
    if (read(go[0], &byte, 1) != 1) _exit(11);
    signal(SIGTTOU, SIG_DFL);
    _exit(body());
  }
  setpgid(job, job);
  tcsetpgrp(STDIN_FILENO, job);
  return write(go[1], "g", 1) == 1 ? job : -1;
}

// Ctrl-Z gives the shell its terminal back; after fg the program has its modes, its screen
// and its cursor again. The child plays a small shell that runs the program as a job.
TEST_F(TerminalTest, SuspendAndResumeGiveBackModesScreenAndCursor) {
  Start([] {
    signal(SIGTTOU, SIG_IGN);
    const pid_t job = StartJob([] {
      TerminalConsole con;
      con.PrintAt(1, 1, "ready");
      con.Locate(3, 5, true);
      return con.ReadKey() == "x" ? 0 : 1;
    });
    if (job < 0) return 10;
    int status = 0;
    for (;;) {
      if (waitpid(job, &status, WUNTRACED) != job) return 13;
      if (!WIFSTOPPED(status)) break;
      // Stopped: take the terminal, say so, and on a line from the user continue the job.
      tcsetpgrp(STDIN_FILENO, getpgrp());
      if (write(STDOUT_FILENO, "[stopped]", 9) != 9) return 14;
      char line[16];
      if (read(STDIN_FILENO, line, sizeof line) <= 0) return 15;
      tcsetpgrp(STDIN_FILENO, job);
      kill(-job, SIGCONT);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 16;
  });
  WaitForScreen();
  termios running{};
  ASSERT_EQ(tcgetattr(slave_, &running), 0);
  Type("\x1a");  // Ctrl-Z
  for (int i = 0; i < 250 && output_.find("[stopped]") == std::string::npos; ++i) Drain(20);
  ASSERT_NE(output_.find("[stopped]"), std::string::npos) << "the job did not stop";
  ExpectModesRestored();
  output_.clear();
  Type("fg\n");
  for (int i = 0; i < 250 && output_.find("ready") == std::string::npos; ++i) Drain(20);
  Drain(100);
  // The program's modes, the alternate screen, the whole screen and the visible cursor.
  termios resumed{};
  ASSERT_EQ(tcgetattr(slave_, &resumed), 0);
  EXPECT_EQ(resumed.c_lflag, running.c_lflag) << "raw modes not taken back";
  EXPECT_EQ(resumed.c_iflag, running.c_iflag);
  const std::size_t screen = output_.rfind("\x1b[?1049h");
  ASSERT_NE(screen, std::string::npos) << "alternate screen not taken back";
  const std::string after = output_.substr(screen);
  EXPECT_NE(after.find("\x1b[2J"), std::string::npos) << "screen not drawn afresh";
  EXPECT_NE(after.find("ready"), std::string::npos) << "screen not drawn afresh";
  EXPECT_NE(after.find("\x1b[?25h"), std::string::npos) << "cursor left hidden";
  EXPECT_NE(after.find("\x1b[3;5H"), std::string::npos) << "cursor not put back";
  Type("x");
  const int status = WaitForChild();
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// After Ctrl-Z the shell of a script may continue the program while it still holds the
// terminal itself; taking the modes back then must not stop the program again. The child
// plays that shell: it sends SIGCONT first and hands over the terminal only later.
TEST_F(TerminalTest, ResumingWhileAnotherGroupHoldsTheTerminalDoesNotStopAgain) {
  Start([] {
    signal(SIGTTOU, SIG_IGN);
    const pid_t job = StartJob([] {
      TerminalConsole con;
      con.PrintAt(1, 1, "ready");
      return con.ReadKey() == "x" ? 0 : 1;
    });
    if (job < 0) return 10;
    int status = 0;
    if (waitpid(job, &status, WUNTRACED) != job || !WIFSTOPPED(status)) return 13;
    tcsetpgrp(STDIN_FILENO, getpgrp());
    if (write(STDOUT_FILENO, "[stopped]", 9) != 9) return 14;
    char line[16];
    if (read(STDIN_FILENO, line, sizeof line) <= 0) return 15;
    // Continue the job while this group still owns the terminal.
    kill(-job, SIGCONT);
    for (int i = 0; i < 50; ++i) {
      const pid_t got = waitpid(job, &status, WNOHANG | WUNTRACED);
      if (got == job && WIFSTOPPED(status)) {
        kill(-job, SIGKILL);
        return 20;  // stopped again by the terminal
      }
      if (got == job) return 21;
      usleep(10000);
    }
    tcsetpgrp(STDIN_FILENO, job);
    if (write(STDOUT_FILENO, "[fg]", 4) != 4) return 16;
    if (waitpid(job, &status, 0) != job) return 17;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 18;
  });
  WaitForScreen();
  Type("\x1a");  // Ctrl-Z
  for (int i = 0; i < 250 && output_.find("[stopped]") == std::string::npos; ++i) Drain(20);
  ASSERT_NE(output_.find("[stopped]"), std::string::npos) << "the job did not stop";
  Type("fg\n");
  for (int i = 0; i < 250 && output_.find("[fg]") == std::string::npos; ++i) Drain(20);
  Type("x");
  const int status = WaitForChild();
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_NE(WEXITSTATUS(status), 20) << "the program was stopped again when it took the terminal back";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Ctrl-C at the moment the program takes the terminal back after Ctrl-Z and fg still finds
// the terminal to restore. The shell holds that moment open: it suspends the terminal's
// output before it continues the job, so the job's taking back (the modes, then the screen
// bytes) stands half done until the output is let go, and the Ctrl-C comes in between.
TEST_F(TerminalTest, CtrlCWhileTheTerminalIsTakenBackAfterASuspensionRestoresIt) {
  int held[2];
  ASSERT_EQ(pipe(held), 0);
  Start([&held] {
    signal(SIGTTOU, SIG_IGN);
    const pid_t job = StartJob([] {
      TerminalConsole con;
      con.PrintAt(1, 1, "ready");
      for (;;) con.ReadKey();
      return 0;
    });
    if (job < 0) return 10;
    int status = 0;
    if (waitpid(job, &status, WUNTRACED) != job || !WIFSTOPPED(status)) return 13;
    tcsetpgrp(STDIN_FILENO, getpgrp());
    if (write(STDOUT_FILENO, "[stopped]", 9) != 9) return 14;
    char line[16];
    if (read(STDIN_FILENO, line, sizeof line) <= 0) return 15;
    // Suspend the output, then continue the job in front.
    tcflow(STDOUT_FILENO, TCOOFF);
    tcsetpgrp(STDIN_FILENO, job);
    kill(-job, SIGCONT);
    if (write(held[1], "h", 1) != 1) return 16;
    if (waitpid(job, &status, 0) != job) return 17;
    return WIFSIGNALED(status) ? 100 + WTERMSIG(status) : 18;
  });
  close(held[1]);
  WaitForScreen();
  Type("\x1a");  // Ctrl-Z
  for (int i = 0; i < 250 && output_.find("[stopped]") == std::string::npos; ++i) Drain(20);
  ASSERT_NE(output_.find("[stopped]"), std::string::npos) << "the job did not stop";
  Type("fg\n");
  char byte;
  ASSERT_EQ(read(held[0], &byte, 1), 1);
  close(held[0]);
  // The job is running again and waits on the suspended output: Ctrl-C, then let it go.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  Type("\x03");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  tcflow(slave_, TCOON);
  const int status = WaitForChild();
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 100 + SIGINT) << "the job was not ended by Ctrl-C";
  ExpectModesRestored();
}

// Ctrl-C while the program gives the terminal back (here on Ctrl-Z) finds that giving back
// half done and finishes it: with the output suspended, the screen bytes wait, and the
// modes must still come back when the Ctrl-C ends the program.
TEST_F(TerminalTest, CtrlCWhileTheTerminalIsGivenBackRestoresIt) {
  Start([] {
    TerminalConsole con;
    con.PrintAt(1, 1, "ready");
    while (con.ReadKey() != "x") {
    }
    return 0;
  });
  WaitForScreen();
  tcflow(slave_, TCOOFF);
  Type("\x1a");  // Ctrl-Z
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  Type("\x03");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  tcflow(slave_, TCOON);
  const int status = WaitForChild();
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  ExpectModesRestored();
}

// Keys typed while the terminal is too small for the screen are not taken.
TEST_F(TerminalTest, KeysTypedWhileTheTerminalIsTooSmallAreDiscarded) {
  Start([] {
    TerminalConsole con;
    con.PrintAt(1, 1, "ready");
    std::string typed;
    for (std::string key; (key = con.ReadKey()) != std::string(1, keys::kEnter);) typed += key;
    return typed == "SU" ? 0 : typed == "SUN" ? 1 : 2;
  });
  WaitForScreen();
  Type("SU");
  Drain(100);
  winsize small{3, 10, 0, 0}, large{25, 80, 0, 0};
  ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &small), 0);
  for (int i = 0; i < 250 && output_.find("needs 80 x") == std::string::npos; ++i) Drain(20);
  ASSERT_NE(output_.find("needs 80 x"), std::string::npos) << "no size message";
  Type("N");
  Drain(150);
  ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &large), 0);
  Drain(150);
  Type("\r");
  const int status = WaitForChild();
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << (WEXITSTATUS(status) == 1 ? "the key typed at the size message was taken" : "keys lost");
}

// The terminal going away ends the program with a failure status instead of spinning.
TEST_F(TerminalTest, LostTerminalEndsTheProgram) {
  Start([] {
    signal(SIGHUP, SIG_IGN);
    try {
      TerminalConsole con;
      for (;;) con.ReadKey();
    } catch (const ProgramEnded& ended) {
      return ended.status;
    }
  });
  WaitForScreen();
  close(master_);
  master_ = -1;
  const int status = WaitForChild();
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), TerminalConsole::kTerminalLostStatus);
}

}  // namespace
