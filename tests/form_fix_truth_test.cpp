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
    // The screen shows the fix's hemispheres.
    const bool south = f.latitude < 0, east = f.longitude < 0;
    EXPECT_EQ(run.Text(13, 48, 5), south ? texts::kSouthText : texts::kNorthText) << f.name;
    EXPECT_EQ(run.Text(15, 48, 4), east ? texts::kEastText : texts::kWestText) << f.name;
  }
  std::printf("largest miss at an angle of cut of 30 degrees or more: %.3f nm\n", worst);
}
