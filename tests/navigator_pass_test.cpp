// Faults found by working sights through the whole program as a navigator would, at an
// 80 x 25 terminal: a value shown without the sign it has, a unit run into its number, lines
// that an overlay took away, and a help sentence that named a prompt wrongly.
#include <gtest/gtest.h>

#include <string>

#include "help/help_book.h"
#include "tests/harness.h"

using namespace screens;

using harness::Enters;
using harness::KeepForm;
using harness::Line;
using harness::FormWith;
using harness::Session;
using namespace harness::field;

// A sextant altitude below 0 (allowed down to -1 degree) and the apparent and observed
// altitudes it leads to are shown with their minus sign, as the worksheet pages show Ho.
TEST(NavigatorPass, AltitudesBelowZeroShowTheirSign) {
  // Vega's default sight with Hs -0°30.0': Ha = -30' - 1.76' x sqrt(10) = -35.6'.
  Session run(FormWith({{kAltitude, Line("-30")}}) + Line("go"));
  run.Go();
  EXPECT_EQ(run.Text(5, 59, 16), "Hs      -0\xF8" "30.0'") << run.Screen();
  EXPECT_EQ(run.Text(10, 59, 16), "Ha      -0\xF8" "35.6'") << run.Screen();
  // Ho is lower still (refraction near the horizon), so both Ho slots carry the sign.
  EXPECT_EQ(run.Text(15, 59, 9), "Ho      -") << run.Screen();
  EXPECT_EQ(run.Text(20, 5, 9), "Ho      -") << run.Screen();
  EXPECT_LT(run.s().result.corrections.observedAltitude, 0.0);
  // Page 1 shows the same Ho, with its sign.
  EXPECT_EQ(run.Text(19, 5, 16), "Hc      44\xF8" "09.3'");
  ASSERT_TRUE(run.More(Line("p1")));
  EXPECT_NE(run.Screen().find("Ho    -"), std::string::npos) << run.Screen();

  // With an artificial horizon the reading corrected (2Hs) is -30' and Ha its half.
  Session horizon(KeepForm() + Line("ah") + Line("-30") + "{Enter}" + Line("go"));
  horizon.Go();
  EXPECT_EQ(horizon.Text(9, 59, 16), "2Hs     -0\xF8" "30.0'") << horizon.Screen();
  EXPECT_EQ(horizon.Text(10, 59, 16), "Ha      -0\xF8" "15.0'") << horizon.Screen();

  // Positive altitudes, and a negative one that rounds to 0°00.0', carry no sign.
  Session tiny(FormWith({{kAltitude, Line("-0.01")}}));
  tiny.Go();
  EXPECT_EQ(tiny.Text(5, 59, 16), "Hs       0\xF8" "00.0'");
}

// A height of eye of three digits keeps a space before its unit, as the shorter ones have.
TEST(NavigatorPass, HeightOfEyeKeepsItsUnitApart) {
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"919", "HE         919.0 m   "}, {"10", "HE         10.0 m    "},
               {"3", "HE         3.0  m    "}, {"1234", "HE         1234.0 m  "}};
  for (const auto& c : cases) {
    Session run(FormWith({{kEyeHeight, Line(c.typed)}}));
    run.Go();
    EXPECT_EQ(run.Text(4, 59, 21), c.shown) << c.typed;
  }
}

// The fix box and the sight records opened at the form's prompt give back its help line and
// the distance note when they close, as the help does.
TEST(NavigatorPass, OverlaysAtTheFormLeaveItsNoteAndHelpLines) {
  Session before(KeepForm());
  before.Go();
  const std::string help = before.Row(25);
  ASSERT_NE(help.find("H help"), std::string::npos) << help;
  for (const char* word : {"ov", "recs"}) {
    Session run(KeepForm() + Line(word) + "{Enter}");
    run.Go();
    EXPECT_EQ(run.Row(25), help) << word;
    EXPECT_EQ(run.Text(7, 34, 12), before.Text(7, 34, 12)) << word;
  }
  // With a shore-line distance in force its note on row 24 comes back too.
  Session miles(KeepForm() + Line("nm") + Enters(4));
  miles.Go();
  const std::string note = miles.Row(24);
  ASSERT_NE(note.find_first_not_of(' '), std::string::npos);
  Session overlay(KeepForm() + Line("nm") + Enters(4) + Line("ov") + "{Enter}");
  overlay.Go();
  EXPECT_EQ(overlay.Row(24), note);
}

// Page 9 names the prompts where the overlay words work: the fix prompt refuses them.
TEST(NavigatorPass, HelpSaysWhereTheOverlayWordsWork) {
  const help::HelpBook& book = help::Book();
  std::string page;
  for (const std::string& line : book.pages[8].lines) page += line + "\n";
  EXPECT_NE(page.find("At the form and result prompts OV and RECS"), std::string::npos) << page;
}
