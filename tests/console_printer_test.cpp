#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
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

}  // namespace
