// The quick test of the bodies' places before the full work: the identification of a sight
// must be that of working every body in full, to the last bit, over sights of every kind:
// real sights of the Moon, the planets and the stars with the bearing near or far, sights
// that no body fits (the nearest three), bodies near the zenith, tolerances from a tenth of a
// degree to the whole sky, the ends of months and years, and the sights no body can be
// worked for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "almanac/calendar.h"
#include "almanac/ephemeris.h"
#include "nav/angles.h"
#include "nav/identify.h"
#include "nav/work.h"

namespace {

// Every body worked in full and ranked: the definition the quick test must not change.
nav::Identification WorkEveryBody(const nav::Sight& sight, double bearing, double altitudeTolerance,
                                  double azimuthTolerance, double drError) {
  nav::Identification result;
  std::vector<nav::IdentifyCandidate> tried;
  nav::Sight as = sight;
  as.method = nav::Method::DeadReckoning;
  for (const almanac::Body& body : almanac::kCatalogue) {
    if (body.IsSun() || body.kind == almanac::BodyKind::Aries) continue;
    as.body = body;
    const nav::SightWork w = nav::WorkSight(as);
    if (w.obstacle != nav::Obstacle::None) {
      result.obstacle = w.obstacle;
      return result;
    }
    nav::IdentifyCandidate c;
    c.body = body;
    c.hc = w.reduction.computedAltitude;
    c.zn = w.reduction.azimuth;
    const double dAltitude = w.corrections.observedAltitude - c.hc;
    c.dAltitude = dAltitude * 60.0;
    c.dAzimuth = nav::NormSignedDegreesOf(c.zn - bearing);
    c.distance = std::hypot(c.dAltitude / drError, c.dAzimuth / azimuthTolerance);
    c.within = std::fabs(dAltitude) <= altitudeTolerance && std::fabs(c.dAzimuth) <= azimuthTolerance;
    tried.push_back(c);
  }
  std::stable_sort(tried.begin(), tried.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
  for (const nav::IdentifyCandidate& c : tried) {
    if (c.within) result.candidates.push_back(c);
  }
  result.anyWithin = !result.candidates.empty();
  if (!result.anyWithin) result.candidates.assign(tried.begin(), tried.begin() + nav::kIdentifyNearest);
  return result;
}

// The almanac instant of a Greenwich day of a year and its UT, in the month of that day or,
// with dayBefore, in the next month (the Greenwich day before its first local day).
almanac::Instant InstantOf(int year, int dayOfYear, double ut, bool dayBefore) {
  int y = 0, month = 0, day = 0;
  almanac::CivilFromDays(almanac::DaysFromCivil(year, 1, 1) + dayOfYear - 1, y, month, day);
  if (dayBefore && day == almanac::MonthDays(y, month) && month < 12) return {year, month + 1, 0, dayOfYear, ut};
  return {year, month, day, dayOfYear, ut};
}

struct Case {
  nav::Sight sight;
  double bearing, altitudeTolerance, azimuthTolerance, drError;
};

// Sights made from a body's own Hc and Zn (off by up to a few degrees, as a wrong limb or a
// misread degree), or from nothing at all.
std::vector<Case> MakeCases(int count) {
  std::mt19937 random(2028);
  const auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
  const double tolerances[] = {0.1, 1.0, 3.0, 5.0, 30.0, 90.0, 180.0};
  std::vector<Case> cases;
  for (int i = 0; i < count; ++i) {
    Case c{};
    nav::Sight& s = c.sight;
    const int year = 2001 + static_cast<int>(random() % 50);
    const int dayOfYear = 1 + static_cast<int>(random() % static_cast<unsigned>(almanac::YearDays(year)));
    s.instant = InstantOf(year, dayOfYear, uniform(0.0, 23.9999), random() % 8 == 0);
    s.latitude = uniform(-70.0, 70.0);
    s.longitude = uniform(-180.0, 180.0);
    s.eyeHeight = random() % 4 == 0 ? 0.0 : uniform(1.0, 40.0);
    s.artificialHorizon = random() % 10 == 0;
    s.indexCorrection = uniform(-0.1, 0.1);
    c.altitudeTolerance = tolerances[random() % 7];
    c.azimuthTolerance = tolerances[random() % 7];
    c.drError = random() % 3 == 0 ? uniform(1.0, 600.0) : nav::kIdentifyDrError;
    // One sight in three of the Moon, the others of any body; one in six of nothing.
    const std::size_t pick = random() % 3 == 0 ? 2 + random() % 2 : 2 + random() % 64;
    nav::Sight of = s;
    of.body = almanac::kCatalogue[pick];
    of.sextantAltitude = 45.0;
    const nav::SightWork w = nav::WorkSight(of);
    const double hc = w.reduction.computedAltitude;
    if (random() % 6 == 0 || hc < 2.0) {
      s.sextantAltitude = uniform(-2.0, 92.0);
      c.bearing = uniform(0.0, 360.0);
    } else {
      // A body near the zenith now and then: the DR moved under it.
      if (random() % 20 == 0) s.latitude = w.almanac.declination + uniform(-1.0, 1.0);
      const double off = uniform(-4.0, 4.0) * (random() % 2 == 0 ? 0.1 : 1.0);
      s.sextantAltitude = (hc + off) * (s.artificialHorizon ? 2.0 : 1.0);
      c.bearing = nav::NormDegreesOf(w.reduction.azimuth + uniform(-10.0, 10.0));
    }
    cases.push_back(c);
  }
  return cases;
}

void ExpectSame(const nav::Identification& want, const nav::Identification& got, int i) {
  ASSERT_EQ(want.obstacle, got.obstacle) << "case " << i;
  ASSERT_EQ(want.anyWithin, got.anyWithin) << "case " << i;
  ASSERT_EQ(want.candidates.size(), got.candidates.size()) << "case " << i;
  for (std::size_t k = 0; k < want.candidates.size(); ++k) {
    const nav::IdentifyCandidate &a = want.candidates[k], &b = got.candidates[k];
    ASSERT_EQ(a.body.name, b.body.name) << "case " << i << " rank " << k + 1;
    EXPECT_EQ(a.hc, b.hc);
    EXPECT_EQ(a.zn, b.zn);
    EXPECT_EQ(a.dAltitude, b.dAltitude);
    EXPECT_EQ(a.dAzimuth, b.dAzimuth);
    EXPECT_EQ(a.distance, b.distance);
    EXPECT_EQ(a.within, b.within);
  }
}

TEST(IdentifyQuick, EverySightGivesWhatWorkingEveryBodyGives) {
  const std::vector<Case> cases = MakeCases(4000);
  nav::SightIdentifier identifier;  // one store of places over the whole book, as the command keeps it
  int none = 0, moon = 0;
  for (int i = 0; i < static_cast<int>(cases.size()); ++i) {
    const Case& c = cases[static_cast<std::size_t>(i)];
    const nav::Identification want =
        WorkEveryBody(c.sight, c.bearing, c.altitudeTolerance, c.azimuthTolerance, c.drError);
    const nav::Identification got =
        identifier.Identify(c.sight, c.bearing, c.altitudeTolerance, c.azimuthTolerance, c.drError);
    ExpectSame(want, got, i);
    none += !want.anyWithin;
    moon += !want.candidates.empty() && want.candidates.front().body.IsMoon();
  }
  // The book holds both kinds of answer, and the Moon named first.
  EXPECT_GT(none, 400);
  EXPECT_GT(moon, 200);
}

TEST(IdentifyQuick, SightsNoBodyCanBeWorkedForStopAlike) {
  const struct {
    const char* what;
    int year;
    nav::DistanceUnit unit;
    double distance;
    nav::Obstacle want;
  } rows[] = {
      {"a year the tables do not carry", 2060, nav::DistanceUnit::Off, 0, nav::Obstacle::OutsideAlmanac},
      {"a shore line beyond the horizon", 2028, nav::DistanceUnit::Miles, 30, nav::Obstacle::BeyondHorizon},
      {"a shore line short of it", 2028, nav::DistanceUnit::Miles, 1, nav::Obstacle::None},
  };
  for (const auto& r : rows) {
    nav::Sight s;
    s.instant = InstantOf(r.year, 150, 12.0, false);
    s.latitude = 40;
    s.longitude = 20;
    s.eyeHeight = 4;
    s.distanceUnit = r.unit;
    s.distance = r.distance;
    s.sextantAltitude = 30;
    const nav::Identification want = WorkEveryBody(s, 90, 3, 5, 30);
    EXPECT_EQ(want.obstacle, r.want) << r.what;
    nav::SightIdentifier identifier;
    ExpectSame(want, identifier.Identify(s, 90, 3, 5, 30), 0);
    ExpectSame(want, nav::IdentifySight(s, 90, 3, 5, 30), 0);
  }
}

// The Moon and the planets at the edges of the window, at times of day as far as they come
// from the stored places (the Moon's every three hours, the planets' once a day at noon):
// just inside and just outside the tolerances, in altitude and in azimuth, over the span of
// the tables, with Venus at its fastest among them.
TEST(IdentifyQuick, MovingBodiesAtTheEdgesOfTheWindowFarFromTheirStoredPlaces) {
  const char* const bodies[] = {"MOON LL", "MOON UL", "VENUS", "MARS", "JUPITER", "SATURN"};
  const double uts[] = {0.0005, 2.9995, 3.0005, 11.9995, 12.0005, 23.9995};
  const struct {
    double altitude, azimuth;  // the sight's offsets from the body's own Hc and Zn, in tolerances
  } edges[] = {{0.999, 0}, {1.001, 0}, {-0.999, 0}, {-1.001, 0}, {0, 0.999}, {0, 1.001}, {0, -0.999}, {0, -1.001}};
  nav::SightIdentifier identifier;
  int cases = 0, within = 0;
  for (int year = 2001; year <= 2050; year += 7) {
    for (int dayOfYear = 9; dayOfYear <= 365; dayOfYear += 71) {
      for (const double ut : uts) {
        for (const char* name : bodies) {
          nav::Sight s;
          s.instant = InstantOf(year, dayOfYear, ut, false);
          s.latitude = (dayOfYear % 3 - 1) * 35.0;
          s.longitude = (year % 12) * 30.0 - 165.0;
          s.eyeHeight = 3;
          nav::Sight of = s;
          of.body = almanac::BodyNamed(name);
          of.sextantAltitude = 45.0;
          const nav::SightWork w = nav::WorkSight(of);
          if (w.reduction.computedAltitude < 5.0) continue;
          // Ho as the body's own less Hs - Ho, so that the sight's Ho - Hc is the offset.
          const double hsLessHo = of.sextantAltitude - w.corrections.observedAltitude;
          for (const auto& e : edges) {
            const double altitudeTolerance = 1.0, azimuthTolerance = 2.0;
            s.sextantAltitude = w.reduction.computedAltitude + e.altitude * altitudeTolerance + hsLessHo;
            const double bearing = nav::NormDegreesOf(w.reduction.azimuth + e.azimuth * azimuthTolerance);
            const nav::Identification want = WorkEveryBody(s, bearing, altitudeTolerance, azimuthTolerance, 30);
            ExpectSame(want, identifier.Identify(s, bearing, altitudeTolerance, azimuthTolerance, 30), cases);
            ++cases;
            within += want.anyWithin && want.candidates.front().body.name == name;
          }
        }
      }
    }
  }
  EXPECT_GT(cases, 1000);
  EXPECT_GT(within, cases / 4);
}

}  // namespace
