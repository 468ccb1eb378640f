// Altitude corrections from Hs to Ho: the core's arithmetic against the dip, refraction,
// semi-diameter and parallax worked by hand, and what the form does with a shore line beyond
// the visible horizon.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "almanac/body.h"
#include "almanac/calendar.h"
#include "almanac/year_span.h"
#include "console/headless_console.h"
#include "screen/texts.h"
#include "nav/additional_correction.h"
#include "nav/corrections.h"
#include "screen/form_sight.h"
#include "screen/cues.h"

using namespace screens;

namespace {

// A sight of Vega on day 300 of 2028 at the given Hs: no dip, no index correction, standard
// air. Tests change what they need.
nav::Sight StarSight(double hs) {
  nav::Sight s;
  s.body = almanac::BodyNamed("VEGA");
  s.instant = {2028, 10, 26, 300, 12.0};
  s.sextantAltitude = hs;
  return s;
}

// The almanac's horizontal parallax and semi-diameter, given in minutes of arc.
almanac::AlmanacValues Almanac(double hpMinutes = 0, double sdMinutes = 0) {
  almanac::AlmanacValues v;
  v.horizontalParallax = hpMinutes / 60.0;
  v.semiDiameter = sdMinutes / 60.0;
  return v;
}

constexpr double kMinute = 1.0 / 60.0;

}  // namespace

TEST(AltitudeCorrections, RefractionAtTheTabulatedAltitudes) {
  struct Case { double ha, minutes; } cases[] = {{0, -36.0}, {5, -10.2}, {10, -5.5}, {45, -1.0}};
  for (auto c : cases) {
    const nav::Corrections got = nav::CorrectAltitude(StarSight(c.ha), Almanac());
    EXPECT_NEAR(got.refraction * 60.0, c.minutes, 0.05)
        << "Ha " << c.ha << ": want " << c.minutes << "' got " << got.refraction * 60.0 << "'";
    EXPECT_NEAR(got.observedAltitude, c.ha + c.minutes * kMinute, 0.05 * kMinute)
        << "Ha " << c.ha << ": want Ho " << c.ha + c.minutes * kMinute << " got " << got.observedAltitude;
  }
}

TEST(AltitudeCorrections, DipOfTheSeaHorizonAndIndexCorrection) {
  nav::Sight s = StarSight(30.0);
  s.eyeHeight = 4.0;  // dip 1.76' x 2 = 3.52'
  s.indexCorrection = -1.5 * kMinute;
  const nav::Corrections c = nav::CorrectAltitude(s, Almanac());
  EXPECT_NEAR(c.dip * 60.0, -3.52, 0.005) << "want -3.52' got " << c.dip * 60.0;
  EXPECT_NEAR(c.smallCorrections * 60.0, -5.02, 0.005) << "want -5.02' got " << c.smallCorrections * 60.0;
  EXPECT_NEAR(c.apparentAltitude, 30.0 - 5.02 * kMinute, 1e-6)
      << "want Ha 29 54.98' got " << c.apparentAltitude;
}

TEST(AltitudeCorrections, ArtificialHorizonHalvesAfterTheIndexCorrection) {
  nav::Sight s = StarSight(60.0);
  s.artificialHorizon = true;
  s.indexCorrection = 2.0 * kMinute;
  const nav::Corrections c = nav::CorrectAltitude(s, Almanac());
  EXPECT_EQ(c.dip, 0.0);
  EXPECT_NEAR(c.doubleAltitude, 60.0 + 2.0 * kMinute, 1e-12) << "want 60 02' got " << c.doubleAltitude;
  EXPECT_NEAR(c.apparentAltitude, 30.0 + 1.0 * kMinute, 1e-12) << "want 30 01' got " << c.apparentAltitude;
}

TEST(AltitudeCorrections, ShoreLineShortOfTheHorizon) {
  // Bowditch's dip short of the horizon, 10 m at 1 nautical mile: 18.98'; the same mile in
  // kilometres and in cables; and no step at the mile.
  using U = nav::DistanceUnit;
  struct Case { U unit; double distance, minutes; } cases[] = {
      {U::Miles, 1.0, -18.978},  {U::Kilometres, 1.852, -18.978}, {U::Cables, 10.0, -18.978},
      {U::Miles, 1.0 - 1e-9, -18.978}, {U::Miles, 0.5, -37.33}, {U::Cables, 1.0, -185.48}};
  for (auto c : cases) {
    nav::Sight s = StarSight(20.0);
    s.eyeHeight = 10.0;
    s.distanceUnit = c.unit;
    s.distance = c.distance;
    const nav::Corrections got = nav::CorrectAltitude(s, Almanac());
    EXPECT_NEAR(got.dip * 60.0, c.minutes, 0.05) << "unit " << static_cast<int>(c.unit) << " distance "
                                                 << c.distance << ": want " << c.minutes << "' got "
                                                 << got.dip * 60.0 << "'";
    EXPECT_FALSE(got.beyondHorizon) << "unit " << static_cast<int>(c.unit) << " distance " << c.distance;
  }
}

TEST(AltitudeCorrections, ShoreLineAtTheHorizonMeetsTheSeaDipAndJustBeyondItIsRefused) {
  // 9 m: the horizon lies at 2.1129 x 3 nautical miles, where the dip is the sea dip 5.28'.
  nav::Sight s = StarSight(20.0);
  s.eyeHeight = 9.0;
  s.distanceUnit = nav::DistanceUnit::Miles;
  s.distance = nav::kHorizonPerRootMetre * 3.0;
  const nav::Corrections at = nav::CorrectAltitude(s, Almanac());
  EXPECT_NEAR(at.dip * 60.0, -5.28, 0.02) << "want -5.28' got " << at.dip * 60.0 << "'";
  EXPECT_FALSE(at.beyondHorizon);
  s.distance += 1e-6;
  const nav::Corrections beyond = nav::CorrectAltitude(s, Almanac());
  EXPECT_TRUE(beyond.beyondHorizon);
  EXPECT_EQ(beyond.observedAltitude, 0.0) << "nothing after the dip is computed";
}

TEST(AltitudeCorrections, SunLimbsTakeTheSemiDiameterAndTheParallax) {
  // Ha 45: refraction -cot(45 + 4.775 / 48) = -0.9965'; SD 16.0' added to the lower limb and
  // taken from the upper one; HP = SD x 6378.137 / 696000 = 0.1466' (8.80"), in altitude
  // 0.1466 cos 45 = 0.1037'.
  struct Case { const char* body; double minutes; } cases[] = {
      {"SUN LL", -0.9965 + 0.1037 + 16.0}, {"SUN UL", -0.9965 + 0.1037 - 16.0}};
  for (auto c : cases) {
    nav::Sight s = StarSight(45.0);
    s.body = almanac::BodyNamed(c.body);
    const nav::Corrections got = nav::CorrectAltitude(s, Almanac(0, 16.0));
    EXPECT_NEAR(got.mainCorrection * 60.0, c.minutes, 0.001)
        << c.body << ": want " << c.minutes << "' got " << got.mainCorrection * 60.0 << "'";
    EXPECT_NEAR(got.parallax * 60.0, 0.1037, 0.0002) << c.body << ": want parallax 0.1037' got "
                                                      << got.parallax * 60.0 << "'";
  }
}

TEST(AltitudeCorrections, MoonLimbsTakeParallaxInAltitudeAndSemiDiameter) {
  // HP 57.0' at Ha 30: parallax in altitude 57 cos 30 = 49.36', refraction -1.72',
  // semi-diameter atan(sin HP / 3.67) = 15.53'.
  struct Case { const char* body; double minutes; } cases[] = {
      {"MOON LL", 49.36 - 1.72 + 15.53}, {"MOON UL", 49.36 - 1.72 - 15.53}};
  for (auto c : cases) {
    nav::Sight s = StarSight(30.0);
    s.body = almanac::BodyNamed(c.body);
    // The almanac's semi-diameter (here 1 degree) is not used for the Moon.
    const nav::Corrections got = nav::CorrectAltitude(s, Almanac(57.0, 60.0));
    EXPECT_NEAR(got.mainCorrection * 60.0, c.minutes, 0.05)
        << c.body << ": want " << c.minutes << "' got " << got.mainCorrection * 60.0 << "'";
  }
}

TEST(AltitudeCorrections, AdditionalCorrectionOnlyForVenusAndMarsInTheYearsCarried) {
  // Day 150, Hs 10 with no dip and no index correction, so Ha 10: refraction
  // -cot(10 + 4.775 / 13) = -cot(10.3673) = -5.466'. Venus near inferior conjunction in 2028
  // takes 0.5' more, far from it in 2027 0.1', Mars 0.1' (their parallax is inside it); none
  // outside 2001 to 2050. Jupiter at 5.187 au (DE405) has HP 1.695", 0.0278' in altitude. The
  // Sun's lower limb takes its SD, 15.8', and its parallax, 15.8 x 6378.137 / 696000 cos 10 =
  // 0.1426': -5.466 + 15.8 + 0.1426 = +10.4766'.
  struct Case { const char* body; int year; double additional, total; } cases[] = {
      {"VENUS", 2028, 0.5, -4.966},  {"VENUS", 2027, 0.1, -5.366}, {"MARS", 2028, 0.1, -5.366},
      {"VENUS", 2000, 0.0, -5.466},  {"MARS", 2051, 0.0, -5.466},
      {"VEGA", 2028, 0.0, -5.466},   {"JUPITER", 2028, 0.0, -5.4382}, {"SUN LL", 2028, 0.0, 10.4766}};
  for (auto c : cases) {
    nav::Sight s = StarSight(10.0);
    s.body = almanac::BodyNamed(c.body);
    s.instant = {c.year, 5, 29, 150, 12.0};
    const nav::Corrections got = nav::CorrectAltitude(s, Almanac(0, 15.8));
    const std::string what = std::string(c.body) + " " + std::to_string(c.year);
    EXPECT_NEAR(got.additionalCorrection * 60.0, c.additional, 1e-9)
        << what << ": want " << c.additional << "' got " << got.additionalCorrection * 60.0 << "'";
    EXPECT_NEAR(got.totalCorrection * 60.0, c.total, 0.02)
        << what << ": want total " << c.total << "' got " << got.totalCorrection * 60.0 << "'";
    const double ho = 10.0 + c.total * kMinute;
    EXPECT_NEAR(got.observedAltitude, ho, 0.02 * kMinute)
        << what << ": want Ho " << ho << " got " << got.observedAltitude;
  }
}

TEST(AltitudeCorrections, NothingNotFiniteFromAnyReadingTheFormTakes) {
  // Extremes the form admits: Hs -1 to 90, IC -1 to +1, any height of eye (5 digits), the
  // distances' bounds, the Moon's largest HP.
  for (const char* body : {"SUN LL", "SUN UL", "MOON LL", "MOON UL", "VENUS", "MARS", "VEGA"}) {
    for (double hs : {-1.0, 0.0, 90.0}) {
      for (double ic : {-1.0, 1.0}) {
        for (double eye : {0.0, 1.0, 99999.0}) {
          for (bool horizon : {false, true}) {
            nav::Sight s = StarSight(hs);
            s.body = almanac::BodyNamed(body);
            s.indexCorrection = ic;
            s.eyeHeight = horizon ? 0.0 : eye;
            s.artificialHorizon = horizon;
            const nav::Corrections c = nav::CorrectAltitude(s, Almanac(61.5, 16.3));
            EXPECT_TRUE(std::isfinite(c.observedAltitude) && std::isfinite(c.refraction))
                << body << " Hs " << hs << " IC " << ic << " HE " << eye << " AH " << horizon;
          }
        }
      }
    }
  }
  using U = nav::DistanceUnit;
  struct Shore { U unit; double distance, eye; } shores[] = {
      {U::Miles, 0.1, 60}, {U::Kilometres, 0.1, 60}, {U::Cables, 1, 60},
      {U::Cables, 1, 1},   {U::Miles, 5, 60},        {U::Miles, 0.1, 0}};
  for (auto c : shores) {
    nav::Sight s = StarSight(20);
    s.distanceUnit = c.unit;
    s.distance = c.distance;
    s.eyeHeight = c.eye;
    const nav::Corrections got = nav::CorrectAltitude(s, Almanac());
    const std::string what = std::to_string(static_cast<int>(c.unit)) + " " + std::to_string(c.distance) +
                             " HE " + std::to_string(c.eye);
    EXPECT_TRUE(std::isfinite(got.dip)) << what;
    // With the eye at the water, every shore line lies beyond the horizon.
    EXPECT_EQ(got.beyondHorizon, c.eye == 0) << what;
  }
}

// --- The form's dialogue around the corrections ---------------------------------------------

namespace {

// A program on a headless console with a star sight taken over a shore line, 9 m above the
// water (the horizon at 2.1129 x 3 nautical miles).
struct FormFixture {
  console::HeadlessConsole con;
  Program p{con};
  FormFixture() {
    p.s.bodyName = "VEGA";
    p.s.year = 2028;
    p.s.time.instant.dayOfYear = 300;
    p.s.eyeHeight = 9.0;
    p.s.distanceUnit = kDistanceMiles;
  }
  State& s() { return p.s; }
};

}  // namespace

TEST(AltitudeCorrections, ShoreLineAtTheHorizonIsNoWarning) {
  FormFixture f;
  f.s().horizonDistance = kHorizonPerRootMetre * 3.0;
  EXPECT_TRUE(CorrectAltitude(f.p));
  EXPECT_NEAR(f.s().result.corrections.dip * 60.0, -5.28, 0.02) << "want -5.28' got " << f.s().result.corrections.dip * 60.0 << "'";
  EXPECT_TRUE(f.con.Tones().empty());
}

TEST(AltitudeCorrections, ShoreLineBeyondTheHorizonWarnsAndStops) {
  FormFixture f;
  f.s().horizonDistance = kHorizonPerRootMetre * 3.0 + 1e-6;
  f.s().result.corrections.observedAltitude = 12.5;  // from an earlier sight: must stay
  f.s().result.corrections.refraction = -0.25;
  f.con.Locate(7, 28);
  f.con.Print(std::string(24, 'X'));
  const double before = f.con.Clock();
  EXPECT_FALSE(CorrectAltitude(f.p));

  EXPECT_EQ(f.s().result.corrections.observedAltitude, 12.5);
  EXPECT_EQ(f.s().result.corrections.refraction, -0.25);
  const std::string warning(texts::kBeyondHorizonWarning);
  EXPECT_EQ(f.con.RowText(3).substr(55, warning.size()), warning);
  EXPECT_EQ(f.con.At(3, 56), console::MakeCell(warning[0], console::MakeAttribute(31, 0)));
  EXPECT_EQ(f.con.RowText(7).substr(27, 24), "XX" + std::string(20, ' ') + "XX");
  // Error cue, then the attention cue, then the pause on the clock; normal colour after.
  const std::vector<console::ToneRecord> tones = {
      {1000, kD1}, {1500, kD4}, {500, kD1}, {600, kD1}};
  EXPECT_EQ(f.con.Tones(), tones);
  const double toneSeconds = (3 * kD1 + kD4) / 1000.0;
  EXPECT_NEAR(f.con.Clock() - before, toneSeconds + kHorizonWarningSeconds, 1e-9);
  EXPECT_NEAR(f.con.Clock() - f.s().pauseStart, kHorizonWarningSeconds, 1e-9);
  EXPECT_EQ(f.con.Attribute(), console::MakeAttribute(7, 0));
}

TEST(AdditionalCorrectionTable, DayAndAltitudeRoundHalvesToEven) {
  // Venus 2028: days 1-41 scheme 1 (0.1' from 0 to 60); days 42-90 scheme 2 (0.2' to 41).
  // Day 0 of 2028 is 31 December 2027, in 2027's last range (scheme 1, 0.1' at 10 degrees);
  // the span ends have no year beyond them (2001's Venus table starts on day 1).
  struct Case { int year; double day, altitude, minutes; } cases[] = {
      {2028, 41.4, 10, 0.1}, {2028, 41.5, 10, 0.2}, {2028, 42.5, 10, 0.2},
      {2028, 40.5, 10, 0.1}, {2028, 10, 60.5, 0.1}, {2028, 10, 61.5, 0.0},
      {2028, 10, -0.5, 0.1}, {2028, 10, -0.6, 0.0}, {2028, 0, 10, 0.1},
      {2001, 0, 10, 0.0},    {2000, 100, 10, 0.0},  {2051, 100, 10, 0.0}};
  for (auto c : cases) {
    EXPECT_NEAR(nav::AdditionalCorrection(almanac::BodyNamed("VENUS"), c.year, c.day, c.altitude) * 60.0,
                c.minutes, 1e-9)
        << c.year << " day " << c.day << " altitude " << c.altitude;
  }
  // 1 January from either side of New Year.
  EXPECT_EQ(nav::AdditionalCorrection(almanac::BodyNamed("MARS"), 2034, 366, 5.0),
            nav::AdditionalCorrection(almanac::BodyNamed("MARS"), 2035, 1, 5.0));
}

TEST(AdditionalCorrectionTable, RangesCoverEachYearInSchemeOrder) {
  for (int year = almanac::kFirstYear; year <= almanac::kLastYear; ++year) {
    struct Planet {
      std::span<const nav::CorrectionRange> ranges;
      std::vector<int> schemes;
      int firstDay;
    } planets[] = {{nav::VenusRanges(year), {1, 2, 3, 4, 5, 4, 3, 2, 1}, 1},
                   {nav::MarsRanges(year), {1, 2, 3, 4, 3, 2}, 0}};
    for (const Planet& planet : planets) {
      ASSERT_EQ(planet.ranges.size(), planet.schemes.size());
      int next = planet.firstDay;
      for (std::size_t i = 0; i < planet.ranges.size(); ++i) {
        const nav::CorrectionRange& r = planet.ranges[i];
        EXPECT_EQ(r.scheme, planet.schemes[i]);
        if (r.lastDay < r.firstDay) continue;  // an empty range
        EXPECT_EQ(r.firstDay, next) << year;
        next = r.lastDay + 1;
      }
      EXPECT_EQ(next, (almanac::IsLeap(year) ? 366 : 365) + 2) << year << ": to the day after the year";
    }
  }
  EXPECT_EQ(nav::VenusRanges(2028)[4].lastDay, 180);
  EXPECT_TRUE(nav::VenusRanges(2000).empty() && nav::MarsRanges(2051).empty());
  // Every scheme falls with altitude from its number of tenths at the horizon.
  for (int scheme = 1; scheme <= 5; ++scheme) {
    const auto bands = nav::SchemeBands(scheme);
    ASSERT_EQ(bands.size(), static_cast<std::size_t>(scheme));
    EXPECT_EQ(bands[0].low, 0);
    for (std::size_t i = 0; i < bands.size(); ++i) {
      EXPECT_EQ(bands[i].value, scheme - static_cast<int>(i)) << "scheme " << scheme;
    }
  }
}
