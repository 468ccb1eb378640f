// Key-script tests of the result screen and the result prompt.
#include <gtest/gtest.h>

#include <cmath>

#include "program/program.h"
#include "screen/defaults.h"
#include "screen/texts.h"
#include "result/results.h"
#include "tests/harness.h"

using namespace screens;

using harness::Enters;
using harness::KeepForm;
using harness::Line;
using harness::Session;

namespace {

// A Sun sight under universal time: 15 August 2028 13:00 UT at 40 N 20 W.
std::string SunSight(std::string_view method = "", std::string_view hs = "6330") {
  return Line(method) + Line("sun") + Line("4000") + "n" + Line("2000") + "w" + Line("1508") +
         Line("130000") + "u" + Enters(2) + Line(hs) + Line("");
}

const std::string kCompute = Line("go");

}  // namespace

TEST(Results, DefaultStarSightGolden) {
  Session run(KeepForm() + kCompute);
  EXPECT_TRUE(run.Go());
  EXPECT_EQ(harness::CompareGolden(run, "result_star"), "");
  EXPECT_EQ(run.Text(12, 5, 3), "SHA");
  EXPECT_EQ(run.Text(14, 31, 1), " ") << "a star shows no change of declination";
  EXPECT_EQ(run.CursorRow(), 23);
  EXPECT_EQ(run.CursorColumn(), 35);
}

TEST(Results, SunSightUnderUniversalTimeGolden) {
  Session run(SunSight() + kCompute);
  EXPECT_TRUE(run.Go());
  EXPECT_EQ(harness::CompareGolden(run, "result_sun"), "");
  for (int row : {7, 8, 10}) EXPECT_EQ(run.Text(row, 5, 20), std::string(20, ' ')) << row;
  EXPECT_EQ(run.Text(13, 5, 4), "GHAh");
  EXPECT_EQ(run.Text(12, 59, 10), std::string(10, ' ')) << "a Sun sight shows only the total";
  EXPECT_EQ(run.Text(14, 59, 4), "Corr");
}

TEST(Results, BelowTheHorizonBlinksWithItsMark) {
  // Canopus never rises at 46 N.
  Session run(Enters(1) + Line("can") + Enters(11) + kCompute);
  run.Go();
  EXPECT_LT(run.s().result.reduction.computedAltitude, 0);
  EXPECT_EQ(run.Text(19, 22, 2), texts::kBelowHorizonMark);
  EXPECT_EQ(run.Text(19, 10, 1), texts::kNegativeMarker);
  EXPECT_TRUE(run.Attr(19, 5) & 0x80);
  EXPECT_FALSE(run.Attr(20, 5) & 0x80);
}

// A sight that looks like a blunder says so on row 24, right of the distance note: a degree
// slipped in Hs, a body under the horizon, a body too low for a sure refraction.
TEST(Results, ASightThatLooksLikeABlunderSaysSoOnRow24) {
  struct Case {
    const char* what;
    std::string keys;
    std::string want;  // row 24 from column 55, 20 cells
  };
  const std::string degree(1, '\xF8');
  const Case cases[] = {
      {"a sound sight (Int 24.6')", SunSight(), std::string(20, ' ')},
      {"Hs a degree too high (Int 84.6')", SunSight("", "6430"), "! Int>60'           "},
      {"Canopus, never up at 46 N", Enters(1) + Line("can") + Enters(11), "! Hc<0 Int>60'      "},
      {"the Sun read at 3 degrees", SunSight("", "300"), "! Int>60' Ha<5" + degree + "     "},
  };
  for (const Case& c : cases) {
    Session run(c.keys + kCompute);
    run.Go();
    EXPECT_EQ(run.Text(24, 55, 20), c.want) << c.what;
    EXPECT_EQ(run.Text(24, 1, 54), std::string(54, ' ')) << c.what;
    if (c.want[0] == '!') {
      EXPECT_EQ(run.Attr(24, 55), 15) << c.what;
    }
  }
  // The marks of one sight do not stay for the next, sound one.
  Session next(Enters(1) + Line("can") + Enters(11) + kCompute + Line("") + SunSight() + kCompute);
  next.Go();
  EXPECT_EQ(next.Text(21, 5, 18), "Int     24.6' TOWA");
  EXPECT_EQ(next.Text(24, 55, 20), std::string(20, ' '));
}

TEST(Results, ConciseMethodWithholdsTheDirectResults) {
  Session run(SunSight("c") + kCompute + Line("x"));
  run.Go();
  for (int row : {19, 20, 21}) EXPECT_EQ(run.Text(row, 5, 20), std::string(20, ' ')) << row;
  EXPECT_EQ(run.Text(17, 5, 4), texts::kConciseNote);
  EXPECT_TRUE(run.s().dialogue.pageThreeMode) << "only an empty line leads on";
  EXPECT_EQ(run.CursorColumn(), 38);
  Session on(SunSight("c") + kCompute + Line(""));
  on.Go();
  EXPECT_FALSE(on.s().dialogue.pageThreeMode);
  EXPECT_EQ(on.CursorColumn(), 35);
}

TEST(ResultPrompt, WordsAndTheirPlaces) {
  struct Case { std::string word; int row, column; } cases[] = {
      {"", 2, 12},      // Enter: a new sight from the method field
      {"n", 2, 12},     // the new-sight word, in lower case
      {"e", 2, 12},     // edit: the form again, values kept
      {"rd", 23, 35},   // redraw: form and results again, straight back to the prompt
      {"zz", 23, 35},   // unknown: error cue, prompt again
  };
  for (const auto& c : cases) {
    Session run(KeepForm() + kCompute + Line(c.word));
    run.Go();
    EXPECT_EQ(run.CursorRow(), c.row) << c.word;
    EXPECT_EQ(run.CursorColumn(), c.column) << c.word;
    EXPECT_EQ(run.s().form.body->name, kDefaultBody) << c.word;
  }
  Session unknown(KeepForm() + kCompute + Line("zz"));
  unknown.Go();
  EXPECT_EQ(unknown.ErrorCues(), 1);
  Session redraw(KeepForm() + kCompute + Line("rd"));
  redraw.Go();
  EXPECT_EQ(redraw.Text(12, 5, 3), "SHA") << "the results are shown again";
  Session quit(KeepForm() + kCompute + Line("QUIT"));
  EXPECT_FALSE(quit.Go());
}

TEST(ResultPrompt, TheNextFormKeepsTheValuesJustUsed) {
  Session run(SunSight() + kCompute + Line(""));
  run.Go();
  EXPECT_EQ(run.Text(2, 39, 6), "SUN LL");
  EXPECT_EQ(run.Text(4, 12, 5), "15/08");
  EXPECT_EQ(run.s().result.almanac.sha, 0) << "a new sight clears the SHA";
}

TEST(ResultPrompt, ExtendedBlockAndPrinterLog) {
  Session run(KeepForm() + kCompute + Line("pr") + Line("ext") + Line("rd") + Line("rd"));
  run.Go();
  EXPECT_EQ(run.Text(17, 36, 10), texts::kExtendedTitle);
  EXPECT_EQ(run.Text(18, 28, 10), std::string(10, ' ')) << "a star has no SHA line here";
  const auto& lines = run.con->PrinterLines();
  ASSERT_EQ(lines.size(), 4u);  // three log lines, an empty one after the second
  EXPECT_EQ(lines[0].substr(0, 4), "VEGA");
  EXPECT_EQ(lines[2], "");
  // After the almanac-year word the empty line follows the first log line.
  Session year(KeepForm() + Line("y") + kCompute + Line("pr") + Line("ext"));
  year.Go();
  ASSERT_EQ(year.con->PrinterLines().size(), 2u);
  EXPECT_EQ(year.con->PrinterLines()[1], "");
}

TEST(ResultPrompt, APrinterThatCannotBeWrittenGivesANotice) {
  // Run to the result prompt, then go on by hand with a printer that refuses lines.
  Session failing(KeepForm() + kCompute + Line("pr"));
  failing.Go();
  failing.con->SetPrinterFails(true);
  failing.con->AddKeys(Line("ext"));
  try {
    ResultPrompt(*failing.program, false);
  } catch (const console::ScriptEnded&) {
  }
  EXPECT_EQ(failing.Text(24, 5, 7), "Printer");
}

TEST(Results, GreenwichDateIsACalendarDay) {
  // 01:00 zone time at 30 E (zone -2) on 1 July and on 1 January: 23:00 UT on 30 June and on
  // 31 December 2027, the Sun from the block of the local month. Want GHA and dec: DE405
  // with ERFA (the chain of tools/ephemeris/spot_values.py) at that instant.
  struct Case { const char* date; double dayOfYear; const char* shownDay; double gha, dec; } cases[] = {
      {"107", 182, "30", 164.026224, 23.084716},
      {"101", 0, "31", 164.230051, -23.057426},
  };
  for (const Case& c : cases) {
    Session run(Line("") + Line("sun") + Enters(2) + Line("3000") + "e" + Line(c.date) +
                Line("010000") + "s" + Enters(2) + Line("1000") + Line("") + kCompute);
    run.Go();
    EXPECT_EQ(run.s().time.instant.dayOfMonth, 0) << c.date;
    EXPECT_EQ(run.s().time.instant.dayOfYear, c.dayOfYear) << c.date;
    EXPECT_EQ(run.Text(10, 12, 2), c.shownDay) << c.date;
    EXPECT_EQ(run.Text(9, 12, 8), "23:00:00") << c.date;
    EXPECT_NEAR(std::remainder(run.s().result.almanac.gha - c.gha, 360.0), 0.0, 0.02 / 60) << c.date;
    EXPECT_NEAR(run.s().result.almanac.declination, c.dec, 0.02 / 60) << c.date;
  }
}

TEST(Results, ABodyChangedAfterAStarIsNotShownAsAStar) {
  // Vega's computation stops at a shore line beyond the horizon, the distance is put right,
  // then only the position group changes the body to the Sun.
  Session run(KeepForm() + Line("nm") + Line("4") + Line("1") + Enters(2) + kCompute + Line("1") +
              Enters(3) + Line("fx") + Line("sun") + Enters(4) + kCompute);
  run.Go();
  EXPECT_EQ(run.s().form.body->name, "SUN LL");
  EXPECT_TRUE(run.s().result.almanac.starMarker.empty());
  EXPECT_EQ(run.Text(13, 5, 4), "GHAh");
}
