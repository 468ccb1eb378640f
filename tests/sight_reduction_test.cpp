// Sight reduction: the core's hour angle, assumed position, Hc, Zn and intercept against
// triangles whose answers follow from the geometry; what the form keeps of a reduction; and
// the direction of an intercept of exactly zero on the result screen and in celnav reduce.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/body.h"
#include "cli/reduce_command.h"
#include "console/headless_console.h"
#include "screen/form_values.h"
#include "screen/texts.h"
#include "nav/sight_reduction.h"
#include "nav/time_reduction.h"
#include "nav/work.h"
#include "result/results.h"
#include "screen/form_sight.h"
#include "tests/harness.h"

using namespace screens;

using nav::Method;

TEST(SightReduction, AssumedPositionWholeDegrees) {
  // Latitude to the nearest whole degree with halves up; the hour angle likewise, and the
  // longitude that makes GHA minus it that whole degree.
  struct Case {
    double lat, lon, gha, wantLat, wantLha, wantLon;
  } cases[] = {
      {40.6, 50.5, 100.0, 41, 50, 50.0},      // LHA 49.5 -> 50
      {-40.5, -39.5, 10.0, -40, 50, -40.0},   // -40.5 -> -40; east longitude
      {40.4, 50.3, 100.2, 40, 50, 50.2},
      {0.2, 0.6, 0.3, 0, 360, 0.3},           // LHA 359.7 -> 360, the meridian
      {10, -170.2, 5.0, 10, 175, -170.0},
      {10, 179.8, 359.1, 10, 179, 180.1 - 360.0}};
  for (auto c : cases) {
    const nav::Reduction r = nav::ReduceSight(Method::AssumedPosition, c.lat, c.lon, c.gha, 10.0, 0.0);
    EXPECT_EQ(r.latitude, c.wantLat) << c.lat << ": want " << c.wantLat << " got " << r.latitude;
    EXPECT_EQ(r.lha, c.wantLha) << c.lon << ": want LHA " << c.wantLha << " got " << r.lha;
    EXPECT_NEAR(r.longitude, c.wantLon, 1e-9) << c.lon << ": want " << c.wantLon << " got " << r.longitude;
    double back = c.gha - r.longitude - r.lha;
    EXPECT_NEAR(std::remainder(back, 360.0), 0.0, 1e-9) << "GHA - longitude = LHA";
  }
}

TEST(SightReduction, DeadReckoningPositionIsKept) {
  const nav::Reduction r = nav::ReduceSight(Method::DeadReckoning, 38.2, 12.4, 5.0, 20.0, 0.0);
  EXPECT_EQ(r.latitude, 38.2);
  EXPECT_EQ(r.longitude, 12.4);
  EXPECT_NEAR(r.lha, 352.6, 1e-7) << "want 352.6 got " << r.lha;
}

TEST(SightReduction, AltitudeAndAzimuthOfKnownTriangles) {
  // Positions whose answers follow from the geometry alone.
  struct Case { double lat, dec, lha, hc, zn; } cases[] = {
      {0, 0, 60, 30, 270},                                 // on the equator: due west
      {0, 0, 300, 30, 90},                                 // ... and due east
      {45, 26.56505117707799, 60, 39.23152048359226, 270}, // prime vertical, tan d = cos t
      {45, 0, 0, 45, 180},                                 // meridian, N < 0: south
      {40, 60, 0, 70, 0},                                  // meridian, N > 0: north
      {-33.9, -20, 0, 76.1, 0},                            // ... in south latitude
      {40, 20, 180, -30, 0},                               // lower transit: north
      {30, 30, 0, 90, 0},                                  // the zenith, N = D = 0
  };
  for (auto c : cases) {
    const nav::Reduction r = nav::ReduceSight(Method::DeadReckoning, c.lat, 0.0, c.lha, c.dec, 0.0);
    const std::string where = "L " + std::to_string(c.lat) + " d " + std::to_string(c.dec) +
                              " t " + std::to_string(c.lha);
    EXPECT_NEAR(r.azimuth, c.zn, 1e-6) << where << ": want Zn " << c.zn << " got " << r.azimuth;
    EXPECT_NEAR(r.computedAltitude, c.hc, 1e-9) << where << ": want Hc " << c.hc << " got " << r.computedAltitude;
  }
}

TEST(SightReduction, InterceptIsHcLessHoAndPositiveAway) {
  // Hc 30 on the equator at t 60; at 10 S with d 5 S, sin Hc = sin 5 sin 10 + cos 5 cos 10
  // cos 60 = 0.505664, Hc 30 22.53', so Ho 31 is 37.47' toward.
  struct Case { double lat, lon, gha, dec, ho, intercept; nav::Direction direction; } cases[] = {
      {0, 0, 60, 0, 30.0 - 5.0 / 60.0, 5.0, nav::Direction::Away},
      {0, 0, 60, 0, 30.0 + 5.0 / 60.0, -5.0, nav::Direction::Toward},
      {-10, -20, 40, -5, 31.0, -37.47, nav::Direction::Toward},
  };
  for (auto c : cases) {
    const nav::Reduction r = nav::ReduceSight(Method::DeadReckoning, c.lat, c.lon, c.gha, c.dec, c.ho);
    EXPECT_NEAR(r.intercept, c.intercept, 0.1) << "Ho " << c.ho << ": want " << c.intercept << "' got "
                                               << r.intercept << "'";
    EXPECT_EQ(r.direction, c.direction) << "Ho " << c.ho;
  }
}

TEST(SightReduction, HourCircleAnglesEastwardInWholeDegrees) {
  // Longitude 10 W: Greenwich 10; Aries 10 - 100.5 = -90.5: 269.5, a half, away from zero:
  // 270; the Sun 10 - 9.4 = 0.6: 1; the body 10 - 10.5 = -0.5: 359.5: 360.
  const nav::HourCircleAngles got = nav::ComputeHourCircleAngles(10.0, 100.5, 9.4, 10.5);
  const double want[4] = {10, 270, 1, 360};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i], want[i]) << i << ": want " << want[i] << " got " << got[i];
}

TEST(SightReduction, NothingNotFiniteAtTheEdgesOfTheSphere) {
  for (double lat : {-90.0, -89.5, 0.0, 89.5, 90.0}) {
    for (double dec : {-89.9, -23.4, 0.0, 23.4, 89.9}) {
      for (double t : {0.0, 90.0, 180.0, 270.0, 359.9999999, 360.0}) {
        for (Method method : {Method::DeadReckoning, Method::AssumedPosition}) {
          const nav::Reduction r = nav::ReduceSight(method, lat, 0.0, t, dec, 10.0);
          EXPECT_TRUE(std::isfinite(r.azimuth) && std::isfinite(r.computedAltitude) &&
                      std::isfinite(r.intercept) && std::isfinite(r.longitude))
              << lat << " " << dec << " " << t << " " << static_cast<int>(method);
          EXPECT_GE(r.azimuth, 0.0);
          EXPECT_LE(r.azimuth, 360.0);
        }
      }
    }
  }
}

// --- What the form keeps of a reduction ----------------------------------------------------

namespace {

// A program on a headless console, reducing from the DR position unless told otherwise.
struct Fixture {
  console::HeadlessConsole con;
  Program p{con};
  explicit Fixture(std::string_view method = texts::kConciseTableText) {
    p.s.form.method = MethodOfText(method);
  }
  State& s() { return p.s; }
  void Reduce(double latitude, double longitude, double gha, double declination) {
    p.s.form.drLatitude = latitude;
    p.s.form.drLongitude = longitude;
    p.s.result.almanac.gha = gha;
    p.s.result.almanac.declination = declination;
    harness::ReduceAgain(p.s);
  }
};

}  // namespace

TEST(SightReduction, InterceptSignAndHemisphereTexts) {
  Fixture f;
  f.s().result.corrections.observedAltitude = 30.0 - 5.0 / 60.0;  // Hc 30, Ho 5' lower: 5' away
  f.Reduce(0.0, 0.0, 60.0, 0.0);
  EXPECT_NEAR(f.s().result.reduction.intercept, 5.0, 1e-9);
  EXPECT_EQ(LongitudeSide(f.s().result.reduction), texts::kWestLetter);  // 0 counts as west
  EXPECT_EQ(LatitudeSide(f.s().result.reduction), texts::kNorthLetter);  // ... and as north
  EXPECT_EQ(DeclinationSide(f.s().result.almanac), texts::kNorthLetter);
  f.s().result.corrections.observedAltitude = 31.0;  // Hc 30 22.5'
  f.Reduce(-10.0, -20.0, 40.0, -5.0);
  EXPECT_LT(f.s().result.reduction.intercept, 0.0);
  EXPECT_EQ(LongitudeSide(f.s().result.reduction), texts::kEastLetter);
  EXPECT_EQ(LatitudeSide(f.s().result.reduction), texts::kSouthLetter);
  EXPECT_EQ(DeclinationSide(f.s().result.almanac), texts::kSouthLetter);
}

// --- An intercept of exactly zero is toward ------------------------------------------------

TEST(ZeroIntercept, TheCoreGivesTowardAndOneStepOfHoEitherSideDecides) {
  struct Case { Method method; double lat, lon, gha, dec; } cases[] = {
      {Method::DeadReckoning, 46.1667, 16.3333, 79.2, 38.8},
      {Method::AssumedPosition, 46.1667, 16.3333, 79.2, 38.8},
      {Method::DeadReckoning, -33.9167, -151.35, 200.4, -52.7},
      {Method::AssumedPosition, 0.3, 179.9, 10.0, -0.2},
  };
  for (auto c : cases) {
    const std::string what = std::to_string(static_cast<int>(c.method)) + " L " + std::to_string(c.lat);
    // Ho set to the Hc of this very reduction.
    const double hc = nav::ReduceSight(c.method, c.lat, c.lon, c.gha, c.dec, 0.0).computedAltitude;
    const nav::Reduction zero = nav::ReduceSight(c.method, c.lat, c.lon, c.gha, c.dec, hc);
    EXPECT_EQ(zero.intercept, 0.0) << what;
    EXPECT_EQ(zero.direction, nav::Direction::Toward) << what << ": want TOWARD at 0";
    // Ho the least step below Hc: away; above: toward.
    const double below = std::nextafter(hc, -1e9), above = std::nextafter(hc, 1e9);
    const nav::Reduction away = nav::ReduceSight(c.method, c.lat, c.lon, c.gha, c.dec, below);
    const nav::Reduction toward = nav::ReduceSight(c.method, c.lat, c.lon, c.gha, c.dec, above);
    EXPECT_GT(away.intercept, 0.0) << what;
    EXPECT_EQ(away.direction, nav::Direction::Away) << what;
    EXPECT_LT(toward.intercept, 0.0) << what;
    EXPECT_EQ(toward.direction, nav::Direction::Toward) << what;
  }
}

TEST(ZeroIntercept, TheResultScreenShowsToward) {
  // The form's default sight (A/P), reduced again with Ho set to its Hc; and with Ho the
  // least step below Hc, which is away.
  struct Case { bool exact; std::string_view want; } cases[] = {{true, texts::kTowardText}, {false, texts::kAwayText}};
  for (auto c : cases) {
    harness::Session run(harness::KeepForm() + harness::Line("go"));
    ASSERT_TRUE(run.Go()) << "the program waits at the result prompt";
    State& s = run.s();
    s.result.corrections.observedAltitude = c.exact ? s.result.reduction.computedAltitude : std::nextafter(s.result.reduction.computedAltitude, -1e9);
    harness::ReduceAgain(s);
    if (c.exact) {
      EXPECT_EQ(s.result.reduction.intercept, 0.0);
    }
    ShowResults(*run.program);
    EXPECT_EQ(s.sightRecord.directionText, c.want);
    const std::string slot = "Int      0.0' " + std::string(c.want);
    EXPECT_EQ(run.Text(21, 5, static_cast<int>(slot.size())), slot)
        << "want \"" << slot << "\" got \"" << run.Text(21, 5, 20) << "\"";
  }
}

namespace {

// The direction celnav reduce writes for Vega on 15 November 2028 at the given UT, from
// 45.3 N 7.2 E with the eye at the water, reduced from the DR position.
std::string ReducedDirection(const char* ut, double hs) {
  char row[160];
  std::snprintf(row, sizeof row, "VEGA,%s,45.3,7.2,0,%.17g\n", ut, hs);
  std::istringstream in(std::string("body,ut,lat,lon,he,hs\n") + row);
  std::ostringstream out, err;
  EXPECT_EQ(cli::RunReduceCommand({}, in, out, err), 0) << err.str() << row;
  return harness::FirstCsvRow(out.str())["direction"];
}

}  // namespace

TEST(ZeroIntercept, TheReduceCommandWritesToward) {
  // The sight of the book through the core: the Hs whose Ho is exactly Hc, found by a few
  // steps of Hs += Hc - Ho and then one double at a time; then the sight book with that Hs
  // (17 digits, read back to the same double), and with the nearest Hs below it that is away.
  struct Time { const char* stamp; double hours; } times[] = {{"2028-11-15T19:30:00", 19.5},
                                                              {"2028-11-15T19:30:01", 19.5 + 1 / 3600.0},
                                                              {"2028-11-15T19:30:02", 19.5 + 2 / 3600.0}};
  bool found = false;
  for (auto t : times) {
    nav::WatchReading watch;
    watch.watchTime = t.hours;
    watch.kind = nav::TimeKind::Universal;
    watch.longitude = -7.2;
    watch.localDay = 15;
    watch.month = 11;
    nav::Sight sight;
    sight.body = almanac::BodyNamed("VEGA");
    sight.instant = nav::TimeReduction(watch).instant;
    sight.latitude = 45.3;
    sight.longitude = -7.2;
    const auto work = [&sight](double hs) {
      sight.sextantAltitude = hs;
      return nav::WorkSight(sight);
    };
    const double hc = work(40.0).reduction.computedAltitude;
    double hs = hc;
    for (int i = 0; i < 4; ++i) hs += hc - work(hs).corrections.observedAltitude;
    for (int step = 0; step < 64 && work(hs).reduction.intercept != 0.0; ++step) {
      hs = std::nextafter(hs, work(hs).reduction.intercept > 0 ? 1e9 : -1e9);
    }
    if (work(hs).reduction.intercept != 0.0) continue;
    found = true;
    EXPECT_EQ(work(hs).reduction.direction, nav::Direction::Toward);
    double lower = std::nextafter(hs, -1e9);
    for (int step = 0; step < 64 && work(lower).reduction.intercept <= 0.0; ++step) {
      lower = std::nextafter(lower, -1e9);
    }
    ASSERT_GT(work(lower).reduction.intercept, 0.0) << "Hs " << lower;
    EXPECT_EQ(ReducedDirection(t.stamp, hs), texts::kTowardText) << "Hs " << hs << ", Hc " << hc;
    EXPECT_EQ(ReducedDirection(t.stamp, lower), texts::kAwayText) << "Hs " << lower << ", Hc " << hc;
    break;
  }
  ASSERT_TRUE(found) << "no Hs of these sights gives an Ho of exactly Hc";
}

// A sight book's work (the almanac at the instant alone) gives every figure of a row as the
// form's work does, to the bit: the same body, the same instant, the same steps.
TEST(SightWork, TheBookWorkGivesTheFormWorksFiguresToTheBit) {
  struct Case { const char* body; int year, month, day, dayOfYear; double hours; } const cases[] = {
      {"SUN LL", 2028, 6, 21, 173, 12.37},   {"MOON UL", 2028, 11, 15, 320, 19.5},
      {"VENUS", 2026, 9, 19, 262, 18.9},     {"MARS", 2035, 9, 15, 258, 3.2},
      {"JUPITER", 2027, 3, 14, 73, 20.25},   {"SATURN", 2028, 8, 25, 238, 9.23},
      {"VEGA", 2028, 12, 31, 366, 23.99},    {"POLARIS", 2041, 1, 1, 1, 0.01},
  };
  for (const Case& c : cases) {
    nav::Sight sight;
    sight.body = almanac::BodyNamed(c.body);
    sight.instant = {c.year, c.month, c.day, c.dayOfYear, c.hours};
    sight.latitude = 41.2;
    sight.longitude = 69.8;
    sight.eyeHeight = 3.0;
    sight.sextantAltitude = 35.0;
    const nav::SightWork form = nav::WorkSight(sight), book = nav::WorkBookSight(sight);
    ASSERT_EQ(form.obstacle, book.obstacle) << c.body;
    EXPECT_EQ(form.almanac.gha, book.almanac.gha) << c.body;
    EXPECT_EQ(form.almanac.declination, book.almanac.declination) << c.body;
    EXPECT_EQ(form.almanac.sha, book.almanac.sha) << c.body;
    EXPECT_EQ(form.corrections.observedAltitude, book.corrections.observedAltitude) << c.body;
    EXPECT_EQ(form.corrections.additionalCorrection, book.corrections.additionalCorrection) << c.body;
    EXPECT_EQ(form.reduction.computedAltitude, book.reduction.computedAltitude) << c.body;
    EXPECT_EQ(form.reduction.azimuth, book.reduction.azimuth) << c.body;
    EXPECT_EQ(form.reduction.intercept, book.reduction.intercept) << c.body;
    EXPECT_EQ(form.polaris.has_value(), book.polaris.has_value()) << c.body;
  }
}

// A body on the meridian bears due north or south, at every whole multiple of 180 degrees of
// hour angle, in the reduction's range and outside it: latitude 40 N, declination 10 N, the
// upper transit to the south, the lower to the north (never 360).
TEST(SightReduction, AzimuthOnTheMeridianAtEveryHalfTurn) {
  struct Case {
    double t, zn;
  };
  const Case cases[] = {{0.0, 180.0},   {-0.0, 180.0},  {360.0, 180.0}, {720.0, 180.0}, {-360.0, 180.0},
                        {180.0, 0.0},   {540.0, 0.0},   {-180.0, 0.0},  {900.0, 0.0}};
  for (const Case& c : cases) EXPECT_EQ(nav::Azimuth(40.0, 10.0, c.t), c.zn) << c.t;
  // Just off the meridian the bearing is the triangle's, within a hair of due south.
  EXPECT_NEAR(nav::Azimuth(40.0, 10.0, 1e-9), 180.0, 1e-6);
  EXPECT_NEAR(nav::Azimuth(40.0, 10.0, 359.9999999), 180.0, 1e-6);
  const nav::Reduction r = nav::ReduceSight(nav::Method::DeadReckoning, 40.0, -180.0, 0.0, 10.0, 20.0);
  EXPECT_EQ(r.lha, 180.0);
  EXPECT_EQ(r.azimuth, 0.0);
}
