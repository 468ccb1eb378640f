// Altitude corrections from Hs to Ho: the core's arithmetic against the dip, refraction,
// semi-diameter and parallax worked by hand, and what the form does with a shore line beyond
// the visible horizon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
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
#include "result/compute.h"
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
  // 28 April 2028 (day 119), 00:30 UT, from 40 N 75 W, Hs 10 with no dip and no index
  // correction, so Ha 10: refraction -cot(10 + 4.775 / 13) = -cot(10.3673) = -5.466'.
  // Venus in the evening twilight, 32 degrees from the Sun and lit from below (the Sun at
  // -7.66 degrees there), the same date of 2027, and Mars, from DE405 with the Sun's
  // altitude at the DR (tools/additional_correction/truth.py cases); none outside 2001 to
  // 2050 nor for any other body. Jupiter at 4.742 au (DE405) has HP 1.855", 0.0304' in
  // altitude. The Sun's lower limb takes its SD, 15.8', and its parallax, 15.8 x 6378.137 /
  // 696000 cos 10 = 0.1426'.
  struct Case { const char* body; int year; double additional, parallax; } cases[] = {
      {"VENUS", 2028, 0.4215, 0.0}, {"VENUS", 2027, 0.1058, 0.0}, {"MARS", 2028, 0.0600, 0.0},
      {"VENUS", 2000, 0.0, 0.0},    {"MARS", 2051, 0.0, 0.0},     {"VEGA", 2028, 0.0, 0.0},
      {"JUPITER", 2028, 0.0, 0.0304}, {"SUN LL", 2028, 0.0, 0.1426}};
  for (auto c : cases) {
    nav::Sight s = StarSight(10.0);
    s.body = almanac::BodyNamed(c.body);
    s.instant = {c.year, 4, 28, 119, 0.5};
    s.latitude = 40.0;
    s.longitude = 75.0;
    const nav::Corrections got = nav::CorrectAltitude(s, Almanac(0, 15.8));
    const bool sun = s.body.IsSun();
    const double additional = c.additional;
    const double total = -5.466 + (sun ? 15.8 : 0.0) + c.additional + c.parallax;
    const std::string what = std::string(c.body) + " " + std::to_string(c.year);
    EXPECT_NEAR(got.additionalCorrection * 60.0, additional, 0.005)
        << what << ": want " << additional << "' got " << got.additionalCorrection * 60.0 << "'";
    EXPECT_NEAR(got.totalCorrection * 60.0, total, 0.02)
        << what << ": want total " << total << "' got " << got.totalCorrection * 60.0 << "'";
    const double ho = 10.0 + total * kMinute;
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
    p.s.form.body = &almanac::BodyNamed("VEGA");
    p.s.form.year = 2028;
    p.s.form.month = 10;
    p.s.form.localDay = 26;
    p.s.time.instant.dayOfMonth = 26;
    p.s.time.instant.dayOfYear = 300;
    p.s.form.eyeHeight = 9.0;
    p.s.form.distanceUnit = kDistanceMiles;
  }
  State& s() { return p.s; }
};

}  // namespace

TEST(AltitudeCorrections, ShoreLineAtTheHorizonIsNoWarning) {
  FormFixture f;
  f.s().form.horizonDistance = kHorizonPerRootMetre * 3.0;
  EXPECT_EQ(WorkFormSight(f.p), nav::Obstacle::None);
  EXPECT_NEAR(f.s().result.corrections.dip * 60.0, -5.28, 0.02) << "want -5.28' got " << f.s().result.corrections.dip * 60.0 << "'";
  EXPECT_TRUE(f.con.Tones().empty());
}

TEST(AltitudeCorrections, ShoreLineBeyondTheHorizonWarnsAndStops) {
  FormFixture f;
  f.s().form.horizonDistance = kHorizonPerRootMetre * 3.0 + 1e-6;
  f.s().result.corrections.observedAltitude = 12.5;  // from an earlier sight: must stay
  f.s().result.corrections.refraction = -0.25;
  f.con.Locate(7, 28);
  f.con.Print(std::string(24, 'X'));
  const double before = f.con.Clock();
  EXPECT_EQ(WorkFormSight(f.p), nav::Obstacle::BeyondHorizon);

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
  EXPECT_EQ(f.con.Attribute(), console::MakeAttribute(7, 0));
}

// A sight whose year the tables do not hold is not worked from the low-precision values the
// tables give outside their span: nothing of the last result changes, the date is marked
// refused with the years carried, and the computation goes back to the time group.
TEST(AltitudeCorrections, ASightOutsideTheTablesIsRefusedNotWorked) {
  FormFixture f;
  f.s().form.year = 2051;
  f.s().form.distanceUnit = kDistanceOff;
  f.s().result.reduction.intercept = 7.5;  // from an earlier sight: must stay
  f.s().result.almanac.gha = 123.0;
  EXPECT_EQ(ComputeSight(f.p), Place::EntryTimeGroup);
  EXPECT_EQ(f.s().result.reduction.intercept, 7.5);
  EXPECT_EQ(f.s().result.almanac.gha, 123.0);
  EXPECT_EQ(f.con.RowText(24).substr(kDateReasonColumn - 1, 17), "year 2001 to 2050");
  EXPECT_TRUE(f.s().dialogue.dateRefusalShown);
  const auto& tones = f.con.Tones();
  EXPECT_TRUE(std::any_of(tones.begin(), tones.end(), [](const console::ToneRecord& r) { return r.hertz == 1500; }))
      << "the error cue";
}

namespace {

// The table's values and the correction against the parallax from the distance and the phase
// from the illuminated fraction and the apparent diameter, from DE405 and ERFA
// (tools/additional_correction/truth.py cases).
struct TableCase {
  const char* body;
  int year, day;
  double ut, ha, sunAltitude;
  double parallax, phase, elongation, correction;  // minutes, minutes, degrees, minutes
  const char* what;
};
constexpr TableCase kTableCases[] = {
#include "additional_correction_cases.inc"
};

double Minutes(const almanac::Body& body, int year, double dayNumber, double ha, double sun) {
  return nav::AdditionalCorrection(body, year, dayNumber, ha, sun) * 60.0;
}

}  // namespace

TEST(AdditionalCorrectionTable, AgreesWithParallaxAndPhaseFromDE405) {
  // Near the inferior conjunctions of Venus and the oppositions of Mars, 2026-09-19 at 35
  // degrees by twilight and by day, the ends of the years and of the span served.
  for (const TableCase& c : kTableCases) {
    const almanac::Body& body = almanac::BodyNamed(c.body);
    const double dayNumber = c.day + c.ut / 24.0;
    const std::string what = std::string(c.body) + " " + std::to_string(c.year) + " day " +
                             std::to_string(c.day) + " (" + c.what + ")";
    const std::optional<nav::PlanetDay> d = nav::PlanetDayAt(body, c.year, dayNumber);
    ASSERT_TRUE(d.has_value()) << what;
    EXPECT_NEAR(d->parallax * 60.0, c.parallax, 0.002) << what << ": want p " << c.parallax << "' got " << d->parallax * 60.0;
    EXPECT_NEAR(d->phase * 60.0, c.phase, 0.002) << what << ": want k " << c.phase << "' got " << d->phase * 60.0;
    // E matters only through k: Mars's, interpolated over 4 days, is within 0.1 degree at
    // its oppositions, where its phase is full.
    EXPECT_NEAR(d->elongation, c.elongation, c.phase < 0.001 ? 0.1 : 0.01) << what << ": want E " << c.elongation << " got " << d->elongation;
    const double got = Minutes(body, c.year, dayNumber, c.ha, c.sunAltitude);
    EXPECT_NEAR(got, c.correction, 0.005) << what << ": want " << c.correction << "' got " << got << "'";
  }
}

TEST(AdditionalCorrectionTable, OneInstantCountedInEitherYearGivesOneValue) {
  const almanac::Body& venus = almanac::BodyNamed("VENUS");
  const almanac::Body& mars = almanac::BodyNamed("MARS");
  struct Case { int year; double day; int nextYear; double nextDay; } cases[] = {
      {2027, 366.25, 2028, 1.25},  // 1 January 2028 from a local 31 December
      {2028, 0.5, 2027, 365.5},    // 31 December 2027 from a local 1 January
      {2028, 367.0, 2029, 1.0},    // after the leap year's 366 days
      {2029, 0.0, 2028, 366.0}};
  for (auto c : cases) {
    for (const almanac::Body* body : {&venus, &mars}) {
      EXPECT_EQ(Minutes(*body, c.year, c.day, 20.0, -5.0), Minutes(*body, c.nextYear, c.nextDay, 20.0, -5.0))
          << body->name << " " << c.year << " day " << c.day;
    }
  }
}

TEST(AdditionalCorrectionTable, NothingOutsideTheSpanServedNorForOtherBodies) {
  const almanac::Body& venus = almanac::BodyNamed("VENUS");
  // The span: 31 December 2000, 0 h, to 1 January 2051, 24 h UT, from the years carried.
  struct Case { int year; double day; bool served; } cases[] = {
      {2001, 0.0, true},    {2001, -0.01, false}, {2050, 367.0, true}, {2050, 367.01, false},
      {2000, 366.0, false}, {2051, 1.0, false},   {2028, 200.0, true}};
  for (auto c : cases) {
    EXPECT_EQ(nav::PlanetDayAt(venus, c.year, c.day).has_value(), c.served) << c.year << " day " << c.day;
    EXPECT_EQ(Minutes(venus, c.year, c.day, 10.0, -5.0) != 0.0, c.served) << c.year << " day " << c.day;
  }
  for (const char* name : {"SUN LL", "MOON UL", "JUPITER", "SATURN", "VEGA", "POLARIS"}) {
    EXPECT_FALSE(nav::PlanetDayAt(almanac::BodyNamed(name), 2028, 100.0).has_value()) << name;
    EXPECT_EQ(Minutes(almanac::BodyNamed(name), 2028, 100.0, 20.0, -5.0), 0.0) << name;
  }
}

TEST(AdditionalCorrectionTable, FiniteAndBoundedAtTheEdgesOfTheGeometry) {
  // Venus at its inferior conjunction of 6 June 2012 (day 158, 1 h UT: E near 0, in transit)
  // and on 18 September 2012, at the zenith, below the horizon and with Sun's altitudes the
  // geometry cannot have: the correction stays within p + k.
  const almanac::Body& venus = almanac::BodyNamed("VENUS");
  for (double day : {158.04, 262.5}) {
    const std::optional<nav::PlanetDay> d = nav::PlanetDayAt(venus, 2012, day);
    ASSERT_TRUE(d.has_value());
    for (double ha : {-1.0, 0.0, 45.0, 89.99, 90.0, 91.0}) {
      for (double sun : {-90.0, -12.0, 0.0, 30.0, 90.0}) {
        const double got = Minutes(venus, 2012, day, ha, sun);
        EXPECT_TRUE(std::isfinite(got)) << day << " " << ha << " " << sun;
        EXPECT_LE(std::fabs(got), (d->parallax + d->phase) * 60.0 + 1e-9) << day << " " << ha << " " << sun;
      }
    }
  }
}
