#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "tools/fuzz/fuzz_screen_check.h"

namespace {

// The whole screen as the fuzzer reads it: 25 rows, each ended by a line feed.
std::string FuzzScreen(const harness::Session& run) { return run.Screen() + '\n'; }

// Words typed at the command prompts stand there as typed, in lower case too: the fuzzer's
// check takes them for the user's own, not for a number gone wrong.
TEST(FuzzScreenCheck, TypedInfAndNanAtAPromptAreNoFault) {
  for (const std::string word : {"inf", "nan", "-inf", "xnanx"}) {
    const std::string keys = harness::KeepForm() + word;
    harness::Session run(keys);
    run.Go();
    ASSERT_NE(run.Screen().find(word), std::string::npos) << word << " not echoed:\n" << run.Screen();
    EXPECT_EQ(fuzz::ScreenFault(FuzzScreen(run), fuzz::TypedLines(console::ParseKeys(keys))), "")
        << word << "\n" << run.Screen();
  }
}

// NaN and infinity that no one typed are faults, and so is an empty cell.
TEST(FuzzScreenCheck, NumbersGoneWrongAndEmptyCellsAreFaults) {
  struct Case {
    std::string screen;
    std::vector<std::string> typed;
    std::string want;
  } cases[] = {
      {"Hc  nan\xf8  Zn 123.4\xf8\n", {}, "NaN on the screen"},
      {"Int -inf' TOWARD\n", {"inf"}, "infinity on the screen"},  // typed, but not this word
      {"Lat nan\n", {"LAT NAN"}, "NaN on the screen"},             // the field showed it upper case
      {"   inf\n", {"inf"}, ""},
      {std::string("ab\0c\n", 5), {}, "an empty cell"},
      {"Ho 44\xf8" "18.6'\n", {}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(fuzz::ScreenFault(c.screen, c.typed), c.want) << c.screen;
}

// Backspace takes back what it erased; other keys end a line.
TEST(FuzzScreenCheck, TypedLinesAreWhatThePromptShows) {
  const std::vector<std::string> keys = {"i", "n", "x", "\b", "f", "\r", "\r", "n", "a", "n"};
  EXPECT_EQ(fuzz::TypedLines(keys), (std::vector<std::string>{"inf", "nan"}));
}

}  // namespace
