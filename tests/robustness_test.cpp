// Random key scripts through the whole program: it never crashes (the sanitizer build runs
// this too), never shows NaN or infinity, and never leaves a cell without a character.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>

#include "tests/harness.h"

namespace {

// Pieces a user might type: digits and signs, letters, command words, editing keys.
const char* const kPieces[] = {
    "{Enter}", "{Enter}", "{Enter}", "{Enter}", "{Esc}", "{Bksp}", "{Up}", "{F1}", "0", "1", "5",
    "9", "-", ".", "--{Enter}", "s", "n", "e", "w", "u", "d", "4530{Enter}", "99999{Enter}",
    "-9999{Enter}", "0.001{Enter}", "235959.9{Enter}", "3112{Enter}", "107{Enter}", "sun{Enter}",
    "moon ul{Enter}", "ven{Enter}", "mars{Enter}", "can{Enter}", "go{Enter}", "ah{Enter}",
    "ahof{Enter}", "nm{Enter}", "cbl{Enter}", "doff{Enter}", "ext{Enter}", "pr{Enter}",
    "ca{Enter}", "rd{Enter}", "pl{Enter}", "y{Enter}", "c{Enter}", "st{Enter}", "fx{Enter}",
    "hs{Enter}", "rs{Enter}", "x{Enter}"};

std::string RandomScript(std::mt19937& rng, int pieces) {
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1);
  std::string script;
  for (int i = 0; i < pieces; ++i) script += kPieces[pick(rng)];
  return script;
}

}  // namespace

TEST(Robustness, RandomKeyScriptsNeverShowGarbage) {
  std::mt19937 rng(20281215);
  int computed = 0;
  for (int run = 0; run < 400; ++run) {
    const std::string script = RandomScript(rng, 60);
    harness::Session session(script);
    session.Go();
    std::string screen = session.Screen();
    if (screen.find("SIGHT REDUCTION") != std::string::npos) ++computed;
    std::transform(screen.begin(), screen.end(), screen.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_EQ(screen.find("nan"), std::string::npos) << script << "\n" << session.Screen();
    EXPECT_EQ(screen.find("inf"), std::string::npos) << script << "\n" << session.Screen();
    EXPECT_EQ(session.Screen().find('\0'), std::string::npos) << "an empty cell\n" << script;
  }
  EXPECT_GT(computed, 20) << "the scripts should reach the result screen now and then";
}
