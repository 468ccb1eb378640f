// Key-script tests of storing a sight, the fix screen, the fix prompt, the fix box and the
// two overlays.
#include <gtest/gtest.h>

#include <string>

#include "console/headless_console.h"
#include "fixscreen/fix_screen.h"
#include "nav/running_fix.h"
#include "program/program.h"
#include "screen/defaults.h"
#include "screen/texts.h"
#include "tests/harness.h"

using namespace screens;

using harness::FormWith;
using harness::KeepForm;
using harness::Line;
using harness::SouthEastSight;
using harness::Session;

namespace {

const std::string kCompute = Line("go");

const std::string kSouthEastFix = SouthEastSight("canopus", "100000", "3053.1") + Line("st") +
                                  SouthEastSight("peacock", "100420", "3932.5") + Line("fx");

// The default Vega sight, computed; stored; and the same sight computed again.
const std::string kVega = KeepForm() + kCompute;
const std::string kVegaStored = kVega + Line("st");

// Counts the message-box cues (600 Hz then 800 Hz).
int BoxCues(const Session& run) {
  int cues = 0;
  const auto& tones = run.con->Tones();
  for (std::size_t i = 0; i + 1 < tones.size(); ++i) {
    if (tones[i].hertz == 600 && tones[i + 1].hertz == 800) ++cues;
  }
  return cues;
}

}  // namespace

TEST(FixScreen, FramedAndPlainGolden) {
  Session run(kSouthEastFix);
  ASSERT_TRUE(run.Go());
  EXPECT_EQ(harness::CompareGolden(run, "fix_screen"), "");
  EXPECT_EQ(run.CursorRow(), 23);
  EXPECT_EQ(run.CursorColumn(), 47);
  EXPECT_EQ(run.Text(13, 48, 5), texts::kSouthText);
  EXPECT_EQ(run.Text(15, 48, 4), texts::kEastText);
  // The stored sight shows the azimuth it showed from its assumed position.
  EXPECT_EQ(run.s().storedSight.azimuth, run.s().shownAzimuth);
  Session plain(kSouthEastFix + Line("pl"));
  ASSERT_TRUE(plain.Go());
  EXPECT_EQ(harness::CompareGolden(plain, "fix_screen_plain"), "");
  EXPECT_EQ(plain.Text(13, 48, 5), texts::kSouthText) << "south and east again after the redraw";
  EXPECT_EQ(plain.Text(15, 48, 4), texts::kEastText);
}

// A coordinate that shows as 0 00.0' takes the north or west text whatever its sign; one
// that shows a tenth of a minute keeps its hemisphere.
TEST(FixScreen, AZeroCoordinateIsNorthOrWest) {
  struct Case { double degrees; std::string_view latitude, longitude; } cases[] = {
      {-0.0004, texts::kNorthText, texts::kWestText},  // 0.024'
      {-0.0009, texts::kSouthText, texts::kEastText},  // 0.054', shown as 00.1'
      {0.0004, texts::kNorthText, texts::kWestText},
  };
  for (const Case& c : cases) {
    console::HeadlessConsole con;
    Program p(con);
    p.s.fix.latitude = p.s.fix.longitude = c.degrees;
    ShowFixScreen(p);
    EXPECT_EQ(con.RowText(13).substr(47, c.latitude.size()), c.latitude) << c.degrees;
    EXPECT_EQ(con.RowText(15).substr(47, c.longitude.size()), c.longitude) << c.degrees;
  }
}

TEST(FixScreen, EachRefusalOpensTheFixBoxWithItsMessage) {
  // Canopus never rises at 46 N; then the default sight with method C and a later time; then
  // the default sight a minute later and 10 degrees high, whose circle cannot meet the first.
  namespace field = harness::field;
  const std::string canopus = FormWith({{field::kBody, Line("can")}}) + kCompute;
  const std::string concise =
      FormWith({{field::kMethod, Line("c")}, {field::kTime, Line("171600")}}) + kCompute + Line("");
  const std::string high =
      FormWith({{field::kTime, Line("171600")}, {field::kAltitude, Line("1000")}}) + kCompute;
  struct Case { const char* golden; std::string keys; int row; std::string_view text; int cursorColumn; } cases[] = {
      {"fix_box_below_horizon", canopus + Line("st"), 15, texts::kBelowHorizonLine2, 35},
      {"fix_box_no_first_sight", kVega + Line("fx"), 14, texts::kNoFirstSightLine, 35},
      {"fix_box_same_sight", kVegaStored + kVega + Line("fx"), 14, texts::kSameSightLine1, 35},
      {"fix_box_method_mismatch", kVegaStored + concise + Line("fx"), 13, texts::kMismatchLine1, 35},
      {"fix_box_no_intersection", kVegaStored + high + Line("fx"), 15, texts::kNoIntersectionLine2, 35},
  };
  for (const auto& c : cases) {
    Session run(c.keys);
    ASSERT_TRUE(run.Go()) << c.golden;
    EXPECT_EQ(harness::CompareGolden(run, c.golden), "") << c.golden;
    EXPECT_EQ(run.Text(c.row, 30, static_cast<int>(c.text.size())), c.text) << c.golden;
    EXPECT_EQ(BoxCues(run), 1) << c.golden;
    EXPECT_EQ(run.CursorRow(), 23) << c.golden << ": back at the result prompt";
    EXPECT_EQ(run.CursorColumn(), c.cursorColumn) << c.golden;
  }
  // The fix word refuses a sight below the horizon too, before looking for a first sight.
  Session fx(canopus + Line("fx"));
  fx.Go();
  EXPECT_EQ(fx.Text(15, 30, static_cast<int>(texts::kBelowHorizonLine2.size())), texts::kBelowHorizonLine2);
  // A refused store keeps no sight; circles that do not meet leave the stored sight alone.
  Session refused(canopus + Line("st"));
  refused.Go();
  EXPECT_EQ(refused.s().storedSight.gha, 0);
  Session apart(kVegaStored + high + Line("fx"));
  apart.Go();
  EXPECT_NE(apart.s().storedSight.gha, apart.s().sightRecord.gha);
  EXPECT_EQ(apart.s().fix.latitude, 0);
}

TEST(FixPrompt, EnterStoresTheSecondSightAndTheLeaveWordDoesNot) {
  struct Case { const char* entry; bool stores; } cases[] = {
      {"", true}, {"g", true}, {"form", false},
  };
  for (const auto& c : cases) {
    Session run(kSouthEastFix + Line(c.entry));
    ASSERT_TRUE(run.Go()) << c.entry;
    const State& s = run.s();
    EXPECT_EQ(s.storedSight.gha == s.sightRecord.gha, c.stores) << "'" << c.entry << "'";
    EXPECT_EQ(s.storedSight.bodyName, c.stores ? "PEACOCK" : "CANOPUS") << c.entry;
    EXPECT_EQ(run.CursorRow(), 2) << c.entry << ": the form, at its first field";
  }
  // Stored again, the second sight is the first of the next fix: a third sight fixes with it.
  Session chain(kSouthEastFix + Line("") + SouthEastSight("achernar", "100800", "6534.0") + Line("fx"));
  ASSERT_TRUE(chain.Go());
  EXPECT_EQ(chain.CursorColumn(), 47) << chain.Screen();
  EXPECT_EQ(chain.Text(3, 16, 7), "PEACOCK");
}

TEST(FixPrompt, OptionWordsStayAndAnUnknownWordIsRefused) {
  Session run(kSouthEastFix + Line("zz"));
  run.Go();
  EXPECT_EQ(run.ErrorCues(), 1);
  EXPECT_EQ(run.Text(23, 47, 12), std::string(12, ' ')) << "the refused word is wiped";
  EXPECT_EQ(run.CursorColumn(), 47);
  Session options(kSouthEastFix + Line("so") + Line("ah") + Line("nm") + Line("ca") + Line("y"));
  options.Go();
  const State& s = options.s();
  EXPECT_TRUE(s.dialogue.soundOff);
  EXPECT_TRUE(s.form.artificialHorizon);
  EXPECT_EQ(s.form.eyeHeight, 0);
  EXPECT_EQ(s.form.distanceUnit, kDistanceMiles) << "a distance unit after the artificial horizon";
  EXPECT_TRUE(s.dialogue.captionOn);
  EXPECT_EQ(options.CursorRow(), 23);
  EXPECT_EQ(options.ErrorCues(), 0);
  Session quit(kSouthEastFix + Line("quit"));
  EXPECT_FALSE(quit.Go());
}

TEST(FixPrompt, HelpWordsOpenTheHelpOverTheFixScreen) {
  Session prompt(kSouthEastFix);
  ASSERT_TRUE(prompt.Go());
  for (const char* word : {"h", "?", "u"}) {
    Session open(kSouthEastFix + Line(word));
    ASSERT_TRUE(open.Go());
    EXPECT_NE(open.Screen(), prompt.Screen()) << word << ": a help page is shown";
    Session back(kSouthEastFix + Line(word) + "E");
    ASSERT_TRUE(back.Go());
    EXPECT_EQ(back.Screen(), prompt.Screen()) << word;
    EXPECT_EQ(back.CursorRow(), 23) << word;
    EXPECT_EQ(back.CursorColumn(), 47) << word;
  }
}

TEST(FixPrompt, TheQuitDialogReturnsToTheFixScreen) {
  // The quit-dialog word and the north letter both ask; its "no" leads back to this prompt.
  for (const char* word : {"q", "n"}) {
    Session asked(kSouthEastFix + Line(word));
    ASSERT_TRUE(asked.Go());
    EXPECT_EQ(asked.Text(23, 34, static_cast<int>(texts::kQuitQuestion.size())), texts::kQuitQuestion) << word;
    Session back(kSouthEastFix + Line(word) + "n");
    ASSERT_TRUE(back.Go());
    EXPECT_EQ(back.CursorRow(), 23) << word;
    EXPECT_EQ(back.CursorColumn(), 47) << word;
    EXPECT_EQ(back.Text(13, 48, 5), texts::kSouthText) << "the fix screen still stands";
    Session ended(kSouthEastFix + Line(word) + "s");
    EXPECT_FALSE(ended.Go()) << word;
  }
}

TEST(Overlays, FromTheFormBeforeAnyFix) {
  Session form(KeepForm());
  ASSERT_TRUE(form.Go());
  Session fixBox(KeepForm() + Line("ov"));
  ASSERT_TRUE(fixBox.Go());
  EXPECT_EQ(fixBox.Text(13, 29, 24), "Lat       0\xF8 00.0' North") << "the fix values of the start";
  EXPECT_EQ(fixBox.Text(15, 29, 23), "Long      0\xF8 00.0' West");
  EXPECT_EQ(fixBox.Text(18, 29, 22), "Dist from DR    0.0 nm");
  EXPECT_EQ(fixBox.CursorRow(), 19);
  EXPECT_EQ(fixBox.CursorColumn(), 58);
  Session records(KeepForm() + Line("recs"));
  ASSERT_TRUE(records.Go());
  EXPECT_EQ(records.Text(6, 57, 12), texts::kNotComputedText);
  EXPECT_EQ(records.Text(5, 57, 20), std::string(20, ' ')) << "no current azimuth";
  EXPECT_EQ(records.CursorRow(), 7);
  EXPECT_EQ(records.CursorColumn(), 78);
  // Enter closes each overlay, and the form's prompt reads again.
  for (const char* word : {"ov", "recs"}) {
    Session closed(KeepForm() + Line(word) + Line(""));
    ASSERT_TRUE(closed.Go());
    for (int row = 1; row <= 24; ++row) {
      if (row == 7) continue;  // the prompt's row, with the word typed there
      EXPECT_EQ(closed.Row(row), form.Row(row)) << word << " row " << row;
    }
    EXPECT_EQ(closed.CursorRow(), 7) << word;
    EXPECT_EQ(closed.CursorColumn(), 46) << word;
    EXPECT_FALSE(closed.s().dialogue.recordsFromForm);
    EXPECT_EQ(closed.s().dialogue.fixScreenMode, FixScreenMode::Full);
  }
}

TEST(Overlays, TheScreenUnderneathComesBackCellForCell) {
  for (FixScreenMode mode : {FixScreenMode::FixBox, FixScreenMode::Records}) {
    console::HeadlessConsole con("{Enter}");
    Program p(con);
    SetStartupDefaults(p);
    // A screen of every colour and character, and the cursor somewhere.
    for (int i = 0; i < console::kCells; ++i) {
      con.SetColour(i % 32, (i / 32) % 8);
      con.PrintAt(i / 80 + 1, i % 80 + 1, std::string(1, static_cast<char>(32 + i % 200)));
    }
    con.Locate(9, 41, true);
    const console::Cells before = con.GetCells();
    ShowFixOverlay(p, mode, true);
    EXPECT_TRUE(con.GetCells() == before) << "mode " << static_cast<int>(mode);
    EXPECT_EQ(con.CursorRow(), 9);
    EXPECT_EQ(con.CursorColumn(), 41);
  }
}

TEST(Overlays, AtTheResultPromptAndAfterAFix) {
  Session results(kVega);
  ASSERT_TRUE(results.Go());
  for (const char* word : {"ov", "recs"}) {
    Session closed(kVega + Line(word) + Line(""));
    ASSERT_TRUE(closed.Go());
    for (int row = 1; row <= 25; ++row) {
      if (row == 23) continue;  // the prompt's row, with the word typed there
      EXPECT_EQ(closed.Row(row), results.Row(row)) << word << " row " << row;
    }
    EXPECT_EQ(closed.CursorRow(), 23) << word;
    EXPECT_EQ(closed.CursorColumn(), 35) << word;
  }
  Session records(kVega + Line("recs"));
  records.Go();
  EXPECT_EQ(records.Text(5, 57, 7), "Zn   28") << "the current sight's azimuth";
  // After a fix in south latitude and east longitude, overlay 1 from the next form shows it.
  Session later(kSouthEastFix + Line("form") + KeepForm() + Line("ov"));
  ASSERT_TRUE(later.Go());
  EXPECT_EQ(later.Text(13, 48, 5), texts::kSouthText);
  EXPECT_EQ(later.Text(15, 48, 4), texts::kEastText);
}

// The fix box shows the angle at which the lines cut, and warns when it is under 30 degrees;
// before any fix there is no cut to show.
TEST(FixScreen, TheAngleOfCutAndTheWarningOfAWeakFix) {
  namespace field = harness::field;
  // The default Vega sight, then Vega again two minutes later: both Zn 284.6.
  const std::string vegaPair =
      kVegaStored + FormWith({{field::kTime, Line("171700")}, {field::kAltitude, Line("4405")}}) + kCompute +
      Line("fx");
  const std::string blank8(8, ' ');
  struct Case { const char* name; std::string keys; std::string cut; std::string warning; } cases[] = {
      {"Canopus and Peacock", kSouthEastFix, "Cut      86\xF8", blank8},
      {"the Vega pair", vegaPair, "Cut       0\xF8", std::string(texts::kWeakCutText)},
      {"overlay 1 before any fix", KeepForm() + Line("ov"), std::string(12, ' '), blank8},
  };
  for (const Case& c : cases) {
    Session run(c.keys);
    ASSERT_TRUE(run.Go()) << c.name;
    EXPECT_EQ(run.Text(17, 29, 12), c.cut) << c.name;
    EXPECT_EQ(run.Text(17, 42, 8), c.warning) << c.name;
  }
  Session vega(vegaPair);
  ASSERT_TRUE(vega.Go());
  EXPECT_LT(vega.s().fix.cut, 1.0);
  EXPECT_EQ(vega.Text(5, 10, 11), "Zn   284.6\xF8");
  EXPECT_EQ(vega.Text(5, 57, 11), "Zn   284.6\xF8");
}

// The cut is the acute angle between the lines: the azimuths' difference, or 180 degrees less
// it when the bodies lie more than 90 degrees apart in azimuth.
TEST(FixScreen, TheCutIsTheAcuteAngleBetweenTheLines) {
  struct Case { double zn1, zn2, cut; } cases[] = {
      {284.6, 284.6, 0.0},  {135.6, 221.4, 85.8}, {10.0, 350.0, 20.0}, {0.0, 180.0, 0.0},
      {300.0, 100.0, 20.0}, {45.0, 315.0, 90.0},  {267.8, 147.6, 59.8}, {112.5, 284.7, 7.8},
      {0.0, 90.1, 89.9},    {359.0, 150.0, 29.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(nav::CutAngle(c.zn1, c.zn2), c.cut, 1e-9) << c.zn1 << " " << c.zn2;
    EXPECT_NEAR(nav::CutAngle(c.zn2, c.zn1), c.cut, 1e-9) << c.zn2 << " " << c.zn1;
  }
}

// The store word tells on the redrawn form that the sight was kept; the next command line
// takes the notice away, and a refused store shows none.
TEST(FixScreen, TheStoreWordSaysTheSightIsStored) {
  const int width = static_cast<int>(texts::kSightStoredNotice.size());
  Session stored(kVegaStored);
  ASSERT_TRUE(stored.Go());
  EXPECT_EQ(stored.Text(10, 33, width), texts::kSightStoredNotice);
  EXPECT_EQ(stored.Attr(10, 33), 15);
  Session entered(kVegaStored + KeepForm());
  ASSERT_TRUE(entered.Go());
  EXPECT_EQ(entered.Text(10, 33, width), texts::kSightStoredNotice) << "it stands through the entry";
  Session next(kVegaStored + KeepForm() + Line("so"));
  ASSERT_TRUE(next.Go());
  EXPECT_EQ(next.Text(10, 33, width), std::string(static_cast<std::size_t>(width), ' '));
  Session newSight(kVega + Line("n"));
  ASSERT_TRUE(newSight.Go());
  EXPECT_EQ(newSight.Text(10, 33, width), std::string(static_cast<std::size_t>(width), ' ')) << "N stores nothing";
}
