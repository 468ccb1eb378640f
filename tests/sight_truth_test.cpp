// Whole sights, from the sight as the navigator took it through the almanac, the corrections
// and the reduction, against results worked independently from JPL DE405 (tools/sights/).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "almanac/body.h"
#include "nav/running_fix.h"
#include "nav/work.h"

namespace {

struct TrueSight {
  const char* name;
  const char* body;
  int dayOfMonth, month, dayOfYear;
  double universalTime, latitude, longitude;  // hours; degrees, west positive
  const char* method;
  double eyeHeight;
  int artificialHorizon;
  double sextantAltitude, indexCorrectionMinutes;
  double ho, hc, zn, intercept;  // degrees, degrees, degrees, minutes
};

// Copied from tools/sights/true_sights.txt (the output of tools/sights/true_sights.py).
constexpr TrueSight kSights[] = {
    {"sun_lower_limb_february_ap", "SUN LL", 14, 2, 45, 11.333333333333334, 50.166666666666664, 4.5, "A/P", 8.0, 0, 24.85, 0.8, 25.016755, 24.955304, 160.61107, -3.687},
    {"spica_may", "SPICA", 18, 5, 139, 22.666666666666668, -12.4, 60.25, "C", 5.0, 0, 46.245, -0.4, 46.156798, 46.199212, 93.49164, 2.545},
    {"sun_lower_limb", "SUN LL", 20, 7, 202, 14.5, 38.2, 12.4, "C", 3.5, 0, 62.973333333333336, -1.2, 63.153383, 63.065607, 235.53634, -5.267},
    {"sun_upper_limb_ap", "SUN UL", 29, 8, 242, 19.666666666666668, -22.76, 151.33833333333334, "A/P", 12.0, 0, 42.18333333333333, 2.0, 41.834470, 41.716218, 52.79034, -7.095},
    {"moon_lower_limb", "MOON LL", 16, 9, 260, 9.222222222222223, 34.833333333333336, -24.166666666666668, "C", 6.0, 0, 62.42166666666667, 0.0, 63.085427, 63.041094, 217.68630, -2.660},
    {"venus", "VENUS", 10, 10, 284, 10.0, 40.5, 70.2, "C", 4.0, 0, 27.033333333333335, -0.5, 26.936086, 26.918733, 101.98202, -1.041},
    {"vega_artificial_horizon", "VEGA", 15, 11, 320, 19.5, 45.3, -7.2, "C", 0.0, 1, 71.18333333333334, 1.5, 35.580996, 35.557957, 291.90275, -1.382},
    {"mars", "MARS", 20, 12, 355, 3.1666666666666665, -33.9, -18.4, "C", 20.0, 0, 46.718333333333334, -0.8, 46.559349, 46.684852, 38.46105, 7.530},
};

// Two sights of 2027 made backwards from a true position at 32 41.0 N 17 03.0 W, worked from
// a DR 8' south and 11' east of it; copied from the output of tools/sights/fix_2027.py.
constexpr TrueSight kSights2027[] = {
    {"sirius_2027", "SIRIUS", 14, 3, 73, 20.25, 32.55, 16.866666666666667, "C", 6.0, 0, 40.595, -0.6, 40.493719, 40.635477, 176.86490, 8.506},
    {"jupiter_2027", "JUPITER", 14, 3, 73, 20.25, 32.55, 16.866666666666667, "C", 6.0, 0, 48.73833333333334, -0.6, 48.642222, 48.822420, 102.84579, 10.812},
};
constexpr double kTrueLatitude2027 = 32.0 + 41.0 / 60.0, kTrueLongitude2027 = 17.0 + 3.0 / 60.0;

// Tolerance of every check, minutes of arc (Zn included).
constexpr double kToleranceMinutes = 0.1;

// The sight of a table row, its time already universal.
nav::Sight SightOf(const TrueSight& t, int year = 2028) {
  nav::Sight s;
  s.body = almanac::BodyNamed(t.body);
  s.instant = {year, t.month, t.dayOfMonth, t.dayOfYear, t.universalTime};
  s.method = std::string(t.method) == "A/P" ? nav::Method::AssumedPosition : nav::Method::DeadReckoning;
  s.latitude = t.latitude;
  s.longitude = t.longitude;
  s.eyeHeight = t.eyeHeight;
  s.artificialHorizon = t.artificialHorizon;
  s.sextantAltitude = t.sextantAltitude;
  s.indexCorrection = t.indexCorrectionMinutes / 60.0;
  return s;
}

double WrapDegrees(double a) { return std::remainder(a, 360.0); }

}  // namespace

TEST(SightTruth, EightSightsOfTheAlmanacYearAgreeWithDe405) {
  double worst[4] = {0, 0, 0, 0};
  for (const TrueSight& t : kSights) {
    const nav::SightWork w = nav::WorkSight(SightOf(t));
    ASSERT_EQ(w.obstacle, nav::Obstacle::None) << t.name;
    const nav::Reduction& r = w.reduction;
    const double ho = w.corrections.observedAltitude;
    const double diff[4] = {(ho - t.ho) * 60.0, (r.computedAltitude - t.hc) * 60.0,
                            WrapDegrees(r.azimuth - t.zn) * 60.0, r.intercept - t.intercept};
    const char* what[4] = {"Ho", "Hc", "Zn", "intercept"};
    const double want[4] = {t.ho, t.hc, t.zn, t.intercept};
    const double got[4] = {ho, r.computedAltitude, r.azimuth, r.intercept};
    for (int i = 0; i < 4; ++i) {
      EXPECT_LE(std::fabs(diff[i]), kToleranceMinutes)
          << t.name << " " << what[i] << ": want " << want[i] << " got " << got[i] << " ("
          << diff[i] << "')";
      worst[i] = std::fmax(worst[i], std::fabs(diff[i]));
    }
  }
  std::printf("largest differences: Ho %.3f' Hc %.3f' Zn %.3f' intercept %.3f'\n", worst[0],
              worst[1], worst[2], worst[3]);
}

TEST(SightTruth, TwoSightsOf2027AgreeWithDe405AndFixTheTruePosition) {
  nav::LineOfPosition lines[2];
  for (int i = 0; i < 2; ++i) {
    const TrueSight& t = kSights2027[i];
    const nav::SightWork w = nav::WorkSight(SightOf(t, 2027));
    ASSERT_EQ(w.obstacle, nav::Obstacle::None) << t.name;
    EXPECT_NEAR((w.corrections.observedAltitude - t.ho) * 60.0, 0.0, kToleranceMinutes) << t.name;
    EXPECT_NEAR((w.reduction.computedAltitude - t.hc) * 60.0, 0.0, kToleranceMinutes) << t.name;
    EXPECT_NEAR(WrapDegrees(w.reduction.azimuth - t.zn) * 60.0, 0.0, kToleranceMinutes) << t.name;
    EXPECT_NEAR(w.reduction.intercept, t.intercept, kToleranceMinutes) << t.name;
    lines[i] = {t.latitude, t.longitude, w.almanac.gha, w.almanac.declination,
                w.reduction.azimuth, w.corrections.observedAltitude};
  }
  // Both sights at one time from one DR: no run. The readings are rounded to 0.1', so the
  // circles cross within a few tenths of the truth.
  const std::optional<nav::Fix> fix = nav::SolveFix(lines[0], lines[1]);
  ASSERT_TRUE(fix.has_value());
  EXPECT_NEAR((fix->latitude - kTrueLatitude2027) * 60.0, 0.0, 0.2);
  EXPECT_NEAR((fix->longitude - kTrueLongitude2027) * 60.0 * std::cos(kTrueLatitude2027 * M_PI / 180.0),
              0.0, 0.2);
}
