// Two-sight fixes typed through the form as a navigator would, against true positions from
// which the sights were made backwards with JPL DE405 (tools/fixes/).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "screen/texts.h"
#include "tests/harness.h"

using namespace screens;

using harness::Line;
using harness::Session;

namespace {

// One sight as the navigator reads it: body, date (ddmm), UT (hhmmss), the DR position in
// packed form with its hemisphere keys, and the sextant altitude to 0.1'.
struct Reading {
  const char* body;
  const char* date;
  const char* time;
  const char* latitude;
  const char* latitudeKey;
  const char* longitude;
  const char* longitudeKey;
  const char* sextantAltitude;
};

struct TrueFix {
  const char* name;
  const char* eyeHeight;
  const char* indexCorrection;
  Reading first, second;
  double latitude, longitude;  // the true fix, degrees, north and west positive
  double cut;                  // angle of cut, degrees
};

// Copied from tools/fixes/form_fixes.txt (the output of tools/fixes/form_fixes.py).
constexpr TrueFix kFixes[] = {
    {"two_stars_at_twilight", "3", "0", {"ARCTURUS", "1209", "234010", "4117.0", "n", "6956.2", "w", "3214.1"}, {"ALTAIR", "1209", "234640", "4117.0", "n", "6956.2", "w", "5348.5"}, 41.217000, 69.804000, 59.9},
    {"sun_and_moon_by_day", "8", "-1.2", {"SUN LL", "1310", "120000", "3520.8", "n", "1503.5", "w", "4458.9"}, {"MOON LL", "1310", "121015", "3520.8", "n", "1503.5", "w", "3750.8"}, 35.430000, 15.120000, 85.1},
    {"star_and_planet", "5", "0.5", {"ACHERNAR", "2508", "091030", "1228.2", "s", "12017.8", "w", "3848.4"}, {"SATURN", "2508", "091405", "1228.2", "s", "12017.8", "w", "3644.9"}, -12.520000, 120.330000, 85.8},
    {"running_fix_20_miles", "6", "0", {"SUN LL", "0507", "082000", "4704.0", "n", "821.1", "w", "3320.3"}, {"SUN LL", "0507", "123000", "4712.4", "n", "754.4", "w", "6514.3"}, 47.240013, 8.005029, 84.4},
    {"near_the_date_line", "4", "0", {"ACHERNAR", "1011", "090030", "1806.0", "s", "17957.6", "e", "4830.4"}, {"HAMAL", "1011", "090510", "1806.0", "s", "17957.6", "e", "4118.1"}, -18.150000, 179.970000, 47.9},
    {"south_and_east", "10", "1.5", {"CANOPUS", "0312", "100000", "3355.0", "s", "15121.0", "e", "3053.1"}, {"PEACOCK", "0312", "100420", "3355.0", "s", "15121.0", "e", "3932.5"}, -33.850000, -151.250000, 85.7},
    {"low_angle_of_cut", "3", "0", {"KOCHAB", "1209", "165000", "3635.0", "n", "3018.2", "e", "4504.3"}, {"DUBHE", "1209", "165330", "3635.0", "n", "3018.2", "e", "2325.0"}, 36.500000, -30.200000, 11.3},
    {"positions_90_degrees_apart", "5", "0", {"VEGA", "0110", "003000", "2821.0", "n", "4039.4", "w", "4143.3"}, {"HAMAL", "0110", "003630", "2821.0", "n", "4039.4", "w", "4213.5"}, 28.400000, 40.600000, 35.4},
};

// Largest miss allowed for a fix whose angle of cut is 30 degrees or more, nautical miles.
constexpr double kMissMiles = 0.3;

// Every field of the form typed afresh: method (assumed position), body, latitude and its
// hemisphere, longitude and its hemisphere, date, time under universal time, watch
// correction kept, height of eye, sextant altitude, index correction; then a line that
// computes the sight.
std::string TypeSight(const TrueFix& f, const Reading& r) {
  return Line("a/p") + Line(r.body) + Line(r.latitude) + r.latitudeKey + Line(r.longitude) +
         r.longitudeKey + Line(r.date) + Line(r.time) + "u" + Line("") + Line(f.eyeHeight) +
         Line(r.sextantAltitude) + Line(f.indexCorrection) + Line("go");
}

// A pair of sights from one DR position with a reading put wrong, and what it does to the
// fix: the intercepts from the DR position (minutes, + toward), the fix's distance from it
// (nautical miles) and the angle of cut at the DR position (degrees).
struct BlunderFix {
  const char* name;
  const char* eyeHeight;
  const char* indexCorrection;
  const char *latitude, *latitudeKey, *longitude, *longitudeKey;
  const char *body1, *date1, *time1, *sextantAltitude1;
  const char *body2, *date2, *time2, *sextantAltitude2;
  double intercept1, intercept2, distance, cut;
};

// Copied from tools/fixes/blunder_fixes.txt (the output of tools/fixes/blunder_fixes.py).
constexpr BlunderFix kBlunders[] = {
    {"saturn_then_vega_70_minutes_low", "10", "0", "4610.0", "n", "1620.0", "w", "SATURN", "1512", "181500", "3416.2", "VEGA", "1512", "181700", "4253.5", 0.0, -70.0, 329.2, 7.9},
    {"saturn_then_vega_as_read", "10", "0", "4610.0", "n", "1620.0", "w", "SATURN", "1512", "181500", "3416.2", "VEGA", "1512", "181700", "4403.5", 0.0, -0.0, 0.1, 7.9},
    {"low_cut_half_a_degree_low", "3", "0", "3630.0", "n", "3012.0", "e", "KOCHAB", "1209", "165000", "4504.3", "DUBHE", "1209", "165330", "2255.0", -0.0, -30.1, 164.2, 11.3},
    {"good_cut_70_minutes_high", "3", "0", "4113.0", "n", "6948.2", "w", "ARCTURUS", "1209", "234010", "3214.1", "ALTAIR", "1209", "234640", "5458.5", 0.0, 70.1, 81.8, 59.9},
    {"first_of_two_90_minutes_high", "3", "0", "4113.0", "n", "6948.2", "w", "ALTAIR", "1209", "234010", "5437.8", "ARCTURUS", "1209", "234640", "3100.7", 90.0, 0.0, 109.9, 56.3},
};

std::string TypeBlunderSight(const BlunderFix& f, const char* body, const char* date, const char* time,
                             const char* sextantAltitude) {
  return Line("a/p") + Line(body) + Line(f.latitude) + f.latitudeKey + Line(f.longitude) + f.longitudeKey +
         Line(date) + Line(time) + "u" + Line("") + Line(f.eyeHeight) + Line(sextantAltitude) +
         Line(f.indexCorrection) + Line("go");
}

// Great-circle distance between two positions (degrees, west positive), nautical miles.
double MilesBetween(double lat1, double lon1, double lat2, double lon2) {
  const double r = 3.14159265358979323846 / 180.0;
  const double c = std::sin(lat1 * r) * std::sin(lat2 * r) +
                   std::cos(lat1 * r) * std::cos(lat2 * r) * std::cos((lon1 - lon2) * r);
  return std::acos(std::fmin(1.0, std::fmax(-1.0, c))) / r * 60.0;
}

}  // namespace

TEST(FormFixTruth, EightFixesTypedThroughTheFormLieOnTheTruePositions) {
  double worst = 0;
  for (const TrueFix& f : kFixes) {
    Session run(TypeSight(f, f.first) + Line("st") + TypeSight(f, f.second) + Line("fx"));
    ASSERT_TRUE(run.Go()) << f.name;
    ASSERT_EQ(run.CursorRow(), 23) << f.name << ": not at the fix prompt\n" << run.Screen();
    ASSERT_EQ(run.CursorColumn(), 47) << f.name << "\n" << run.Screen();
    const State& s = run.s();
    const double miss = MilesBetween(s.fix.latitude, s.fix.longitude, f.latitude, f.longitude);
    std::printf("%-28s cut %4.1f  miss %.3f nm\n", f.name, f.cut, miss);
    if (f.cut >= 30) {
      EXPECT_LE(miss, kMissMiles) << f.name << ": want " << f.latitude << " " << f.longitude
                                  << " got " << s.fix.latitude << " " << s.fix.longitude;
      worst = std::fmax(worst, miss);
    }
    // The screen shows the fix's hemispheres, and the acute angle at which the lines cut
    // (the truth's azimuths are those from the true fix, within a degree of those from the
    // fix found), weak below 30 degrees.
    const bool south = f.latitude < 0, east = f.longitude < 0;
    EXPECT_EQ(run.Text(13, 48, 5), south ? texts::kSouthText : texts::kNorthText) << f.name;
    EXPECT_EQ(run.Text(15, 48, 4), east ? texts::kEastText : texts::kWestText) << f.name;
    EXPECT_EQ(run.Text(17, 29, 3), texts::kFixCutLabel) << f.name;
    EXPECT_NEAR(std::stod(run.Text(17, 32, 8)), f.cut, 1.0) << f.name << ": want the cut " << f.cut;
    EXPECT_EQ(run.Text(17, 42, 8) == texts::kWeakCutText, f.cut < 30) << f.name;
    // DR positions a few miles out and sound sights: nothing flagged.
    EXPECT_EQ(run.Text(19, 29, 20), std::string(20, ' ')) << f.name;
    EXPECT_EQ(run.Text(7, 10, 20), std::string(20, ' ')) << f.name;
    EXPECT_EQ(run.Text(7, 57, 20), std::string(20, ' ')) << f.name;
  }
  std::printf("largest miss at an angle of cut of 30 degrees or more: %.3f nm\n", worst);
}

// A fix far from the DR position, or a line with an intercept over 60' from its DR position,
// is flagged on the fix screen: the fix in the fix box, each such line under its own
// intercept (the shown one is from the assumed position). A reading a
// degree out makes such a line; with a flat cut the fix it gives lies hundreds of miles off.
TEST(FormFixTruth, AFixFarFromTheDrAndALongInterceptAreFlagged) {
  const std::string blank(18, ' ');
  const auto flag = [](std::string_view text) { return std::string(text) + std::string(18 - text.size(), ' '); };
  for (const BlunderFix& f : kBlunders) {
    Session run(TypeBlunderSight(f, f.body1, f.date1, f.time1, f.sextantAltitude1) + Line("st") +
                TypeBlunderSight(f, f.body2, f.date2, f.time2, f.sextantAltitude2) + Line("fx"));
    ASSERT_TRUE(run.Go()) << f.name;
    ASSERT_EQ(run.CursorRow(), 23) << f.name << ": not at the fix prompt\n" << run.Screen();
    EXPECT_NEAR(run.s().fix.distance, f.distance, 2.0) << f.name;
    const bool far = f.distance > 60, long1 = std::fabs(f.intercept1) > 60, long2 = std::fabs(f.intercept2) > 60;
    EXPECT_EQ(run.Text(19, 29, 18), far ? flag(texts::kFarFixText) : blank) << f.name << "\n" << run.Screen();
    EXPECT_EQ(run.Text(7, 10, 18), long1 ? flag(texts::kLongInterceptText) : blank) << f.name << "\n" << run.Screen();
    EXPECT_EQ(run.Text(7, 57, 18), long2 ? flag(texts::kLongInterceptText) : blank) << f.name << "\n" << run.Screen();
    EXPECT_EQ(run.Text(17, 42, 8) == texts::kWeakCutText, f.cut < 30) << f.name;
    if (std::string_view(f.name) == "saturn_then_vega_70_minutes_low") {
      EXPECT_EQ(harness::CompareGolden(run, "fix_screen_flagged"), "");
    }
    // The fix box alone, opened again from the next form, keeps the flag of the fix.
    Session overlay(TypeBlunderSight(f, f.body1, f.date1, f.time1, f.sextantAltitude1) + Line("st") +
                    TypeBlunderSight(f, f.body2, f.date2, f.time2, f.sextantAltitude2) + Line("fx") +
                    Line("form") + harness::KeepForm() + Line("ov"));
    ASSERT_TRUE(overlay.Go()) << f.name;
    EXPECT_EQ(overlay.Text(19, 29, 18), far ? flag(texts::kFarFixText) : blank) << f.name << " overlay";
  }
}
