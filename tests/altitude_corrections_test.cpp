#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "console/headless_console.h"
#include "main/texts.h"
#include "nav/additional_correction.h"
#include "sight/altitude_corrections.h"
#include "sight/cues.h"

namespace {

// A program on a headless console with a star sight of no dip and no index correction.
struct Fixture {
  console::HeadlessConsole con;
  Program p{con};
  Fixture() {
    p.s.bodyName = "VEGA";
    p.s.year = 2028;
    p.s.dayOfYear = 300;
  }
  State& s() { return p.s; }
  // Corrects and gives the named output in minutes of arc.
  double Minutes(double State::*field) {
    CorrectAltitude(p);
    return p.s.*field * 60.0;
  }
};

}  // namespace

TEST(AltitudeCorrections, RefractionAtTheTabulatedAltitudes) {
  struct Case { double ha, minutes; } cases[] = {{0, -36.0}, {5, -10.2}, {10, -5.5}, {45, -1.0}};
  for (auto c : cases) {
    Fixture f;
    f.s().sextantAltitude = c.ha;
    EXPECT_NEAR(f.Minutes(&State::refraction), c.minutes, 0.05) << "Ha " << c.ha;
    EXPECT_NEAR(f.s().observedAltitude, c.ha + c.minutes / 60.0, 0.05 / 60.0) << "Ha " << c.ha;
  }
}

TEST(AltitudeCorrections, DipOfTheSeaHorizonAndIndexCorrection) {
  Fixture f;
  f.s().eyeHeight = 4.0;                // dip 3.52'
  f.s().indexCorrection = -1.5 / 60.0;
  f.s().sextantAltitude = 30.0;
  EXPECT_NEAR(f.Minutes(&State::dip), -3.52, 0.005);
  EXPECT_NEAR(f.s().smallCorrections * 60.0, -5.02, 0.005);
  EXPECT_NEAR(f.s().apparentAltitude, 30.0 - 5.02 / 60.0, 1e-6);
}

TEST(AltitudeCorrections, ArtificialHorizonHalvesAfterTheIndexCorrection) {
  Fixture f;
  f.s().artificialHorizon = 1;
  f.s().eyeHeight = 0;
  f.s().sextantAltitude = 60.0;
  f.s().indexCorrection = 2.0 / 60.0;
  CorrectAltitude(f.p);
  EXPECT_EQ(f.s().dip, 0.0);
  EXPECT_NEAR(f.s().doubleAltitude, 60.0 + 2.0 / 60.0, 1e-12);
  EXPECT_NEAR(f.s().apparentAltitude, 30.0 + 1.0 / 60.0, 1e-12);
}

TEST(AltitudeCorrections, ShoreLineShortOfTheHorizon) {
  // Bowditch's dip short of the horizon, 10 m at 1 nautical mile: 18.98'; the same mile in
  // kilometres and in cables; and no step at the mile.
  struct Case { Flag unit; double distance, minutes; } cases[] = {
      {1, 1.0, -18.978}, {2, 1.852, -18.978}, {3, 10.0, -18.978}, {1, 1.0 - 1e-9, -18.978},
      {1, 0.5, -37.33}, {3, 1.0, -185.48}};
  for (auto c : cases) {
    Fixture f;
    f.s().eyeHeight = 10.0;
    f.s().distanceUnit = c.unit;
    f.s().horizonDistance = c.distance;
    EXPECT_NEAR(f.Minutes(&State::dip), c.minutes, 0.05)
        << "unit " << c.unit << " distance " << c.distance;
    EXPECT_EQ(f.s().abortSight, 0);
  }
}

TEST(AltitudeCorrections, ShoreLineAtTheHorizonMeetsTheSeaDip) {
  // 9 m: the horizon lies at 2.1129 * 3 nautical miles, where the dip is the sea dip 5.28'.
  Fixture f;
  f.s().eyeHeight = 9.0;
  f.s().distanceUnit = 1;
  f.s().horizonDistance = kHorizonPerRootMetre * 3.0;
  EXPECT_NEAR(f.Minutes(&State::dip), -5.28, 0.02);
  EXPECT_EQ(f.s().abortSight, 0);
  EXPECT_TRUE(f.con.Tones().empty());
}

TEST(AltitudeCorrections, ShoreLineBeyondTheHorizonWarnsAndStops) {
  Fixture f;
  f.s().eyeHeight = 9.0;
  f.s().distanceUnit = 1;
  f.s().horizonDistance = kHorizonPerRootMetre * 3.0 + 1e-6;
  f.s().observedAltitude = 12.5;  // from an earlier sight: must stay
  f.s().refraction = -0.25;
  f.con.Locate(7, 28);
  f.con.Print(std::string(24, 'X'));
  const double before = f.con.Clock();
  CorrectAltitude(f.p);

  EXPECT_EQ(f.s().abortSight, 1);
  EXPECT_EQ(f.s().observedAltitude, 12.5);
  EXPECT_EQ(f.s().refraction, -0.25);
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

TEST(AltitudeCorrections, SunLimbsTakeTheSemiDiameter) {
  for (const char* body : {"SUN LL", "SUN UL"}) {
    Fixture f;
    f.s().bodyName = body;
    f.s().semiDiameter = 16.0 / 60.0;
    f.s().sextantAltitude = 45.0;
    const double sd = std::string(body) == "SUN LL" ? 16.0 : -16.0;
    EXPECT_NEAR(f.Minutes(&State::mainCorrection), -1.0 + sd, 0.05) << body;
  }
}

TEST(AltitudeCorrections, MoonLimbsTakeParallaxInAltitudeAndSemiDiameter) {
  // HP 57.0' at Ha 30: parallax in altitude 57 cos 30 = 49.36', refraction -1.72',
  // semi-diameter 0.2724 HP = 15.53'.
  for (const char* body : {"MOON LL", "MOON UL"}) {
    Fixture f;
    f.s().bodyName = body;
    f.s().horizontalParallax = 57.0 / 60.0;
    f.s().semiDiameter = 1.0;  // the almanac's value is not used for the Moon
    f.s().sextantAltitude = 30.0;
    const double sd = std::string(body) == "MOON LL" ? 15.53 : -15.53;
    EXPECT_NEAR(f.Minutes(&State::mainCorrection), 49.36 - 1.72 + sd, 0.05) << body;
  }
}

TEST(AltitudeCorrections, AdditionalCorrectionOnlyForVenusAndMarsInTheAlmanacYear) {
  // Day 150, Ha 10: Venus near inferior conjunction, 0.5'; Mars 0.1'.
  struct Case { const char* body; double year, minutes; } cases[] = {
      {"VENUS", 2028, 0.5}, {"VENUS", 2027, 0.0}, {"MARS", 2028, 0.1}, {"VEGA", 2028, 0.0},
      {"JUPITER", 2028, 0.0}, {"SUN LL", 2028, 0.0}};
  for (auto c : cases) {
    Fixture f;
    f.s().bodyName = c.body;
    f.s().year = c.year;
    f.s().dayOfYear = 150;
    f.s().sextantAltitude = 10.0;
    EXPECT_NEAR(f.Minutes(&State::additionalCorrection), c.minutes, 1e-9) << c.body << " " << c.year;
    EXPECT_NEAR(f.s().totalCorrection, f.s().mainCorrection + f.s().additionalCorrection, 1e-15);
  }
}

TEST(AltitudeCorrections, NothingNotFiniteFromAnyReadingTheFormTakes) {
  // Extremes the form admits: Hs -1 to 90, IC -1 to +1, any height of eye (5 digits), the
  // distances' bounds, the Moon's largest HP.
  for (const char* body : {"SUN LL", "SUN UL", "MOON LL", "MOON UL", "VENUS", "MARS", "VEGA"}) {
    for (double hs : {-1.0, 0.0, 90.0}) {
      for (double ic : {-1.0, 1.0}) {
        for (double eye : {0.0, 1.0, 99999.0}) {
          for (Flag horizon : {0, 1}) {
            Fixture f;
            f.s().bodyName = body;
            f.s().sextantAltitude = hs;
            f.s().indexCorrection = ic;
            f.s().eyeHeight = horizon == 1 ? 0.0 : eye;
            f.s().artificialHorizon = horizon;
            f.s().horizontalParallax = 61.5 / 60.0;
            f.s().semiDiameter = 16.3 / 60.0;
            CorrectAltitude(f.p);
            EXPECT_TRUE(std::isfinite(f.s().observedAltitude) && std::isfinite(f.s().refraction))
                << body << " Hs " << hs << " IC " << ic << " HE " << eye << " AH " << horizon;
          }
        }
      }
    }
  }
  struct Shore { Flag unit; double distance, eye; } shores[] = {
      {1, 0.1, 60}, {2, 0.1, 60}, {3, 1, 60}, {3, 1, 1}, {1, 5, 60}, {1, 0.1, 0}};
  for (auto c : shores) {
    Fixture f;
    f.s().distanceUnit = c.unit;
    f.s().horizonDistance = c.distance;
    f.s().eyeHeight = c.eye;
    f.s().sextantAltitude = 20;
    CorrectAltitude(f.p);
    EXPECT_TRUE(std::isfinite(f.s().dip)) << c.unit << " " << c.distance << " " << c.eye;
    // With the eye at the water, every shore line lies beyond the horizon.
    EXPECT_EQ(f.s().abortSight, c.eye == 0 ? 1 : 0) << c.unit << " " << c.distance;
  }
}

TEST(AdditionalCorrectionTable, DayAndAltitudeRoundHalvesToEven) {
  // Venus: days 1-41 scheme 1 (0.1' from 0 to 60); days 42-90 scheme 2 (0.2' to 41).
  struct Case { double day, altitude, minutes; } cases[] = {
      {41.4, 10, 0.1}, {41.5, 10, 0.2}, {42.5, 10, 0.2}, {40.5, 10, 0.1},
      {10, 60.5, 0.1}, {10, 61.5, 0.0}, {10, -0.5, 0.1}, {10, -0.6, 0.0}, {0, 10, 0.0}};
  for (auto c : cases) {
    EXPECT_NEAR(nav::AdditionalCorrection(almanac::BodyNamed("VENUS"), c.day, c.altitude) * 60.0, c.minutes, 1e-9)
        << "day " << c.day << " altitude " << c.altitude;
  }
}

TEST(AdditionalCorrectionTable, RangesCoverTheYearInSchemeOrder) {
  struct Planet {
    std::span<const nav::CorrectionRange> ranges;
    std::vector<int> schemes;
    int firstDay;
  } planets[] = {{nav::VenusRanges(), {1, 2, 3, 4, 5, 4, 3, 2, 1}, 1},
                 {nav::MarsRanges(), {1, 2, 3, 4, 3, 2}, 0}};
  for (const Planet& planet : planets) {
    ASSERT_EQ(planet.ranges.size(), planet.schemes.size());
    int next = planet.firstDay;
    for (std::size_t i = 0; i < planet.ranges.size(); ++i) {
      const nav::CorrectionRange& r = planet.ranges[i];
      EXPECT_EQ(r.scheme, planet.schemes[i]);
      if (r.lastDay < r.firstDay) continue;  // an empty range
      EXPECT_EQ(r.firstDay, next);
      next = r.lastDay + 1;
    }
    EXPECT_GE(next, 367) << "days up to 366 covered";
  }
  EXPECT_EQ(nav::VenusRanges()[4].lastDay, 180);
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
