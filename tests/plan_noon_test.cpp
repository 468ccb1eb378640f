// celnav plan: the local apparent noon of a place and of a ship under way against DE405
// (tools/plan/meridian_passage.py), the sextant altitudes to preset against the readings
// made backwards from DE405 (tools/sights/preset.py), the exact inverse of the corrections,
// and the refusals of the new options.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/body.h"
#include "almanac/calendar.h"
#include "cli/plan_command.h"
#include "tests/command_harness.h"
#include "nav/corrections.h"
#include "nav/meridian_passage.h"
#include "nav/twilight.h"
#include "nav/ut_instant.h"

namespace {

constexpr double kRadians = 3.14159265358979323846 / 180.0;

struct TrueNoon {
  const char* name;
  double latitude, longitude;  // the DR position, north and east positive
  int year, month, day;        // local date
  double course, speed;        // degrees true, knots; 0 knots for a place
  double drHours;              // zone time of the DR position
  double ut;                   // the passage, UT seconds from 1970
  double shipLatitude, shipLongitude, hc;  // the ship then, the Sun's true Hc (degrees)
};

// Copied from tools/plan/meridian_passage.txt.
constexpr TrueNoon kNoons[] = {
#include "plan_noon_cases.inc"
};

struct TruePreset {
  double latitude, longitude;  // north and east positive
  int year, month, day;        // local date
  const char* zoneTime;        // the plan's --at
  double eyeHeight, icMinutes;
  const char* body;
  double hs;  // degrees, unrounded
};

// Copied from tools/sights/preset.txt.
constexpr TruePreset kPresets[] = {
#include "plan_preset_cases.inc"
};

using command_test::Outcome;

Outcome Plan(const std::vector<std::string>& args) { return command_test::RunWithArgs(cli::RunPlanCommand, args); }

std::string DateText(int y, int m, int d) {
  char t[16];
  std::snprintf(t, sizeof t, "%04d-%02d-%02d", y, m, d);
  return t;
}

std::string Number(double v) {
  char t[32];
  std::snprintf(t, sizeof t, "%.4f", v);
  return t;
}

// A number that follows `"key":` after `from` in a JSON line, or NaN.
double JsonNumber(const std::string& json, std::size_t from, const std::string& key) {
  const std::size_t at = json.find("\"" + key + "\":", from);
  if (at == std::string::npos) return std::nan("");
  return std::strtod(json.c_str() + at + key.size() + 3, nullptr);
}

// The UT of the local apparent noon in a JSON plan, seconds from 1970, or NaN.
double JsonNoonSeconds(const std::string& json) {
  const std::size_t at = json.find("\"local_apparent_noon\":{\"zt\":");
  if (at == std::string::npos) return std::nan("");
  int y, mo, d, h, mi, s;
  const std::size_t ut = json.find("\"ut\":\"", at);
  if (std::sscanf(json.c_str() + ut + 6, "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) != 6) return std::nan("");
  return almanac::SecondsOfDay(y, mo, d) + h * 3600.0 + mi * 60.0 + s;
}

std::vector<std::string> NoonArgs(const TrueNoon& c) {
  std::vector<std::string> args = {Number(c.latitude), Number(c.longitude), DateText(c.year, c.month, c.day)};
  if (c.speed > 0) {
    char dr[16];
    const int s = static_cast<int>(std::lround(c.drHours * 3600.0));
    std::snprintf(dr, sizeof dr, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    args.insert(args.end(), {"--course", Number(c.course), "--speed", Number(c.speed), "--dr-time", dr});
  }
  return args;
}

// The meridian passage of every place and ship of the table, by the routine and as the
// command prints it: the time within 30 s, the Sun's Hc within 0.1', the ship within 0.1'.
TEST(PlanNoonTruth, MeridianPassageAgreesWithDe405) {
  double worstSeconds = 0, worstPrinted = 0, worstHc = 0, worstShip = 0;
  for (const TrueNoon& c : kNoons) {
    SCOPED_TRACE(c.name);
    const double zone = (c.longitude < 0 ? 1.0 : -1.0) * std::floor(std::fabs(c.longitude) / 15.0 + 0.5);
    const double midnight = almanac::SecondsOfDay(c.year, c.month, c.day) + zone * 3600.0;
    nav::ShipTrack track{c.latitude, -c.longitude, midnight + c.drHours * 3600.0, c.course, c.speed};
    nav::MeridianPassage p;
    std::string why;
    ASSERT_TRUE(nav::FindMeridianPassage(track, midnight + 12.0 * 3600.0, p, why)) << why;
    EXPECT_NEAR(p.utSeconds, c.ut, 30.0) << "want " << c.ut << " got " << p.utSeconds;
    EXPECT_NEAR(p.sunHc * 60.0, c.hc * 60.0, 0.1) << "want " << c.hc << " got " << p.sunHc;
    const double dLon = std::remainder(-p.longitudeWest - c.shipLongitude, 360.0);
    const double shipMiles = std::hypot((p.latitude - c.shipLatitude) * 60.0,
                                        dLon * 60.0 * std::cos(c.shipLatitude * kRadians));
    EXPECT_LE(shipMiles, 0.1) << "want " << c.shipLatitude << " " << c.shipLongitude << " got " << p.latitude << " "
                              << -p.longitudeWest;
    worstSeconds = std::max(worstSeconds, std::fabs(p.utSeconds - c.ut));
    worstHc = std::max(worstHc, std::fabs(p.sunHc - c.hc) * 60.0);
    worstShip = std::max(worstShip, shipMiles);

    std::vector<std::string> args = NoonArgs(c);
    args.push_back("--json");
    const Outcome o = Plan(args);
    ASSERT_EQ(o.status, 0) << o.err;
    const double printed = JsonNoonSeconds(o.out);
    EXPECT_NEAR(printed, c.ut, 30.0) << "want " << c.ut << " printed " << printed;
    const std::size_t noon = o.out.find("\"local_apparent_noon\"");
    EXPECT_NEAR(JsonNumber(o.out, noon, "hc_deg") * 60.0, c.hc * 60.0, 0.1);
    worstPrinted = std::max(worstPrinted, std::fabs(printed - c.ut));
    // The ship's position then is written only for a ship under way.
    const std::size_t end = o.out.find('}', noon);
    EXPECT_EQ(o.out.substr(noon, end - noon).find("\"lat\":") != std::string::npos, c.speed > 0);
    if (c.speed > 0) {
      EXPECT_NEAR(JsonNumber(o.out, noon, "lon"), c.shipLongitude, 0.1 / 60.0);
    }
  }
  std::printf("meridian passage against DE405: worst %.2f s (routine), %.2f s (printed to the second), "
              "Hc %.3f', ship %.3f nmi\n",
              worstSeconds, worstPrinted, worstHc, worstShip);
}

// The text of a plan: the noon between sunrise and sunset to the second, aligned with the
// table; a ship under way is named with its course, speed and DR in the lines after it.
// (The times and altitudes are those of the table: 60s_february and ship_east_20kn.)
TEST(PlanNoon, TheLineStandsInTheOrderOfTheDay) {
  Outcome o = Plan({"60 00.0 S", "65 00.0 W", "2028-02-11"});
  ASSERT_EQ(o.status, 0) << o.err;
  const std::size_t sunrise = o.out.find("\nSunrise "), noon = o.out.find("\nLocal apparent noon       "),
                    sunset = o.out.find("\nSunset ");
  ASSERT_NE(noon, std::string::npos) << o.out;
  EXPECT_LT(sunrise, noon);
  EXPECT_EQ(o.out.find('\n', noon + 1) + 1, sunset + 1) << o.out;
  const std::string line = o.out.substr(noon + 1, sunset - noon - 1);
  EXPECT_EQ(line, "Local apparent noon       12:34:11 2028-02-11 16:34:11  Hc 44 01.3'");
  EXPECT_EQ(o.out.find("(ship on"), std::string::npos);

  o = Plan({"45 00.0 N", "10 00.0 W", "2028-10-15", "--course", "90", "--speed", "20"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("Local apparent noon       11:26:42 2028-10-15 12:26:42  Hc 36 10.7'\n"
                       "  (ship on 090 at 20.0 kn from 45 00.0' N  10 00.0' W at 12:00:00 ZT;\n"
                       "   at noon 45 00.0' N  10 15.7' W)\n"
                       "Sunset "),
            std::string::npos)
      << o.out;
  std::istringstream lines(o.out);
  for (std::string l; std::getline(lines, l);) EXPECT_LE(l.size(), 80u) << l;
}

// Polar night: the Sun crosses the meridian below the horizon, and the plan says how far.
TEST(PlanNoon, UnderThePolarNightTheSunTransitsBelowTheHorizon) {
  const Outcome o = Plan({"70 00.0 S", "20 00.0 E", "2028-07-15"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("Local apparent noon       11:46:02 2028-07-15 10:46:02  Hc -1 23.8'"), std::string::npos)
      << o.out;
}

// The sextant altitude to preset for stars, planets, the Sun's and the Moon's limbs and
// heights of eye from 0 to 100 m: within 0.1' of the reading made backwards from DE405, and
// Venus and Mars, whose phase is lit by the Sun at the plan's place, within 0.01' (hs_deg has
// four decimals, 0.003').
TEST(PlanPresetTruth, PresetAltitudesAgreeWithTheSightMakers) {
  double worst = 0;
  const char* where = "";
  for (const TruePreset& c : kPresets) {
    SCOPED_TRACE(c.body);
    const Outcome o = Plan({Number(c.latitude), Number(c.longitude), DateText(c.year, c.month, c.day), "--at",
                            c.zoneTime, "--he", Number(c.eyeHeight), "--ic", Number(c.icMinutes), "--json"});
    ASSERT_EQ(o.status, 0) << o.err;
    const std::size_t at = o.out.find("{\"name\":\"" + std::string(c.body) + "\"");
    ASSERT_NE(at, std::string::npos) << o.out;
    const double hs = JsonNumber(o.out, at, "hs_deg");
    const bool planet = std::string(c.body) == "VENUS" || std::string(c.body) == "MARS";
    EXPECT_NEAR(hs * 60.0, c.hs * 60.0, planet ? 0.01 : 0.1) << "want " << c.hs << " got " << hs;
    if (std::fabs(hs - c.hs) * 60.0 > worst) {
      worst = std::fabs(hs - c.hs) * 60.0;
      where = c.body;
    }
  }
  std::printf("preset Hs against the readings from DE405: worst %.3f' (%s)\n", worst, where);
}

// Hs worked back gives, through the forward corrections, Ho within 0.001' at every altitude
// of the list: also across the steps of Venus's additional correction (scheme 5 in June),
// for the Moon's limbs low and high, and for a reading off an artificial horizon.
TEST(PlanPreset, TheSextantAltitudeIsTheExactInverseOfTheCorrections) {
  struct Case {
    const char* body;
    double eyeHeight, icMinutes;
    bool artificialHorizon;
  } cases[] = {{"VENUS", 10.0, -1.2, false}, {"MARS", 0.0, 30.0, false},  {"MOON LL", 100.0, -30.0, false},
               {"MOON UL", 3.0, 0.0, false}, {"SUN UL", 5.0, 2.0, false}, {"VEGA", 0.0, 1.5, true}};
  const double ut = almanac::SecondsOfDay(2028, 6, 10) + 20.0 * 3600.0;
  almanac::Instant instant;
  ASSERT_TRUE(nav::UtInstant(ut, instant));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const almanac::Body& body = almanac::BodyNamed(c.body);
    almanac::AlmanacValues values;
    ASSERT_TRUE(nav::AlmanacAtInstant(body, ut, values));
    nav::Sight sight;
    sight.body = body;
    sight.instant = instant;
    sight.eyeHeight = c.eyeHeight;
    sight.indexCorrection = c.icMinutes / 60.0;
    sight.artificialHorizon = c.artificialHorizon;
    int steps = 0;
    double lastAdditional = 0;
    for (double ho = 10.0; ho <= 75.0; ho += 0.01) {
      double hs = 0;
      ASSERT_TRUE(nav::SextantAltitudeFor(sight, values, ho, hs)) << ho;
      sight.sextantAltitude = hs;
      const nav::Corrections k = nav::CorrectAltitude(sight, values);
      ASSERT_NEAR(k.observedAltitude * 60.0, ho * 60.0, 0.001) << "Ho " << ho << " Hs " << hs;
      steps += ho > 10.0 && k.additionalCorrection != lastAdditional;
      lastAdditional = k.additionalCorrection;
    }
    if (body.name == std::string_view("VENUS")) {
      EXPECT_GE(steps, 3);
    }
  }
}

// Without --he the listings stay as they were; with it each body's row gains its Hs, and the
// header its column, at the end of the line.
TEST(PlanPreset, TheColumnIsAddedOnlyWithAHeightOfEye) {
  const std::vector<std::string> base = {"45 00.0 N", "60 00.0 W", "2028-10-15"};
  const Outcome plain = Plan(base);
  std::vector<std::string> args = base;
  args.insert(args.end(), {"--he", "10", "--ic", "-1.2"});
  const Outcome preset = Plan(args);
  ASSERT_EQ(preset.status, 0) << preset.err;
  EXPECT_EQ(plain.out.find("Hs"), std::string::npos);
  std::istringstream a(plain.out), b(preset.out);
  int extended = 0;
  for (std::string p, q; std::getline(a, p) && std::getline(b, q);) {
    ASSERT_EQ(q.compare(0, p.size(), p), 0) << "want " << p << "\ngot  " << q;
    if (q.size() > p.size()) {
      ++extended;
      EXPECT_EQ(q.compare(p.size(), 3, "   "), 0) << q;
    }
  }
  EXPECT_GT(extended, 20);
  EXPECT_NE(preset.out.find("  Body               Mag   Hc             Zn   Hs\n"), std::string::npos);
  // Kochab's reading as tools/sights/preset.py makes it, at the end of its row.
  const std::size_t kochab = preset.out.find("  KOCHAB ");
  EXPECT_EQ(preset.out.substr(kochab, preset.out.find('\n', kochab) - kochab).substr(44), "   36 41.0'");
  args.push_back("--json");
  const Outcome json = Plan(args);
  const std::size_t at = json.out.find("{\"name\":\"KOCHAB\"");
  const std::string member = json.out.substr(at, json.out.find('}', at) - at);
  EXPECT_NE(member.find(",\"zn_deg\":"), std::string::npos) << member;
  EXPECT_NE(member.find(",\"hs_deg\":36.68"), std::string::npos) << member;
  EXPECT_NE(member.find(",\"hs\":\"36 41.0'\""), std::string::npos) << member;
  EXPECT_EQ(Plan(base).out.find("hs_deg"), std::string::npos);
}

// Faults of the new options: one line on standard error and status 2.
TEST(PlanNoon, RefusesBadCourseSpeedHeightAndIndexCorrection) {
  const std::vector<std::vector<std::string>> cases = {
      {"--course", "90"},                                  // speed missing
      {"--speed", "12"},                                   // course missing
      {"--course", "361", "--speed", "12"},                // beyond the circle
      {"--course", "-1", "--speed", "12"},
      {"--course", "90", "--speed", "40.5"},               // faster than any ship
      {"--course", "90", "--speed", "-3"},
      {"--course", "NaN", "--speed", "3"},
      {"--dr-time", "10:00"},                              // no course and speed to run on
      {"--course", "90", "--speed", "12", "--dr-time", "24:30"},
      {"--he", "100.5"},                                   // beyond any bridge
      {"--he", "-1"},
      {"--he", "1e308"},                                   // a number, far out of range
      {"--ic", "2"},                                       // no height of eye
      {"--he", "5", "--ic", "30.1"},
      {"--he", "5", "--ic", "-31"},
      {"--he"},
  };
  for (const auto& extra : cases) {
    std::vector<std::string> args = {"45", "-10", "2028-10-15"};
    args.insert(args.end(), extra.begin(), extra.end());
    const Outcome o = Plan(args);
    EXPECT_EQ(o.status, 2) << extra.back();
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    EXPECT_EQ(o.err.rfind("celnav plan: ", 0), 0u) << o.err;
  }
  // The bounds themselves are taken.
  EXPECT_EQ(Plan({"45", "-10", "2028-10-15", "--course", "360", "--speed", "40", "--he", "100", "--ic", "-30"}).status,
            0);
  EXPECT_EQ(Plan({"45", "-10", "2028-10-15", "--course", "0", "--speed", "0", "--he", "0", "--ic", "+30"}).status, 0);
}

// A ship near the pole: a run into the pole, or a longitude that turns as fast as the Sun's
// hour angle, has no meridian passage to give; the plan says so instead of a wrong time.
TEST(PlanNoon, NearThePoleTheRunIsRefused) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"89.5", "-10", "2028-06-15", "--course", "0", "--speed", "40"},
        std::vector<std::string>{"86", "-10", "2028-06-15", "--course", "90", "--speed", "40"}}) {
    const Outcome o = Plan(args);
    EXPECT_EQ(o.status, 2) << o.out;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  }
  // Standing still at the pole itself, the passage is that of the meridian given.
  EXPECT_EQ(Plan({"90", "-10", "2028-06-15"}).status, 0);
}

}  // namespace
