// Faults found by the first sights taken as a navigator would: wrong results, stray
// characters on the screen, and inconsistent words. One case (or table) per fault.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <string>

#include "console/format.h"
#include "almanac/body_names.h"
#include "almanac/bodies.h"
#include "console/headless_console.h"
#include "screen/field_printers.h"
#include "form/form_screen.h"
#include "program/program.h"
#include "screen/defaults.h"
#include "screen/texts.h"
#include "screen/form_sight.h"
#include "tests/harness.h"

using namespace screens;

using harness::Enters;
using harness::KeepForm;
using harness::Line;
using harness::FormWith;
using harness::Session;
using namespace harness::field;

// --- Wrong results -------------------------------------------------------------------------

TEST(FirstSights, PackedAnglesAndTimesConvertToWhatTheyMean) {
  // Values that the packed digits give exactly in binary must come out exact.
  struct Case {
    double packed, want;
    bool time;
  } cases[] = {
      {3630, 36.5, false},  {4730, 47.5, false},  {5830, 58.5, false}, {3330, 33.5, false},
      {1530, 15.5, false},  {-3630, -36.5, false}, {17930, 179.5, false}, {30, 0.5, false},
      {4515, 45.25, false}, {103000, 10.5, true},  {231500, 23.25, true}, {4500, 0.75, true},
      {-3000, -0.5, true},
  };
  for (const Case& c : cases) {
    const double got = c.time ? PackedTimeToHours(c.packed) : PackedAngleToDegrees(c.packed);
    EXPECT_EQ(got, c.want) << c.packed << ": want " << c.want << " got " << std::setprecision(17) << got;
  }
  // Decimal minutes and seconds keep their value to far below anything shown.
  EXPECT_NEAR(PackedAngleToDegrees(3612.3), 36.205, 1e-13);
  EXPECT_NEAR(PackedTimeToHours(120012.6), 12.0035, 1e-13);
}

TEST(FirstSights, AssumedLatitudeAndHourAngleFromPackedEntries) {
  // The navigator's rule INT(x + 0.5) on the value the packed entry means.
  struct Case {
    double packed;
    bool south;
    double wantLatitude;
  } cases[] = {
      {3630, false, 37}, {3630, true, -36}, {1530, true, -15}, {4036, false, 41},
      {4030, true, -40}, {4730, false, 48}, {5830, false, 59}, {3330, false, 34},
  };
  for (const Case& c : cases) {
    console::HeadlessConsole con;
    Program p{con};
    p.s.form.method = nav::Method::AssumedPosition;
    p.s.form.drLatitude = PackedAngleToDegrees(c.packed) * (c.south ? -1 : 1);
    p.s.form.drLongitude = 10;
    p.s.result.almanac.gha = 50;
    harness::ReduceAgain(p.s);
    EXPECT_EQ(p.s.result.reduction.latitude, c.wantLatitude) << c.packed << (c.south ? " S" : " N");
  }
  // GHA 100 and longitude 36 30 E: LHA 136.5 exactly, taken as 137; longitude 37 E.
  console::HeadlessConsole con;
  Program p{con};
  p.s.form.method = nav::Method::AssumedPosition;
  p.s.form.drLatitude = 20;
  p.s.form.drLongitude = -PackedAngleToDegrees(3630);
  p.s.result.almanac.gha = PackedAngleToDegrees(10000);
  harness::ReduceAgain(p.s);
  EXPECT_EQ(p.s.result.reduction.lha, 137);
  EXPECT_EQ(p.s.result.reduction.longitude, -37);
}

TEST(FirstSights, TypedHalfDegreeLatitudeGivesTheNavigatorsAssumedLatitude) {
  Session run(FormWith({{kLatitude, Line("3630")}}) + Line("go"));
  run.Go();
  EXPECT_EQ(run.s().form.drLatitude, 36.5);
  EXPECT_EQ(run.s().result.reduction.latitude, 37);
}

TEST(FirstSights, TheSavedHeightOfEyeIsUsedOnce) {
  // AH saves 10 m; AHOF brings it back; 5 m typed then; a unit word and a redraw keep 5.
  const std::string start = KeepForm() + Line("ah") + Enters(2) + Line("ahof") + Line("5") + Enters(2);
  Session unit(start + Line("nm") + Enters(4));
  unit.Go();
  EXPECT_EQ(unit.s().form.eyeHeight, 5);
  Session redraw(start + Line("nm") + Enters(4) + Line("pl") + Line("plof") + Line("go"));
  redraw.Go();
  EXPECT_EQ(redraw.s().form.eyeHeight, 5);
  // The dip follows the height: 5 m against the shore line at 2 miles, not the 10 m of AH.
  Session ten(KeepForm() + Line("nm") + Enters(4) + Line("go"));
  ten.Go();
  EXPECT_NE(redraw.s().result.corrections.dip, ten.s().result.corrections.dip);
  EXPECT_NEAR(ten.s().form.eyeHeight, 10, 0);
}

TEST(FirstSights, EntriesBeyondTheirBoundAreRefusedWhateverTheirPackedForm) {
  // Each entry is typed, then Enter keeps the value the field held.
  struct Case {
    int field;
    std::string keys;
    int errors;
  } cases[] = {
      {kLatitude, Line("8960.1") + Line(""), 1}, {kLatitude, Line("8999.9") + Line(""), 1},
      {kLatitude, Line("8960"), 0},              {kLongitude, Line("17960.1") + Line(""), 1},
      {kLongitude, Line("17999") + Line(""), 1}, {kLongitude, Line("17960"), 0},
      {kAltitude, Line("8960.1") + Line(""), 1}, {kAltitude, Line("8960"), 0},
      {kAltitude, Line("-99.9") + Line(""), 1},  {kAltitude, Line("-60"), 0},
      {kIndex, Line("99") + Line(""), 1},        {kIndex, Line("-61") + Line(""), 1},
      {kIndex, Line("60"), 0},                   {kIndex, Line("-60"), 0},
  };
  for (const Case& c : cases) {
    Session run(FormWith({{c.field, c.keys}}));
    run.Go();
    EXPECT_EQ(run.ErrorCues(), c.errors) << "field " << c.field << " keys " << c.keys;
    EXPECT_LE(std::fabs(run.s().form.drLatitude), 90.0);
    EXPECT_LE(std::fabs(run.s().form.drLongitude), 180.0);
    EXPECT_LE(run.s().form.sextantAltitude, 90.0);
    EXPECT_LE(std::fabs(run.s().form.indexCorrection), 1.0);
  }
}

// --- Garbage on the screen -----------------------------------------------------------------

TEST(FirstSights, NoNumberIsShownAsNegativeZero) {
  struct Case {
    std::string_view format;
    double value;
    std::string_view want;
  } cases[] = {
      {"%-7s%6.1f", -0.04, "Dip       0.0"}, {"%-7s%+.0f", -0.3, "ZD     0"},
      {"%-7s%+.0f", 0.2, "ZD     0"},        {"%-7s%+.0f", -1.0, "ZD     -1"},
      {"%-6s%+5.1f'", -0.0, "d       0.0'"},  {"%-6s%+5.1f'", 0.06, "d      +0.1'"},
      {"%-7s%.1f", -0.05, "Dip    -0.1"},     {"%-7s%g", -0.0, "Dip    0"},
      {"%-7s%-5.1f|", -0.01, "Dip    0.0  |"}, {"%-7s%.2e", -0.0, "Dip    0.00e+00"},
  };
  const char* label[] = {"Dip", "ZD", "ZD", "ZD", "d", "d", "Dip", "Dip", "Dip", "Dip"};
  int i = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(console::Format(c.format, label[i++], c.value), c.want) << c.format << " " << c.value;
  }
  // Other arguments and literal text pass as printf gives them.
  EXPECT_EQ(console::Format("%s %d%% %3.0f\xF8", "Lat", 5, 12.0), "Lat 5%  12\xF8");
}

TEST(FirstSights, NegativeZeroNeverReachesTheResultScreen) {
  // An artificial horizon (dip 0) and a longitude of 5 E (zone 0, from -5/15).
  Session run(KeepForm() + Line("ah") + Enters(2) + Line("go"));
  run.Go();
  Session east(FormWith({{kLongitude, Line("500") + "e"}}) + Line("go"));
  east.Go();
  for (const Session* s : {&run, &east}) {
    const std::string screen = s->Screen();
    EXPECT_EQ(screen.find("-0 "), std::string::npos) << screen;
    EXPECT_EQ(screen.find("-0.0"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("+0 "), std::string::npos) << screen;
  }
}

TEST(FirstSights, FieldsAndPromptsShownAgainCoverWhatStoodThere) {
  // The form's prompt owns 20 columns from (7, 34): the last word is wiped.
  Session prompt(KeepForm() + Line("exof") + Line("so"));
  prompt.Go();
  EXPECT_EQ(prompt.Text(7, 34, 20), std::string(texts::kFormPromptText) +
                                        std::string(20 - texts::kFormPromptText.size(), ' '));
  // The height of eye after the artificial-horizon label covers the longer label.
  Session horizon(KeepForm() + Line("ah") + Enters(2) + Line("ahof") + Enters(3));
  horizon.Go();
  EXPECT_EQ(horizon.Text(4, 59, 21), "HE         10.0 m    ");
  // The date prompt after a refused entry and after a year: the separator stands again.
  Session date(Enters(6) + Line("3113"));
  date.Go();
  EXPECT_EQ(date.Text(4, 12, 10), "15/12/2028");
  Session year(Enters(6) + Line("2028"));
  year.Go();
  EXPECT_EQ(year.Text(4, 12, 10), "15/12/2028");
}

TEST(FirstSights, TheBodyFieldFillsItsFifteenCells) {
  console::HeadlessConsole con;
  Program p{con};
  p.s.form.body = &almanac::BodyNamed("RIGIL KENTAURUS");
  ShowBodyField(p);
  p.s.form.body = &almanac::BodyNamed("VEGA");
  ShowBodyField(p);
  EXPECT_EQ(con.RowText(2).substr(38, 15), "VEGA           ");
}

TEST(FirstSights, PlainLayoutWordsReturnToTheFullPrompt) {
  for (const char* word : {"pl", "plof"}) {
    Session run(KeepForm() + Line("nm") + Enters(4) + Line(word));
    run.Go();
    EXPECT_NE(run.Row(25).find(std::string(texts::kFormHelpLineA)), std::string::npos) << word;
    EXPECT_NE(run.Row(24).find(std::string(texts::kDistanceNote)), std::string::npos) << word;
    EXPECT_EQ(run.CursorRow(), 7) << word;
  }
}

// --- Consistency ---------------------------------------------------------------------------

TEST(FirstSights, ANameTheProgramDoesNotCarryIsRefused) {
  // Stars and a word that sort inside another body's range: never taken for that body.
  for (const char* name : {"SCHEAT", "CASTOR", "MIMOSA", "ALGOL", "DEATH", "ACHAAAAAAAAAAAA", "ARB"}) {
    EXPECT_EQ(harness::RecognisedName(name), "") << name;
  }
  // A refused name plays the error cue and the body is asked again.
  Session run(Enters(1) + Line("scheat") + Line("pollux"));
  run.Go();
  EXPECT_EQ(run.ErrorCues(), 1);
  EXPECT_EQ(run.s().form.body->name, "POLLUX");
}

TEST(FirstSights, EveryRowTakesItsAbbreviationsAndNothingElseInItsRange) {
  for (const almanac::BodyRow& row : almanac::BodyTable()) {
    // The shortest and the full abbreviation name the row's body.
    EXPECT_EQ(harness::RecognisedName(row.low), row.body->name) << row.low;
    EXPECT_EQ(harness::RecognisedName(row.high), row.body->name) << row.high;
    // A text that sorts between the bounds without being a prefix of the high bound (nor of
    // any other row's) is refused.
    for (char c = ' '; c <= 'Z'; ++c) {
      const std::string inside = std::string(row.low) + c;
      if (!(inside > row.low && inside < row.high) || std::string_view(row.high).starts_with(inside)) continue;
      bool prefixElsewhere = false;
      for (const almanac::BodyRow& other : almanac::BodyTable()) prefixElsewhere |= other.high.starts_with(inside);
      if (prefixElsewhere) continue;
      EXPECT_EQ(harness::RecognisedName(inside), "") << "'" << inside << "' inside " << row.low << ".." << row.high;
      break;
    }
  }
}

TEST(FirstSights, SunAndMoonLimbsAreAbbreviatedAlike) {
  struct Case {
    const char* entry;
    std::string_view body;
  } cases[] = {
      {"SUN", almanac::kSunLowerLimb},    {"SUN L", almanac::kSunLowerLimb},
      {"SUN LL", almanac::kSunLowerLimb}, {"SUNL", almanac::kSunLowerLimb},
      {"SUNLL", almanac::kSunLowerLimb},  {"SUN U", almanac::kSunUpperLimb},
      {"SUN UL", almanac::kSunUpperLimb}, {"SUNU", almanac::kSunUpperLimb},
      {"SUNUL", almanac::kSunUpperLimb},  {"MOON", almanac::kMoonLowerLimb},
      {"MOON L", almanac::kMoonLowerLimb}, {"MOON LL", almanac::kMoonLowerLimb},
      {"MOONL", almanac::kMoonLowerLimb}, {"MOONLL", almanac::kMoonLowerLimb},
      {"MOON U", almanac::kMoonUpperLimb}, {"MOON UL", almanac::kMoonUpperLimb},
      {"MOONU", almanac::kMoonUpperLimb}, {"MOONUL", almanac::kMoonUpperLimb},
      {"SUNX", ""},                          {"MOONX", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(harness::RecognisedName(c.entry), c.body) << c.entry;
}
