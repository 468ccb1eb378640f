// The latitude by Polaris: sights made backwards from true positions give their latitude
// back, with how far to trust it, through the core, the result screen and celnav reduce.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/body.h"
#include "cli/reduce_command.h"
#include "nav/polaris_latitude.h"
#include "nav/work.h"
#include "screen/texts.h"
#include "tests/harness.h"

using harness::Enters;
using harness::Line;
using harness::Session;

namespace {

struct PolarisSight {
  const char* name;
  int year, dayOfMonth, month, dayOfYear;
  double ut, drLatitude, drLongitude;  // hours; degrees, west positive
  double eyeHeight, indexCorrectionMinutes, sextantAltitude;
  double trueLatitude;
  double perHo, perLongitude, refractionSpread;  // minutes per minute; minutes
  nav::PolarisTrust trust;
};

// Copied from the output of tools/sights/polaris.py: the true altitude at the true position
// taken back to the sextant reading (to 0.1'), from a DR latitude some minutes off the truth
// on the true meridian; the sensitivities found there by bisection of the altitude.
constexpr PolarisSight kSights[] = {
    // name, year, day, month, day of year, UT (h), DR latitude, longitude (W+), HE, IC ('), Hs, true latitude, per Ho, per longitude, refraction spread ('), trust
    {"lat15_caribbean", 2028, 10, 3, 70, 23.166666666666668, 14.833333333333332, 61.5, 4.0, -0.5, 15.701666666666666, 15.166666666666666, 1.0000, 0.00798, 0.351, nav::PolarisTrust::Sound},
    {"lat35_azores", 2028, 21, 6, 173, 21.75, 35.75, 20.666666666666668, 6.0, 0.0, 34.818333333333335, 35.333333333333336, 1.0000, 0.00204, 0.143, nav::PolarisTrust::Sound},
    {"lat55_north_sea", 2028, 15, 10, 289, 17.333333333333332, 55.416666666666664, -4.333333333333333, 10.0, 1.2, 55.44833333333333, 55.666666666666664, 1.0001, 0.00936, 0.069, nav::PolarisTrust::Sound},
    {"lat68_lofoten", 2028, 20, 1, 20, 15.083333333333334, 68.66666666666667, -14.5, 8.0, -1.0, 68.685, 68.16666666666667, 1.0002, 0.00800, 0.039, nav::PolarisTrust::Sound},
    {"lat42_biscay_2041", 2041, 5, 4, 95, 4.833333333333333, 42.333333333333336, 9.333333333333334, 3.0, 0.3, 42.38, 42.833333333333336, 1.0000, 0.00414, 0.109, nav::PolarisTrust::Sound},
    {"lat48_pacific_2003", 2003, 20, 11, 324, 2.25, 48.28333333333334, 125.66666666666667, 5.0, 0.0, 48.375, 48.083333333333336, 1.0002, 0.01199, 0.089, nav::PolarisTrust::Sound},
    {"low6_panama", 2028, 1, 12, 336, 10.0, 6.083333333333333, 79.83333333333333, 4.0, 0.0, 6.663333333333333, 6.5, 1.0001, 0.01070, 0.803, nav::PolarisTrust::LowAltitude},
    {"low2_equator", 2028, 14, 8, 227, 9.666666666666666, 2.5833333333333335, -40.166666666666664, 3.0, 0.0, 2.4716666666666667, 2.25, 1.0001, 0.01066, 1.734, nav::PolarisTrust::LowAltitude},
    {"high74_greenland_sea", 2028, 15, 9, 259, 21.0, 74.16666666666667, 5.0, 12.0, 0.0, 74.46, 74.5, 1.0008, 0.01048, 0.028, nav::PolarisTrust::HighLatitude},
    {"high82_svalbard_2035", 2035, 2, 2, 33, 16.5, 82.58333333333333, -20.666666666666668, 15.0, 0.0, 83.03166666666667, 82.33333333333333, 1.0001, 0.00185, 0.012, nav::PolarisTrust::HighLatitude},
};

constexpr double kLatitudeTolerance = 0.1 / 60.0;  // degrees

nav::Sight SightOf(const PolarisSight& t) {
  nav::Sight s;
  s.body = almanac::BodyNamed("POLARIS");
  s.instant = {t.year, t.month, t.dayOfMonth, t.dayOfYear, t.ut};
  s.method = nav::Method::DeadReckoning;
  s.latitude = t.drLatitude;
  s.longitude = t.drLongitude;
  s.eyeHeight = t.eyeHeight;
  s.sextantAltitude = t.sextantAltitude;
  s.indexCorrection = t.indexCorrectionMinutes / 60.0;
  return s;
}

// Degrees and minutes of a packed form field: 15.70167 is "1542.1".
std::string Packed(double degrees) {
  const double tenths = std::round(std::fabs(degrees) * 600.0);
  char text[32];
  std::snprintf(text, sizeof text, "%.0f%04.1f", std::floor(tenths / 600.0), std::fmod(tenths, 600.0) / 10.0);
  return text;
}

// The sight typed into the form as a navigator types it, then computed.
std::string Typed(const PolarisSight& t, double sextantAltitude) {
  char date[16], time[16], year[8];
  std::snprintf(date, sizeof date, "%d", t.dayOfMonth * 100 + t.month);
  std::snprintf(year, sizeof year, "%d", t.year);
  const double seconds = std::round(t.ut * 3600.0);
  std::snprintf(time, sizeof time, "%02.0f%02.0f%02.0f", std::floor(seconds / 3600), std::fmod(std::floor(seconds / 60), 60),
                std::fmod(seconds, 60));
  char eye[16], ic[16];
  std::snprintf(eye, sizeof eye, "%g", t.eyeHeight);
  std::snprintf(ic, sizeof ic, "%g", t.indexCorrectionMinutes);
  return Line("") + Line("POLARIS") + Line(Packed(t.drLatitude)) + "n" + Line(Packed(t.drLongitude)) +
         (t.drLongitude < 0 ? "e" : "w") + Line(year) + Line(date) + Line(time) + "u" + Line("") +
         Line(eye) + Line(Packed(sextantAltitude)) + Line(t.indexCorrectionMinutes == 0 ? "--" : ic) + Line("go");
}

const PolarisSight& Named(const std::string& name) {
  for (const PolarisSight& t : kSights) {
    if (name == t.name) return t;
  }
  ADD_FAILURE() << "no sight " << name;
  return kSights[0];
}

}  // namespace

TEST(PolarisLatitude, SightsFromTruePositionsGiveBackTheirLatitude) {
  for (const PolarisSight& t : kSights) {
    const nav::SightWork w = nav::WorkSight(SightOf(t));
    ASSERT_EQ(w.obstacle, nav::Obstacle::None) << t.name;
    ASSERT_TRUE(w.polaris.has_value()) << t.name;
    const nav::PolarisLatitude& p = *w.polaris;
    ASSERT_TRUE(p.solved) << t.name;
    EXPECT_NEAR(p.latitude, t.trueLatitude, kLatitudeTolerance)
        << t.name << ": want " << t.trueLatitude << " got " << p.latitude << " ("
        << (p.latitude - t.trueLatitude) * 60.0 << "')";
    EXPECT_NEAR(p.perHo, t.perHo, 0.001) << t.name;
    EXPECT_NEAR(p.perLongitude, t.perLongitude, 0.0005) << t.name;
    EXPECT_NEAR(p.refractionSpread, t.refractionSpread, 0.01) << t.name;
    EXPECT_EQ(p.trust, t.trust) << t.name;
  }
}

TEST(PolarisLatitude, OnlyASightOfPolarisHasOne) {
  nav::Sight vega = SightOf(kSights[1]);
  vega.body = almanac::BodyNamed("VEGA");
  EXPECT_FALSE(nav::WorkSight(vega).polaris.has_value());
  EXPECT_TRUE(nav::IsPolaris(almanac::BodyNamed("POLARIS")));
  EXPECT_FALSE(nav::IsPolaris(almanac::BodyNamed("POLLUX")));
  EXPECT_FALSE(nav::IsPolaris(almanac::kAriesBody));
}

TEST(PolarisLatitude, OnTheMeridianTheRootNearestTheDrIsTaken) {
  // At upper transit Ho = 90 - |L - d|, at lower transit Ho = L + d - 90: near the pole two
  // latitudes see the star at the same altitude, one either side of it.
  struct Case {
    double ho, declination, lha, drLatitude, latitude;
  } cases[] = {
      {89.5, 89.4, 0.0, 89.0, 88.9},    // the star north of the zenith
      {89.5, 89.4, 0.0, 89.8, 89.9},    // the star south of it
      {88.0, 89.4, 0.0, 86.0, 87.4},    // the other root lies beyond the pole
      {30.0, 89.4, 180.0, 30.0, 30.6},  // lower transit
      {50.6, 89.4, 0.0, 50.0, 50.0},    // upper transit at a middle latitude
  };
  for (const Case& c : cases) {
    // GHA 20 at 20 W gives LHA 0; GHA 200 at 20 W gives 180.
    const nav::PolarisLatitude p = nav::LatitudeByPolaris(c.ho, 20.0 + c.lha, c.declination, c.drLatitude, 20.0, 0.0);
    ASSERT_TRUE(p.solved) << c.ho << " from " << c.drLatitude;
    EXPECT_NEAR(p.latitude, c.latitude, 1e-9) << c.ho << " from " << c.drLatitude;
  }
}

TEST(PolarisLatitude, NoLatitudeFitsAnAltitudeTheStarNeverReaches) {
  // At LHA 90 Polaris stands at most 90 - 0.63 = 89.37 degrees; below the horizon by as much.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const double ho : {89.9, 89.38, -89.9, nan}) {
    const nav::PolarisLatitude p = nav::LatitudeByPolaris(ho, 110.0, 89.37, 45.0, 20.0, -0.01);
    EXPECT_FALSE(p.solved) << ho;
    EXPECT_EQ(p.latitude, 0.0) << ho;
  }
  // Just within reach: a latitude, and finite figures however large.
  const nav::PolarisLatitude edge = nav::LatitudeByPolaris(89.36, 110.0, 89.37, 89.0, 20.0, -0.01);
  ASSERT_TRUE(edge.solved);
  EXPECT_TRUE(std::isfinite(edge.perHo) && std::isfinite(edge.perLongitude));
  EXPECT_GT(edge.perHo, 5.0) << "the circle of equal altitude runs across the meridian";
}

// --- The result screen ------------------------------------------------------------------

TEST(PolarisLatitude, TheResultScreenShowsItUnderTheLatitudeWithItsTrust) {
  struct Case {
    const char* sight;
    const char* row19;
    const char* row20;
  } cases[] = {
      {"lat35_azores", "", ""},
      {"lat68_lofoten", "", ""},
      {"low6_panama", " 1.00' per 1' of Ho", "Low: refr +/- 0.8'"},
      {"low2_equator", " 1.00' per 1' of Ho", "Low: refr +/- 1.7'"},
      {"high74_greenland_sea", " 1.00' per 1' of Ho", " 0.01' per 1' of Lon"},
  };
  for (const Case& c : cases) {
    const PolarisSight& t = Named(c.sight);
    Session run(Typed(t, t.sextantAltitude));
    run.Go();
    ASSERT_TRUE(run.s().result.polaris.has_value()) << c.sight << "\n" << run.Screen();
    EXPECT_NEAR(run.s().result.polaris->latitude, t.trueLatitude, kLatitudeTolerance) << c.sight;
    const std::string row18 = run.Text(18, 59, 21);
    EXPECT_EQ(row18.substr(0, 7), "Pol    ") << c.sight;
    EXPECT_EQ(row18.substr(16, 2), " N") << c.sight << ": " << row18;
    // The shown minutes are the true latitude's within the 0.1' of the test.
    const double shown = std::stod(row18.substr(7, 3)) + std::stod(row18.substr(11, 4)) / 60.0;
    EXPECT_NEAR(shown, t.trueLatitude, kLatitudeTolerance + 0.05 / 60.0) << c.sight << ": " << row18;
    EXPECT_EQ(run.Text(19, 59, 21), (std::string(c.row19) + std::string(21, ' ')).substr(0, 21)) << c.sight;
    EXPECT_EQ(run.Text(20, 59, 21), (std::string(c.row20) + std::string(21, ' ')).substr(0, 21)) << c.sight;
    EXPECT_EQ(run.Screen().find("nan"), std::string::npos) << c.sight;
  }
}

TEST(PolarisLatitude, AnAltitudeBeyondTheStarsReachShowsNoSolution) {
  // Hs 90 00.0' at LHA 93: Polaris never stands so high there.
  const PolarisSight& t = Named("low6_panama");
  Session run(Typed(t, 90.0));
  run.Go();
  ASSERT_TRUE(run.s().result.polaris.has_value());
  EXPECT_FALSE(run.s().result.polaris->solved);
  EXPECT_EQ(run.Text(18, 59, 21), "Pol     no solution  ");
  for (int row : {19, 20}) EXPECT_EQ(run.Text(row, 59, 21), std::string(21, ' ')) << row;
  const std::string screen = run.Screen();
  EXPECT_EQ(screen.find("nan"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("inf"), std::string::npos) << screen;
}

TEST(PolarisLatitude, AnotherBodyLeavesTheCellsEmpty) {
  // The form's own sight of Vega, and a star whose name begins like Polaris's.
  for (const char* body : {"", "POLLUX"}) {
    Session run(Line("") + Line(body) + Enters(11) + Line("go"));
    run.Go();
    EXPECT_FALSE(run.s().result.polaris.has_value()) << body;
    for (int row : {18, 19, 20}) EXPECT_EQ(run.Text(row, 59, 21), std::string(21, ' ')) << body << " row " << row;
  }
}

// --- celnav reduce ----------------------------------------------------------------------

TEST(PolarisLatitude, ReduceWritesItInItsColumnAndLeavesItEmptyForOtherBodies) {
  const PolarisSight& t = Named("lat35_azores");
  const std::string book =
      "id,body,ut,lat,lon,he,hs,ic\n"
      "1,POLARIS,2028-06-21T21:45:00,35 45.0 N,20 40.0 W,6,34 49.1,0\n"
      "2,VEGA,2028-06-21T21:45:00,35 45.0 N,20 40.0 W,6,34 49.1,0\n"
      "3,POLARIS,2028-12-01T10:00:00,6 05.0 N,79 50.0 W,4,90 00.0,0\n";
  const auto reduce = [&](std::vector<std::string> args) {
    std::istringstream in(book);
    std::ostringstream out, err;
    EXPECT_EQ(cli::RunReduceCommand(args, in, out, err), 0) << err.str();
    std::vector<std::string> lines;
    std::istringstream rows(out.str());
    for (std::string line; std::getline(rows, line);) lines.push_back(line);
    return lines;
  };
  // The warning column follows the latitude by Polaris; its words hold no comma.
  const auto withoutWarning = [](const std::string& line) { return line.substr(0, line.rfind(',')); };
  std::vector<std::string> csv = reduce({});
  ASSERT_EQ(csv.size(), 4u);
  EXPECT_TRUE(csv[0].ends_with(",direction,polaris_lat,warning")) << csv[0];
  for (std::string& line : csv) line = withoutWarning(line);
  const std::string latitude = csv[1].substr(csv[1].rfind(',') + 1);
  EXPECT_NEAR(std::stod(latitude), t.trueLatitude, kLatitudeTolerance) << csv[1];
  EXPECT_TRUE(csv[2].ends_with(",TOWARD,") || csv[2].ends_with(",AWAY,")) << csv[2];
  EXPECT_TRUE(csv[3].ends_with(",TOWARD,") || csv[3].ends_with(",AWAY,")) << "no solution: " << csv[3];
  const std::vector<std::string> json = reduce({"--json"});
  ASSERT_EQ(json.size(), 3u);
  EXPECT_NE(json[0].find(",\"polaris_lat\":35.3"), std::string::npos) << json[0];
  EXPECT_NE(json[1].find(",\"polaris_lat\":null,\"warning\":"), std::string::npos) << json[1];
  EXPECT_NE(json[2].find(",\"polaris_lat\":null,\"warning\":"), std::string::npos) << json[2];
  std::vector<std::string> nav = reduce({"--format", "nav"});
  for (std::string& line : nav) line = withoutWarning(line);
  EXPECT_TRUE(nav[1].ends_with(",35 20.0' N")) << nav[1];
}
