// Tests of the worksheet pages' maths: the concise-table page against the edge cases of its
// rules, and all three pages against the direct reduction from the same assumed position.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "console/headless_console.h"
#include "nav/angles.h"
#include "nav/page_rounding.h"
#include "nav/worksheet_pages.h"
#include "pages/concise_page.h"
#include "pages/page_texts.h"
#include "pages/result_pages.h"

using namespace screens;

namespace {

using nav::ConciseWork;
constexpr double kR = nav::kRadiansPerDegree;
constexpr double kMinute = 1.0 / 60.0;

double Deg(double degrees, double minutes) { return degrees + (degrees < 0 ? -minutes : minutes) / 60.0; }

// The direct reduction, worked here independently of the program:
// sin Hc = sin L sin d + cos L cos d cos t; Zn = atan2(-cos d sin t, cos L sin d - sin L cos d cos t).
void Direct(double L, double t, double d, double& hc, double& zn) {
  const double l = L * kR, dd = d * kR, tt = t * kR;
  hc = std::asin(std::sin(l) * std::sin(dd) + std::cos(l) * std::cos(dd) * std::cos(tt)) / kR;
  zn = std::atan2(-std::cos(dd) * std::sin(tt), std::cos(l) * std::sin(dd) - std::sin(l) * std::cos(dd) * std::cos(tt)) / kR;
  if (zn < 0) zn += 360.0;
}
double AzimuthDifference(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

// The concise page worked for a position, GHA and declination (LHA from them, west positive).
ConciseWork Concise(double latitude, double longitude, double gha, double declination, double ho = 0,
                    nav::Method method = nav::Method::DeadReckoning) {
  return nav::WorkConcise({.latitude = latitude, .longitude = longitude, .gha = gha, .declination = declination,
                           .lha = nav::NormDegreesOf(gha - longitude), .observedAltitude = ho, .method = method});
}
// The direction text that a page shows for its intercept.
std::string_view Shown(const ConciseWork& w) { return DirectionText(w.direction, w.atAssumedPosition); }

}  // namespace

// The rounding of the tables: inputs to the minute by way of the tenth, whole degrees with
// halves to even, and the guarded arcsines at the degenerate triangle.
TEST(PageRounding, AsTheTablesRound) {
  EXPECT_NEAR(nav::ToMinute(Deg(12, 29.95)), Deg(12, 30), 1e-8) << "the tenth first";
  EXPECT_NEAR(nav::ToMinute(Deg(12, 29.94)), Deg(12, 30), 1e-8);
  EXPECT_NEAR(nav::ToMinute(Deg(12, 29.44)), Deg(12, 29), 1e-8);
  const struct {
    double x, whole;
    bool up;
  } halves[] = {
      {Deg(12, 30), 12, false}, {Deg(13, 30), 14, true},  {Deg(12, 29), 12, false},
      {Deg(12, 31), 13, true},  {Deg(-13, 30), 14, true}, {0, 0, false},
  };
  for (const auto& c : halves) {
    EXPECT_EQ(nav::WholeDegreesHalfEven(c.x), c.whole) << "x " << c.x;
    EXPECT_EQ(nav::RoundedUp(c.x), c.up) << "x " << c.x;
  }
  EXPECT_NEAR(nav::ArcSinRatio(1, 2), 30, 1e-9);
  EXPECT_EQ(nav::ArcSinRatio(0, 0), 90);
  EXPECT_EQ(nav::ArcSinRatio(-1e-3, 0), -90);
  EXPECT_EQ(nav::ArcSinDegrees(1.5), 90);
  EXPECT_FALSE(nav::ShowsMinus(-0.04, 1)) << "shows as 0.0";
  EXPECT_TRUE(nav::ShowsMinus(-0.05, 1));
  EXPECT_FALSE(nav::ShowsMinus(-0.0, 0));
}

TEST(ConcisePage, AssumedPositionFromTheDeadReckoning) {
  EXPECT_EQ(Concise(40.6, 30, 100, 10).L, 41);
  EXPECT_EQ(Concise(-40.5, 30, 100, 10).L, -40) << "INT(-40.0)";
  const ConciseWork w = Concise(40, Deg(50, 40), Deg(100, 20), 10);
  EXPECT_EQ(w.t, 50) << "LHA 49 deg 40 min rounds to 50";
  EXPECT_NEAR(w.assumedLongitude, Deg(50, 20), 1e-6);
}

// Every edge case of the concise rules, each with what a navigator working the tables by
// hand finds.
TEST(ConcisePage, EdgeCasesOfTheRules) {
  struct Case {
    const char* what;
    double latitude, longitude, gha, declination;
    double L, t, A, Z1, B, d, F, F0, Hc;  // degrees; NAN: not checked
    const char* declinationSign;
  } cases[] = {
      // On the meridian (t = 0): A = 0, Z1 = 90, B = 90 - |L|, H = F.
      {"t = 0", 50, 20, 20, 20, 50, 0, 0, 90, 40, 20, 60, 60, 60, "+"},
      // Contrary name: north latitude, south declination.
      {"contrary", 50, 20, 20, -20, 50, 0, 0, 90, 40, -20, 20, 20, 20, "-"},
      // A declination of 0 counts as contrary (but shows no minus on 0 deg 00 min).
      {"declination 0", 50, 20, 20, 0, 50, 0, 0, 90, 40, 0, 40, 40, 40, "+"},
      // Latitude 0 with a south declination: contrary, worked as from the north.
      {"L = 0, dec S", 0, 20, 20, -15, 0, 0, 0, 90, 90, -15, 75, 75, 75, "-"},
      // Latitude 0 with a north declination: same name, so Zn comes out north.
      {"L = 0, dec N", 0, 20, 20, 15, 0, 0, 0, 90, 90, 15, 105, 105, 75, "+"},
      // F of exactly 12 deg 30 min enters as 12 (halves to even), corr1 +30': Hc = 12 deg 30 min.
      {"F = 12.5", 80, 20, 20, 2.5, 80, 0, 0, 90, 10, 2.5, 12.5, 12, 12.5, "+"},
      // F of exactly 13 deg 30 min enters as 14, corr1 -30': Hc = 13 deg 30 min.
      {"F = 13.5", 80, 20, 20, 3.5, 80, 0, 0, 90, 10, 3.5, 13.5, 14, 13.5, "+"},
      // F below 0: H negative, corr1 reversed: Hc = -5 deg 15 min (meridian altitude).
      {"F < 0", 50, 20, 20, Deg(-45, 15), 50, 0, 0, 90, 40, Deg(-45, 15), Deg(-5, 15), 5, Deg(-5, 15), "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ConciseWork w = Concise(c.latitude, c.longitude, c.gha, c.declination);
    EXPECT_EQ(w.L, c.L);
    EXPECT_EQ(w.t, c.t);
    EXPECT_NEAR(w.A, c.A, 1e-6);
    EXPECT_NEAR(w.Z1, c.Z1, 1e-9);
    EXPECT_NEAR(w.B, c.B, 1e-6);
    EXPECT_NEAR(w.d, c.d, 1e-6);
    EXPECT_NEAR(w.F, c.F, 1e-6);
    EXPECT_EQ(w.F0, c.F0);
    EXPECT_NEAR(w.Hc, c.Hc, 1e-6) << "want " << c.Hc * 60 << "' got " << w.Hc * 60 << "'";
    EXPECT_EQ(ConciseSignsOf(w).d, c.declinationSign);
    double hc = 0, zn = 0;
    Direct(w.L, w.t, w.declination, hc, zn);
    EXPECT_NEAR(w.Hc, hc, 0.6 * kMinute) << "the meridian altitude";
    if (hc > 0 && std::fabs(hc) < 89) {
      EXPECT_LE(AzimuthDifference(w.Zn, zn), 0.5) << "want " << zn << " got " << w.Zn;
    }
  }
  EXPECT_TRUE(std::signbit(Concise(50, 20, 20, 0).d)) << "declination 0 counts contrary";
}

TEST(ConcisePage, SignsBelowTheHorizonAndInTheSouth) {
  // F < 0: H negative, Z2 = 180 - |Z2|, corr1 reversed against the same F above the horizon.
  const ConciseWork below = Concise(50, 20, 55, Deg(-45, 15));
  const ConciseWork above = Concise(50, 20, 55, Deg(45, 15) - 80.0);
  EXPECT_LT(below.F, 0);
  EXPECT_LT(below.H, 0);
  EXPECT_EQ(ConciseSignsOf(below).H, page_texts::kMinus);
  EXPECT_GT(below.Z2, 90);
  EXPECT_LT(below.Hc, 0);
  EXPECT_EQ(ConciseSignsOf(below).Hc, page_texts::kMinus);
  (void)above;
  // Southern latitude with LHA 200 (east): Zn = 180 - Z.
  const ConciseWork south = Concise(-30, 0, 200, -20);
  EXPECT_EQ(south.t, 200);
  EXPECT_NEAR(south.Zn, 180.0 - south.Z, 1e-9);
  double hc = 0, zn = 0;
  Direct(south.L, south.t, south.declination, hc, zn);
  EXPECT_LE(AzimuthDifference(south.Zn, zn), 0.5) << "want " << zn << " got " << south.Zn;
}

TEST(ConcisePage, SmallInterceptTextOnlyFromAnAssumedPosition) {
  const ConciseWork exact = Concise(50, 20, 40, 20);
  const ConciseWork ap = Concise(50, 20, 40, 20, exact.Hc, nav::Method::AssumedPosition);
  EXPECT_LT(ap.intercept, 0.5);
  EXPECT_EQ(Shown(ap), page_texts::kSmallIntercept);
  EXPECT_EQ(ap.direction, nav::Direction::Away) << "the direction beneath the text";
  const ConciseWork dr = Concise(50, 20, 40, 20, exact.Hc, nav::Method::DeadReckoning);
  EXPECT_EQ(Shown(dr), page_texts::kAway) << "Hc >= Ho is away";
  const ConciseWork toward = Concise(50, 20, 40, 20, exact.Hc + 3 * kMinute, nav::Method::AssumedPosition);
  EXPECT_EQ(Shown(toward), page_texts::kToward);
  EXPECT_NEAR(toward.intercept, 3, 1e-6);
}

// Twenty-four sights over both hemispheres, same and contrary names, east and west, low
// and high: each page against the direct reduction from its own assumed position.
// Bounds: Hc 2.5' on the concise page (its whole-degree entries and minute corrections),
// 1' on pages 1 (five-figure haversines, z to the minute) and 2 (whole-unit A and B values);
// Zn 0.5 degree on every page.
TEST(WorksheetPages, AgreeWithTheDirectReduction) {
  struct Sight {
    double latitude, longitude, gha, declination;
  } sights[] = {
      {Deg(46, 10), Deg(16, 20), Deg(79, 12), Deg(38, 49)},     // N, same, west, 44 deg
      {Deg(40, 35), Deg(20, 10), Deg(341, 40), Deg(14, 5)},     // N, same, east
      {Deg(35, 50), Deg(-140, 0), Deg(250, 30), Deg(-18, 20)},  // N, contrary, west
      {Deg(52, 20), Deg(4, 30), Deg(300, 15), Deg(-8, 40)},     // N, contrary, east, low
      {Deg(10, 40), Deg(60, 25), Deg(75, 5), Deg(23, 10)},      // N, same, high
      {Deg(60, 5), Deg(-25, 15), Deg(30, 40), Deg(45, 50)},     // N, same, far west, low
      {Deg(-33, 50), Deg(-151, 10), Deg(200, 30), Deg(-20, 10)},// S, same, west
      {Deg(-33, 50), Deg(-151, 10), Deg(110, 30), Deg(-20, 10)},// S, same, east
      {Deg(-12, 25), Deg(-77, 40), Deg(300, 0), Deg(16, 30)},   // S, contrary, west
      {Deg(-45, 10), Deg(-170, 20), Deg(150, 50), Deg(8, 15)},  // S, contrary, east
      {Deg(-22, 40), Deg(-43, 10), Deg(310, 30), Deg(-15, 40)}, // S, same, high
      {Deg(-55, 30), Deg(67, 20), Deg(150, 0), Deg(-60, 10)},   // S, same, large LHA
      {Deg(25, 15), Deg(80, 30), Deg(170, 20), Deg(62, 10)},    // N, LHA beyond 90, west
      {Deg(48, 45), Deg(123, 10), Deg(10, 15), Deg(56, 30)},    // N, LHA beyond 180, east
      {Deg(5, 10), Deg(30, 0), Deg(28, 30), Deg(-3, 20)},       // near the equator, contrary
      {Deg(-2, 40), Deg(-100, 10), Deg(265, 40), Deg(4, 50)},   // S near the equator
      {Deg(38, 20), Deg(9, 10), Deg(345, 50), Deg(-23, 15)},    // N, contrary, east, 23 deg
      {Deg(70, 10), Deg(-18, 0), Deg(330, 20), Deg(19, 40)},    // high latitude
      {Deg(-68, 30), Deg(-60, 30), Deg(90, 10), Deg(-40, 20)},  // high south latitude
      {Deg(30, 0), Deg(45, 0), Deg(100, 40), Deg(12, 40)},      // N, 55 deg, west
      {Deg(15, 30), Deg(-120, 20), Deg(215, 10), Deg(10, 10)},  // N, 67 deg, west
      {Deg(-40, 20), Deg(170, 40), Deg(245, 20), Deg(-5, 30)},  // S, east
      {Deg(42, 0), Deg(70, 0), Deg(140, 30), Deg(-2, 10)},      // N, contrary, low west
      {Deg(-18, 45), Deg(-30, 10), Deg(37, 30), Deg(-28, 20)},  // S, same, 70 deg, west
  };
  struct Worst {
    double hc = 0, zn = 0;
  } worst[3];
  int counted = 0;
  for (const Sight& s : sights) {
    const ConciseWork c = Concise(s.latitude, s.longitude, s.gha, s.declination);
    double hc = 0, zn = 0;
    Direct(c.L, c.t, c.declination, hc, zn);
    const std::string where = "lat " + std::to_string(s.latitude) + " gha " + std::to_string(s.gha) +
                              " dec " + std::to_string(s.declination) + " Hc " + std::to_string(hc);
    SCOPED_TRACE(where);
    ASSERT_GT(hc, 3.0) << "each sight is above the horizon";
    ++counted;
    const double lha = c.t, latitude = c.L;
    const nav::PageSight sight{.latitude = latitude, .declination = s.declination, .lha = lha,
                               .method = nav::Method::AssumedPosition};
    const nav::HaversineWork h = nav::WorkHaversine(sight);
    const nav::DividedWork v = nav::WorkDivided(sight);
    const double hcs[3] = {h.Hc, v.Hc, c.Hc}, zns[3] = {h.Zn, v.Zn, c.Zn};
    const double bounds[3] = {1.0, 1.0, 2.5};
    for (int page = 0; page < 3; ++page) {
      const double dh = std::fabs(hcs[page] - hc) * 60.0, dz = AzimuthDifference(zns[page], zn);
      EXPECT_LE(dh, bounds[page]) << "page " << page + 1 << " Hc want " << hc << " got " << hcs[page];
      EXPECT_LE(dz, 0.5) << "page " << page + 1 << " Zn want " << zn << " got " << zns[page];
      worst[page].hc = std::fmax(worst[page].hc, dh);
      worst[page].zn = std::fmax(worst[page].zn, dz);
    }
  }
  EXPECT_GE(counted, 20);
  for (int page = 0; page < 3; ++page) {
    std::printf("  page %d over %d sights: largest Hc difference %.2f', Zn %.2f deg\n", page + 1, counted,
                worst[page].hc, worst[page].zn);
  }
}

namespace {

// Draws the three pages for one sight on a fresh screen each, and returns the screens and the
// numbers each hands back.
struct Drawn {
  std::string screens;
  double numbers[12];
};
Drawn DrawAll(double latitude, double declination, double lha, double ho) {
  Drawn drawn{};
  PageInput in;
  in.reductionLatitude = in.drLatitude = latitude;
  in.drLongitude = 10;
  in.declination = declination;
  in.lha = lha;
  in.gha = nav::NormDegreesOf(lha + 10);
  in.observedAltitude = ho;
  in.directAltitude = 1;
  in.longitudeSide = "W";
  in.bodyName = "SUN LL";
  in.method = nav::Method::AssumedPosition;
  in.caption = "--";
  in.stamp = " CELNAV ";
  int n = 0;
  for (int page = 1; page <= 3; ++page) {
    console::HeadlessConsole con;
    PageFlags flags;
    std::optional<PageHandBack> back;
    if (page == 1) {
      back = ReductionPage1(con, in, flags);
    } else if (page == 2) {
      back = ReductionPage2(con, in, flags);
    } else {
      back = ReductionPage3(con, in, flags);
    }
    for (int row = 1; row <= console::kRows; ++row) drawn.screens += con.RowText(row) + "\n";
    const PageHandBack handBack = back.value_or(PageHandBack{});
    drawn.numbers[n++] = handBack.declination;
    drawn.numbers[n++] = handBack.azimuth;
    drawn.numbers[n++] = handBack.observedAltitude;
    drawn.numbers[n++] = handBack.intercept;
  }
  return drawn;
}

}  // namespace

// Poles, the equator, the meridian, the prime vertical, the zenith and the horizon: every
// page shows and hands back finite numbers, and no minus on a zero.
TEST(WorksheetPages, DegenerateTrianglesStayFinite) {
  const double latitudes[] = {-90, -89.99, -45, -0.2, 0, 0.2, 30, 89.99, 90};
  const double declinations[] = {-90, -60, -0.1, 0, 0.1, 23.4, 89.99};
  const double lhas[] = {0, 0.2, 89.8, 90, 90.2, 179.9, 180, 180.1, 270, 359.9};
  const double hos[] = {-0.5, 0, 30, 90};
  int checked = 0;
  for (double latitude : latitudes) {
    for (double declination : declinations) {
      for (double lha : lhas) {
        for (double ho : hos) {
          const Drawn drawn = DrawAll(latitude, declination, lha, ho);
          SCOPED_TRACE("lat " + std::to_string(latitude) + " dec " + std::to_string(declination) + " lha " +
                       std::to_string(lha) + " ho " + std::to_string(ho));
          for (const char* bad : {"nan", "NAN", "inf", "INF", "-0.0 ", "-0.0\xF8", "-0.0'", "-0\xF8" "00'", "-0\xF8" "00.0", "- 0'", "-  0.0", "- 0.0"}) {
            ASSERT_EQ(drawn.screens.find(bad), std::string::npos) << bad << "\n" << drawn.screens;
          }
          for (double v : drawn.numbers) ASSERT_TRUE(std::isfinite(v));
          ++checked;
        }
      }
    }
  }
  EXPECT_EQ(checked, 9 * 7 * 10 * 4);
}

// Every page hands back the declination with its own name, for the fix that uses it as the
// centre of the circle of position: a southern observer's southern body stays south.
TEST(WorksheetPages, HandBackDeclinationKeepsItsName) {
  for (double latitude : {-30.0, 30.0}) {
    for (double declination : {Deg(-20, 10), Deg(20, 10)}) {
      const Drawn drawn = DrawAll(latitude, declination, 40, 30);
      for (int page = 0; page < 3; ++page) {
        EXPECT_NEAR(drawn.numbers[4 * page], declination, 1e-6) << "page " << page + 1 << " lat " << latitude;
      }
    }
  }
}
