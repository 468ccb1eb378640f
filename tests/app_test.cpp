// The program from outside: options, no terminal, the almanac command's body names.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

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
  EXPECT_EQ(RunCelnav("--version").status, 0);
  const Result bad = RunCelnav("--no-such-option");
  EXPECT_EQ(bad.status, 2);
  const Result pipe = RunCelnav("");
  EXPECT_EQ(pipe.status, 2);
  EXPECT_NE(pipe.output.find("not a terminal"), std::string::npos);
}

TEST(App, AlmanacTakesTheFormsAbbreviations) {
  const Result arc = RunCelnav("almanac arc 2028-08-01 12:00:00");
  EXPECT_EQ(arc.status, 0);
  EXPECT_EQ(arc.output.rfind("ARCTURUS", 0), 0u) << arc.output;
  EXPECT_EQ(RunCelnav("almanac xyz 2028-08-01 12:00:00").status, 2);
}
