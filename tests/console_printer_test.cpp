#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console/printer.h"

namespace {

using namespace console;
namespace fs = std::filesystem;

// A fresh directory per test, removed afterwards.
class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("celnav-printer-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
};

TEST_F(PrinterTest, FileIsCreatedOnFirstLineAndAppendedTo) {
  const fs::path file = dir_ / "log.txt";
  {
    Printer printer(PrinterTarget::File(file.string()));
    EXPECT_FALSE(fs::exists(file)) << "nothing printed, nothing created";
    EXPECT_TRUE(printer.Line("Sun 12\xF8" "34.5'"));
  }
  Printer again(PrinterTarget::File(file.string()), Glyphs::kAscii);
  EXPECT_TRUE(again.Line("Moon 1\xF8"));
  EXPECT_EQ(Contents(file), "Sun 12\xC2\xB0" "34.5'\nMoon 1o\n");
}

TEST_F(PrinterTest, UnwritableFileGivesFalse) {
  for (const fs::path& target : {dir_ / "missing" / "log.txt", dir_}) {
    Printer printer(PrinterTarget::File(target.string()));
    EXPECT_FALSE(printer.Line("x")) << target;
    EXPECT_FALSE(printer.Line("y")) << target;
  }
}

TEST_F(PrinterTest, CommandReceivesEachLine) {
  const fs::path file = dir_ / "out.txt";
  {
    Printer printer(PrinterTarget::Command("cat > '" + file.string() + "'; echo noise"));
    EXPECT_TRUE(printer.Line("first"));
    EXPECT_TRUE(printer.Line("second"));
  }  // closing ends the command's input and waits for it
  EXPECT_EQ(Contents(file), "first\nsecond\n");
}

// A command that ends or never starts makes lines fail, and the program lives on (no SIGPIPE).
TEST_F(PrinterTest, FailingCommandGivesFalseWithoutKillingTheProgram) {
  for (const char* command : {"exit 3", "/nonexistent/printer-command"}) {
    Printer printer(PrinterTarget::Command(command));
    bool failed = false;
    for (int i = 0; i < 50 && !failed; ++i) {
      failed = !printer.Line(std::string(1000, 'x'));
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(failed) << command;
  }
}

// The end of a run tells whether every line reached its target: a line that Line gave up,
// and a line taken by a command that then failed (read all, printed nothing), are lost.
TEST_F(PrinterTest, FinishTellsWhetherALineWasLost) {
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    PrinterTarget target;
    bool printed;
  } cases[] = {
      {PrinterTarget::File((dir_ / "out.txt").string()), true},
      {PrinterTarget::Command("cat >/dev/null"), true},
      {PrinterTarget::File("/dev/full"), false},
      {PrinterTarget::File(dir_.string()), false},
      {PrinterTarget::File(fifo.string()), false},
      {PrinterTarget::Command("cat >/dev/full"), false},
      {PrinterTarget::Command("cat >/dev/null; exit 1"), false},
  };
  for (const auto& c : cases) {
    Printer printer(c.target);
    printer.Line("VEGA");
    printer.Line("");
    EXPECT_EQ(printer.Finish(), c.printed) << c.target.where;
    EXPECT_EQ(printer.Finish(), c.printed) << "asked again: " << c.target.where;
  }
  // A line lost once stays lost, though later ones arrive.
  Printer printer(PrinterTarget::File(fifo.string()));
  EXPECT_FALSE(printer.Line("lost"));
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  EXPECT_TRUE(printer.Line("read"));
  EXPECT_FALSE(printer.Finish());
  close(reader);
}

// Printing never holds the program: a FIFO nobody reads is refused at once, a target that
// stops reading is given up after a moment, and at the end a command that is still running
// gets a short grace and is then left to finish (here the limits are far below the 5 s
// that the command would take).
TEST_F(PrinterTest, TargetsThatBlockNeverHoldTheProgram) {
  using Clock = std::chrono::steady_clock;
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const auto seconds = [](Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
  };
  {  // Nobody reads the FIFO: each line fails without waiting.
    Printer printer(PrinterTarget::File(fifo.string()));
    const auto start = Clock::now();
    EXPECT_FALSE(printer.Line("x"));
    EXPECT_FALSE(printer.Line("y"));
    EXPECT_LT(seconds(start), 0.5);
  }
  // A reader that never reads (the FIFO), a command that never reads: 300 kB of lines fill
  // the pipe; only the first line that does not fit is waited for, briefly.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  for (const PrinterTarget& target : {PrinterTarget::File(fifo.string()), PrinterTarget::Command("sleep 5")}) {
    const auto start = Clock::now();
    {
      Printer printer(target);
      int refused = 0;
      for (int i = 0; i < 150; ++i) refused += printer.Line(std::string(2000, 'x')) ? 0 : 1;
      EXPECT_GT(refused, 100) << target.where;
      EXPECT_LT(seconds(start), 2.0) << target.where << ": lines waited for too long";
    }
    EXPECT_LT(seconds(start), 2.0 + Printer::kGraceMs / 1000.0) << target.where << ": the end waited for the command";
  }
  close(reader);
}

// A printer that stops reading is waited for once; then it is lost, and lines are given up at
// once, separators with them, until its reader has drained it. The lines come as the log
// sends them: two lines, then an empty separator.
TEST_F(PrinterTest, AStuckTargetIsWaitedForOnceAndTakenBackWhenDrained) {
  using Clock = std::chrono::steady_clock;
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::string received;
  const auto drain = [&] {
    char buffer[65536];
    for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;) received.append(buffer, static_cast<std::size_t>(n));
  };
  Printer printer(PrinterTarget::File(fifo.string()));
  const std::string text = "VEGA        SHA  80 32.6  DEC N 38 48.6  ALMANAC 2028 JAN-DEC";
  // Fill the pipe until a line is given up: the one wait.
  int sent = 0;
  while (printer.Line(text) && sent < 100000) ++sent;
  ASSERT_LT(sent, 100000) << "the FIFO never filled";
  // 1500 lines more, with their separators: none waited for.
  const auto start = Clock::now();
  int taken = 0;
  for (int i = 0; i < 750; ++i) {
    taken += printer.Line(text) ? 1 : 0;
    taken += printer.Line(text) ? 1 : 0;
    taken += printer.Line("") ? 1 : 0;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_LT(seconds, Printer::kPatienceMs / 1000.0) << "a lost printer was waited for again";
  EXPECT_EQ(taken, 0) << "lines taken by a printer that has not drained";
  // Drained, it takes lines again; nothing it got is a separator without its line.
  drain();
  EXPECT_TRUE(printer.Line("BACK"));
  EXPECT_TRUE(printer.Line(""));
  drain();
  close(reader);
  EXPECT_EQ(received.find("\n\n\n"), std::string::npos) << "a separator written for a line given up";
  EXPECT_NE(received.front(), '\n');
  EXPECT_EQ(received.substr(received.size() - 7), "\nBACK\n\n");
}

}  // namespace
