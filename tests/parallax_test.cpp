// The parallax of the Sun, Jupiter and Saturn in the correction chain, against sights made
// from their true topocentric altitudes and distances (DE405, ERFA; tools/sights/sun_parallax.py).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "almanac/body.h"
#include "almanac/calendar.h"
#include "almanac/ephemeris.h"
#include "nav/corrections.h"
#include "nav/work.h"

namespace {

struct SunSight {
  const char* name;
  const char* body;
  int year, dayOfYear;
  double universalTime, latitude, longitude;  // hours; degrees, west positive
  double eyeHeight, sextantAltitude, indexCorrectionMinutes;
  double trueAltitude;  // geocentric, of the centre, degrees
};

constexpr SunSight kSunSights[] = {
#include "sun_parallax_cases.inc"
};

struct PlanetParallax {
  const char* body;
  int year, dayOfYear;
  double universalTime;
  double arcseconds;
};

constexpr PlanetParallax kPlanetParallax[] = {
#include "planet_parallax_cases.inc"
};

// The almanac instant of a Greenwich day of a year and its UT.
almanac::Instant InstantOf(int year, int dayOfYear, double ut) {
  int y = 0, month = 0, day = 0;
  almanac::CivilFromDays(almanac::DaysFromCivil(year, 1, 1) + dayOfYear - 1, y, month, day);
  return {year, month, day, dayOfYear, ut};
}

TEST(Parallax, SunSightsOfEveryDecadeGiveTheTrueAltitude) {
  // Without its parallax (8.8" cos Ha) every one of these Ho would be 0.04' to 0.15' low.
  for (const SunSight& t : kSunSights) {
    nav::Sight s;
    s.body = almanac::BodyNamed(t.body);
    s.instant = InstantOf(t.year, t.dayOfYear, t.universalTime);
    s.latitude = t.latitude;
    s.longitude = t.longitude;
    s.eyeHeight = t.eyeHeight;
    s.sextantAltitude = t.sextantAltitude;
    s.indexCorrection = t.indexCorrectionMinutes / 60.0;
    const nav::SightWork w = nav::WorkSight(s);
    ASSERT_EQ(w.obstacle, nav::Obstacle::None) << t.name;
    const double miss = (w.corrections.observedAltitude - t.trueAltitude) * 60.0;
    EXPECT_NEAR(miss, 0.0, 0.01) << t.name << ": want Ho " << t.trueAltitude << " got "
                                 << w.corrections.observedAltitude << " (" << miss << "')";
    const double hp = w.corrections.horizontalParallax * 3600.0;
    EXPECT_TRUE(hp > 8.6 && hp < 9.0) << t.name << ": the Sun's HP " << hp << "\"";
  }
}

TEST(Parallax, JupiterAndSaturnTakeTheParallaxOfTheirDistance) {
  for (const PlanetParallax& t : kPlanetParallax) {
    const almanac::Body& body = almanac::BodyNamed(t.body);
    const double got = nav::BodyHorizontalParallax(body, InstantOf(t.year, t.dayOfYear, t.universalTime), {}) * 3600.0;
    EXPECT_NEAR(got, t.arcseconds, 0.01) << t.body << " " << t.year << " day " << t.dayOfYear << ": want "
                                         << t.arcseconds << "\" got " << got << "\"";
  }
}

TEST(Parallax, VenusMarsAndTheStarsTakeNoneBesideTheirTable) {
  // Venus's and Mars's parallax is inside their additional correction: Ho is Ha, refraction and
  // that correction alone, so nothing is counted twice. A star has none.
  for (const char* name : {"VENUS", "MARS", "SIRIUS", "POLARIS"}) {
    nav::Sight s;
    s.body = almanac::BodyNamed(name);
    s.instant = InstantOf(2028, 150, 12.0);
    s.sextantAltitude = 20.0;
    const nav::Corrections c = nav::CorrectAltitude(s, almanac::AlmanacAt(s.body, s.instant));
    EXPECT_EQ(c.horizontalParallax, 0.0) << name;
    EXPECT_EQ(c.parallax, 0.0) << name;
    EXPECT_EQ(c.observedAltitude, c.apparentAltitude + (c.refraction + c.additionalCorrection)) << name;
  }
}

TEST(Parallax, ThePresetReadingOfTheSunGivesBackItsAltitudeWithTheParallax) {
  // The plan's preset Hs is the exact inverse of the chain: the reading it gives for Ho 30
  // degrees gives Ho 30 degrees again, and lies 0.127' (8.8" cos 30) below the reading
  // the chain would want without the parallax.
  nav::Sight s;
  s.body = almanac::BodyNamed("SUN LL");
  s.instant = InstantOf(2028, 150, 12.0);
  s.eyeHeight = 3.0;
  const almanac::AlmanacValues v = almanac::AlmanacAt(s.body, s.instant);
  double hs = 0;
  ASSERT_TRUE(nav::SextantAltitudeFor(s, v, 30.0, hs));
  s.sextantAltitude = hs;
  const nav::Corrections c = nav::CorrectAltitude(s, v);
  EXPECT_NEAR(c.observedAltitude, 30.0, nav::kPresetTolerance);
  EXPECT_NEAR(c.parallax * 60.0, 0.127, 0.002) << "want 0.127' got " << c.parallax * 60.0 << "'";
}

}  // namespace
