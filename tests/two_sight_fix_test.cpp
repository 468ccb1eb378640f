// The spherical triangle of the fix, the intersection of two circles of equal altitude, and
// storing a sight. Expected values come from the geometry of chosen positions.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "console/headless_console.h"
#include "fixscreen/two_sight_fix.h"
#include "program/program.h"
#include "screen/defaults.h"
#include "screen/texts.h"
#include "nav/running_fix.h"

using namespace screens;

namespace {

constexpr double kR = 3.14159265358979323846 / 180.0;

// Altitude of a body (GHA, declination) from a position, degrees (west longitude).
double AltitudeFrom(double lat, double lon, double gha, double dec) {
  return std::asin(std::sin(lat * kR) * std::sin(dec * kR) +
                   std::cos(lat * kR) * std::cos(dec * kR) * std::cos((gha - lon) * kR)) / kR;
}

double MilesBetween(double lat1, double lon1, double lat2, double lon2) {
  const double c = std::sin(lat1 * kR) * std::sin(lat2 * kR) +
                   std::cos(lat1 * kR) * std::cos(lat2 * kR) * std::cos((lon1 - lon2) * kR);
  return std::acos(std::fmin(1.0, std::fmax(-1.0, c))) / kR * 60.0;
}

// A sight of a body (GHA, declination) taken at a true position, reduced from a DR position.
SightRecord SightAt(double trueLat, double trueLon, double gha, double dec, double drLat, double drLon,
                    double azimuth = 0) {
  SightRecord r;
  r.gha = gha;
  r.declination = dec;
  r.observedAltitude = AltitudeFrom(trueLat, trueLon, gha, dec);
  r.drLatitude = drLat;
  r.drLongitude = drLon;
  r.azimuth = azimuth;
  return r;
}

}  // namespace

TEST(SphericalSolve, DistanceAndDirectionOfKnownTriangles) {
  struct Case { double t, b, a, k, z; const char* what; } cases[] = {
      {0, 0, 90, 0, 90, "point 1 a quarter turn west on the equator: direction 90"},
      {0, 0, -90, 0, 270, "a quarter turn east: direction 270"},
      {1, 0, 0, std::cos(1 * kR), 0, "point 1 due north: direction 0"},
      {-1, 0, 0, std::cos(1 * kR), 180, "due south: direction 180"},
      {0, 0, 0, 1, 90, "one point: distance 0, and e makes the direction 90"},
      {30, 0, 0, std::sin(60 * kR), 0, "altitude 30 about a position on the equator, bearing 0: 60 N"},
  };
  for (const auto& c : cases) {
    double t = c.t, b = c.b, a = c.a;
    nav::SphericalSolve(t, b, a);
    EXPECT_NEAR(t, c.k, 1e-12) << c.what;
    EXPECT_NEAR(std::remainder(b - c.z, 360.0), 0, 1e-8) << c.what << ": want Z " << c.z << " got " << b;
    EXPECT_GT(a + (c.a == 0 ? 0.0 : 1.0), 0) << c.what;
  }
}

TEST(SolveFix, TwoSightsFromOneDrPositionMeetAtTheTruePosition) {
  // From one DR position the run is 0, so the first circle is used unchanged whatever the
  // first azimuth: a nonsense azimuth changes nothing.
  struct Case { double lat, lon, gha1, dec1, gha2, dec2; const char* what; } cases[] = {
      {41.2, 69.8, 133.3, 19.0, 51.1, 8.9, "two stars, north and west"},
      {-33.85, -151.25, 126.6, -52.7, 276.9, -56.6, "south and east"},
      {28.4, 40.6, 0.0, 0.0, 90.0, 0.0, "geographical positions 90 degrees apart"},
      {10.0, 50.0, 30.0, 45.0, 30.0, -45.0, "again 90 apart, on one meridian (cos d = 0 to rounding)"},
      {-18.15, 179.97, 160.5, -57.1, 154.1, 23.6, "near the date line"},
  };
  for (const auto& c : cases) {
    const double drLat = c.lat + 0.1, drLon = c.lon - 0.12;
    const SightRecord first = SightAt(c.lat, c.lon, c.gha1, c.dec1, drLat, drLon, 123.4);
    const SightRecord second = SightAt(c.lat, c.lon, c.gha2, c.dec2, drLat, drLon);
    const std::optional<nav::Fix> fix = nav::SolveFix(first, second);
    ASSERT_TRUE(fix) << c.what;
    EXPECT_LT(MilesBetween(fix->latitude, fix->longitude, c.lat, c.lon), 1e-6)
        << c.what << ": want " << c.lat << " " << c.lon << " got " << fix->latitude << " " << fix->longitude;
    EXPECT_NEAR(fix->distance, MilesBetween(drLat, drLon, c.lat, c.lon), 1e-6) << c.what;
  }
}

TEST(SolveFix, TheIntersectionNearerTheDrPositionAndATieTakesTheSecond) {
  // Two equal circles about (0, 0) and (0, 90 W) meet at 45 W, as far north as south.
  const double ho = AltitudeFrom(30, 45, 0, 0);
  SightRecord first = SightAt(30, 45, 0, 0, 0, 45), second = SightAt(30, 45, 90, 0, 0, 45);
  first.observedAltitude = second.observedAltitude = ho;
  struct Case { double drLat, wantLat; const char* what; } cases[] = {
      {5, 30, "DR north of the equator: the northern point"},
      {-5, -30, "DR south of it: the southern point"},
      {0, 30, "DR on the equator, as far from both (to rounding): the second, Z1 + X, the northern"},
  };
  for (const auto& c : cases) {
    first.drLatitude = second.drLatitude = c.drLat;
    const std::optional<nav::Fix> fix = nav::SolveFix(first, second);
    ASSERT_TRUE(fix) << c.what;
    EXPECT_NEAR(fix->latitude, c.wantLat, 1e-9) << c.what;
    EXPECT_NEAR(fix->longitude, 45, 1e-9) << c.what;
  }
}

TEST(SolveFix, LongitudeAtTheDateLine) {
  // A fix on the 180th meridian is 180 (west); a hair beyond it is east, near -180.
  struct Case { double trueLon, want; } cases[] = {{180.0, 180.0}, {180.0000003, -179.9999997}};
  for (const auto& c : cases) {
    const SightRecord first = SightAt(-18, c.trueLon, 160.5, -57.1, -18, 179.9);
    const SightRecord second = SightAt(-18, c.trueLon, 154.1, 23.6, -18, 179.9);
    const std::optional<nav::Fix> fix = nav::SolveFix(first, second);
    ASSERT_TRUE(fix);
    EXPECT_NEAR(fix->longitude, c.want, 1e-9) << "true " << c.trueLon;
    if (c.want == 180.0) {
      EXPECT_EQ(fix->longitude, 180.0) << "exactly 180, not -180";
    }
  }
}

TEST(SolveFix, CirclesThatDoNotMeetGiveNoFix) {
  const SightRecord a = SightAt(40, 20, 10, 30, 40, 20);
  struct Case { SightRecord first, second; const char* what; } cases[] = {
      {SightAt(0, 5, 0, 0, 0, 5), SightAt(0, 95, 100, 0, 0, 95), "two circles of 5 degrees, 100 degrees apart"},
      {a, [&] { SightRecord b = a; b.observedAltitude += 1; return b; }(),
       "one geographical position, two altitudes (d = 0)"},
      {a, [&] { SightRecord b = SightAt(0, 0, 300, 10, 40, 20); b.observedAltitude = 90; return b; }(),
       "the second body in the zenith of another place (cos Ho = 0)"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(nav::SolveFix(c.first, c.second).has_value()) << c.what;
  }
}

TEST(StoreSight, AnAssumedPositionSightKeepsItsShownAzimuthAndStoresTheDrOne) {
  console::HeadlessConsole con;
  Program p(con);
  SetStartupDefaults(p);
  State& s = p.s;
  s.form.drLatitude = 46.1;
  s.form.drLongitude = 16.4;
  s.result.almanac.gha = 80.0;
  s.result.almanac.declination = 38.8;
  s.form.method = nav::Method::AssumedPosition;
  s.result.almanac.sha = 80.7;
  s.result.almanac.horizontalParallax = 0.9;
  s.sightRecord.azimuth = 291.0;  // as shown from the assumed position
  s.sightRecord.gha = s.result.almanac.gha;
  s.result.reduction.lha = 64.0;  // the shown reduction from the assumed position
  s.result.reduction.azimuth = 291.0;
  StoreSight(p);
  // Zn from the DR position: tan Z = -cos d sin t / (cos L sin d - sin L cos d cos t).
  const double t = (s.result.almanac.gha - s.form.drLongitude) * kR, L = s.form.drLatitude * kR, d = s.result.almanac.declination * kR;
  const double want = std::fmod(std::atan2(-std::cos(d) * std::sin(t),
                                           std::cos(L) * std::sin(d) - std::sin(L) * std::cos(d) * std::cos(t)) / kR + 360.0,
                                360.0);
  EXPECT_EQ(s.shownAzimuth, 291.0);
  EXPECT_NEAR(s.storedSight.azimuth, want, 1e-9);
  EXPECT_EQ(s.form.method, nav::Method::AssumedPosition) << "the method stays";
  EXPECT_EQ(s.result.reduction.lha, 64.0) << "the shown result stays as it is";
  EXPECT_EQ(s.result.reduction.azimuth, 291.0);
  EXPECT_EQ(s.result.almanac.sha, 0) << "the new-sight clearing";
  EXPECT_EQ(s.result.almanac.horizontalParallax, 0);
}
