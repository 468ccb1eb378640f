// Key-script tests of the shore-line distance and caption entries.
#include <gtest/gtest.h>

#include "screen/texts.h"
#include "tests/harness.h"

using namespace screens;

using harness::Enters;
using harness::KeepForm;
using harness::Line;
using harness::Session;

TEST(ShoreLineDistance, UnitWordOpensTheEntryWithItsNote) {
  Session run(KeepForm() + Line("nm"));
  run.Go();
  EXPECT_EQ(run.s().form.distanceUnit, kDistanceMiles);
  EXPECT_EQ(run.Text(3, 56, 4), "Dist");
  EXPECT_NE(run.Row(24).find(texts::kDistanceNote), std::string::npos);
  EXPECT_EQ(run.CursorRow(), 3);
  EXPECT_EQ(run.CursorColumn(), 71);
  // The column where typing starts depends on the unit: 71 after nm, but 68 after cbl, three
  // columns further left.
  Session cables(KeepForm() + Line("cbl"));
  cables.Go();
  EXPECT_EQ(cables.CursorColumn(), 68);
}

TEST(ShoreLineDistance, ClearTextEndsTheModeAndRangesAreEnforced) {
  Session off(KeepForm() + Line("nm") + Line("--"));
  off.Go();
  EXPECT_EQ(off.s().form.distanceUnit, kDistanceOff);
  // The 23 columns from 56 to 78 span caption, value and unit, so a leftover of any of them fails
  // here.
  EXPECT_EQ(off.Text(3, 56, 23), std::string(23, ' '));
  EXPECT_EQ(off.Row(24).find(texts::kDistanceNote), std::string::npos);
  EXPECT_EQ(off.CursorRow(), 4);  // on to the height of eye
  // A refused distance is already in the form while the entry is asked again, so horizonDistance
  // can hold an out-of-range number such as 9 until a good one replaces it.
  Session range(KeepForm() + Line("nm") + Line("9"));
  range.Go();
  EXPECT_EQ(range.Text(3, 66, 2), texts::kRangeMarker);
  EXPECT_EQ(range.CursorColumn(), 71) << "asked again";
  EXPECT_EQ(range.s().form.horizonDistance, 9) << "the refused value is kept until a good one";
  Session good(KeepForm() + Line("nm") + Line("9") + Line("1.5"));
  good.Go();
  EXPECT_EQ(good.s().form.horizonDistance, 1.5);
  EXPECT_EQ(good.CursorRow(), 4);
}

TEST(ShoreLineDistance, BeyondTheHorizonReopensTheDistance) {
  // From 1 m the sea horizon is about 2 nautical miles off; a shore 4 miles away lies beyond.
  Session run(KeepForm() + Line("nm") + Line("4") + Line("1") + Enters(2) + Line("go"));
  run.Go();
  EXPECT_EQ(run.CursorRow(), 3);
  EXPECT_EQ(run.CursorColumn(), 71);
  // The warning stood for its pause; the distance shown again replaces all of it.
  EXPECT_GE(run.con->Clock(), console::HeadlessConsole::kStartClock + 4.0);
  EXPECT_EQ(run.ErrorCues(), 1);
  // The 4 is the 16th character, which puts it in column 56 + 15 = 71, where the cursor waits.
  EXPECT_EQ(run.Text(3, 56, 23), "Dist           4   nm  ");
}

TEST(ShoreLineDistance, HeightOfEyeOutsideItsRangeIsAskedAgain) {
  // The distance 1 is taken and moves the entry on to row 4, so the marker there belongs to 0.5.
  Session run(KeepForm() + Line("nm") + Line("1") + Line("0.5"));
  run.Go();
  EXPECT_EQ(run.Text(4, 66, 2), texts::kRangeMarker);
  EXPECT_EQ(run.CursorRow(), 4);
  EXPECT_EQ(run.CursorColumn(), 70);
}

TEST(Caption, ThreeCharactersAreWipedAndTwoAreTaken) {
  // An overlong caption is dropped whole, not cut to its first two letters: the cursor is back at
  // column 22, just after "Cap:" in columns 18 to 21.
  Session run(KeepForm() + Line("ca") + Line("abc"));
  run.Go();
  EXPECT_EQ(run.CursorRow(), 2);
  EXPECT_EQ(run.CursorColumn(), 22);
  // The caption is typed in lower case and both stored and shown in capitals.
  Session two(KeepForm() + Line("ca") + Line("abc") + Line("ab"));
  two.Go();
  EXPECT_EQ(two.s().dialogue.caption, "AB");
  EXPECT_EQ(two.Text(2, 18, 6), "Cap:AB");
  Session off(KeepForm() + Line("ca") + Line("ab") + Line("caof"));
  off.Go();
  EXPECT_EQ(off.Text(2, 18, 7), std::string(7, ' '));
}
