#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "console/headless_console.h"
#include "main/texts.h"
#include "sight/sight_reduction.h"

namespace {

// A program on a headless console, reducing from the DR position unless told otherwise.
struct Fixture {
  console::HeadlessConsole con;
  Program p{con};
  explicit Fixture(std::string_view method = texts::kConciseTableText) {
    p.s.methodText = std::string(method);
  }
  State& s() { return p.s; }
  void Reduce(double latitude, double longitude, double gha, double declination) {
    p.s.drLatitude = latitude;
    p.s.drLongitude = longitude;
    p.s.gha = gha;
    p.s.declination = declination;
    ReduceSight(p);
  }
};

}  // namespace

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
    Fixture f(texts::kAssumedPositionText);
    f.Reduce(c.lat, c.lon, c.gha, 10.0);
    EXPECT_EQ(f.s().reductionLatitude, c.wantLat) << c.lat;
    EXPECT_EQ(f.s().lha, c.wantLha) << c.lon;
    EXPECT_NEAR(f.s().reductionLongitude, c.wantLon, 1e-9) << c.lon;
    double back = c.gha - f.s().reductionLongitude - f.s().lha;
    EXPECT_NEAR(std::remainder(back, 360.0), 0.0, 1e-9) << "GHA - longitude = LHA";
  }
}

TEST(SightReduction, DeadReckoningPositionIsKept) {
  Fixture f;
  f.Reduce(38.2, 12.4, 5.0, 20.0);
  EXPECT_EQ(f.s().reductionLatitude, 38.2);
  EXPECT_EQ(f.s().reductionLongitude, 12.4);
  EXPECT_NEAR(f.s().lha, 352.6, 1e-7);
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
    Fixture f;
    f.Reduce(c.lat, 0.0, c.lha, c.dec);
    const std::string where = "L " + std::to_string(c.lat) + " d " + std::to_string(c.dec) +
                              " t " + std::to_string(c.lha);
    EXPECT_NEAR(f.s().azimuthShown, c.zn, 1e-6) << where;
    EXPECT_EQ(f.s().azimuth, f.s().azimuthShown) << where;
    EXPECT_NEAR(f.s().computedAltitude, c.hc, 1e-9) << where;
  }
}

TEST(SightReduction, InterceptSignAndHemisphereTexts) {
  Fixture f;
  f.s().observedAltitude = 30.0 - 5.0 / 60.0;  // Hc 30, Ho 5' lower: 5' away
  f.Reduce(0.0, 0.0, 60.0, 0.0);
  EXPECT_NEAR(f.s().intercept, 5.0, 1e-9);
  EXPECT_EQ(f.s().longitudeSide, texts::kWestLetter);  // 0 counts as west
  EXPECT_EQ(f.s().latitudeSide, texts::kNorthLetter);  // ... and as north
  EXPECT_EQ(f.s().declinationSide, texts::kNorthLetter);
  f.s().observedAltitude = 31.0;  // Hc 30 22.3'
  f.Reduce(-10.0, -20.0, 40.0, -5.0);
  EXPECT_LT(f.s().intercept, 0.0);
  EXPECT_EQ(f.s().longitudeSide, texts::kEastLetter);
  EXPECT_EQ(f.s().latitudeSide, texts::kSouthLetter);
  EXPECT_EQ(f.s().declinationSide, texts::kSouthLetter);
}

TEST(SightReduction, QuietModeStopsAfterTheAzimuth) {
  Fixture f;
  f.s().azimuthShown = 123;
  f.s().computedAltitude = 45;
  f.s().intercept = 7;
  f.s().quietReduction = 1;
  f.Reduce(0.0, 0.0, 60.0, 0.0);
  EXPECT_NEAR(f.s().azimuth, 270, 1e-9);
  EXPECT_EQ(f.s().azimuthShown, 123);
  EXPECT_EQ(f.s().computedAltitude, 45);
  EXPECT_EQ(f.s().intercept, 7);
}

TEST(SightReduction, HourCircleAnglesEastwardInWholeDegrees) {
  Fixture f;
  f.s().drLongitude = 10.0;
  f.s().ghaAries = 100.5;  // 10 - 100.5 = -90.5: 269.5, a half, away from zero: 270
  f.s().ghaSunLow = 9.4;   // 0.6: 1
  f.s().gha = 10.5;        // -0.5: 359.5: 360
  ComputeHourCircleAngles(f.p);
  const double want[4] = {10, 270, 1, 360};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f.s().hourCircleAngles[i], want[i]) << i;
}

TEST(SightReduction, NothingNotFiniteAtTheEdgesOfTheSphere) {
  for (double lat : {-90.0, -89.5, 0.0, 89.5, 90.0}) {
    for (double dec : {-89.9, -23.4, 0.0, 23.4, 89.9}) {
      for (double t : {0.0, 90.0, 180.0, 270.0, 359.9999999, 360.0}) {
        for (auto method : {texts::kConciseTableText, texts::kAssumedPositionText}) {
          Fixture f(method);
          f.s().observedAltitude = 10;
          f.Reduce(lat, 0.0, t, dec);
          EXPECT_TRUE(std::isfinite(f.s().azimuthShown) && std::isfinite(f.s().computedAltitude) &&
                      std::isfinite(f.s().intercept) && std::isfinite(f.s().reductionLongitude))
              << lat << " " << dec << " " << t << " " << method;
          EXPECT_GE(f.s().azimuthShown, 0.0);
          EXPECT_LE(f.s().azimuthShown, 360.0);
        }
      }
    }
  }
}
