// celnav plan: twilight and rise/set times against DE405 (tools/plan/true_twilight.py), the
// listed bodies against the form's reduction of the same instant, the suggested sets, and
// the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli/plan_command.h"
#include "tests/command_harness.h"
#include "almanac/bodies.h"
#include "almanac/calendar.h"
#include "cli/sight_computation.h"
#include "nav/magnitudes.h"
#include "nav/sky_plan.h"
#include "nav/twilight.h"
#include "screen/texts.h"

using namespace screens;

namespace {

struct TrueDay {
  const char* name;
  double latitude, longitude;  // north and east positive
  int year, month, day;        // local date
  double events[6];            // UT seconds from 1970, -1 for none
};

// Copied from tools/plan/true_twilight.txt (the output of tools/plan/true_twilight.py).
constexpr TrueDay kDays[] = {
#include "plan_truth_cases.inc"
};

constexpr const char* kEventKeys[6] = {"nautical_twilight_begins", "civil_twilight_begins", "sunrise",
                                       "sunset", "civil_twilight_ends", "nautical_twilight_ends"};

using command_test::Outcome;

Outcome Plan(std::vector<std::string> args) { return command_test::RunWithArgs(cli::RunPlanCommand, args); }

std::string DateText(const TrueDay& d) {
  char t[16];
  std::snprintf(t, sizeof t, "%04d-%02d-%02d", d.year, d.month, d.day);
  return t;
}

// The UT of an event in the JSON output as seconds from 1970, or -1 for null.
double JsonEventSeconds(const std::string& json, const std::string& key) {
  const std::size_t at = json.find("\"" + key + "\":{");
  if (at == std::string::npos) return -2;
  const std::size_t ut = json.find("\"ut\":", at);
  if (json.compare(ut + 5, 4, "null") == 0) return -1;
  int y, mo, d, h, mi;
  if (std::sscanf(json.c_str() + ut + 6, "%d-%d-%d %d:%d", &y, &mo, &d, &h, &mi) != 5) return -2;
  return almanac::SecondsOfDay(y, mo, d) + h * 3600.0 + mi * 60.0;
}

// The six events of every day in the table, to the second and as the command prints them.
TEST(PlanTruth, EventsAgreeWithDe405WithinOneMinute) {
  double largest = 0;
  const char* where = "";
  for (const TrueDay& d : kDays) {
    SCOPED_TRACE(d.name);
    const double zone = (d.longitude < 0 ? 1.0 : -1.0) * std::floor(std::fabs(d.longitude) / 15.0 + 0.5);
    nav::DayOfSun day;
    std::string why;
    ASSERT_TRUE(nav::FindDayOfSun(d.latitude, -d.longitude, almanac::SecondsOfDay(d.year, d.month, d.day) +
                                                               (12.0 + zone) * 3600.0, day, why)) << why;
    const nav::SunEvent* got[6] = {&day.nauticalMorning, &day.civilMorning, &day.sunrise,
                                   &day.sunset, &day.civilEvening, &day.nauticalEvening};
    const Outcome o = Plan({std::to_string(d.latitude), std::to_string(d.longitude), DateText(d), "--json"});
    ASSERT_EQ(o.status, 0) << o.err;
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(kEventKeys[i]);
      const double want = d.events[i], printed = JsonEventSeconds(o.out, kEventKeys[i]);
      if (want < 0) {
        EXPECT_FALSE(got[i]->found()) << "want none, got " << got[i]->utSeconds;
        EXPECT_EQ(printed, -1);
        continue;
      }
      ASSERT_TRUE(got[i]->found()) << "want " << want << ", got none";
      const double diff = std::fabs(got[i]->utSeconds - want);
      EXPECT_LE(diff, 60.0) << "want " << want << " got " << got[i]->utSeconds;
      EXPECT_LE(std::fabs(printed - want), 60.0) << "want " << want << " printed " << printed;
      if (diff > largest) {
        largest = diff;
        where = d.name;
      }
    }
  }
  std::printf("largest twilight-time difference from DE405: %.1f s (%s)\n", largest, where);
}

// A place and a UT minute of the sky the plan lists.
struct Case {
  double latitude, longitude;  // east positive
  int year, month, day, hour, minute;
};

// The sight the form would take of a body at a case's place and minute (UT).
cli::SightInput SightAt(const Case& c, std::string body, double sextantAltitude) {
  cli::SightInput in;
  in.body = std::move(body);
  in.year = c.year;
  in.month = c.month;
  in.day = c.day;
  in.packedTime = c.hour * 10000.0 + c.minute * 100.0;
  in.timeKind = nav::TimeKind::Universal;
  in.latitude = c.latitude;
  in.longitude = c.longitude;
  in.sextantAltitude = sextantAltitude;
  return in;
}

// The listed bodies' Hc and Zn are those of the form's reduction of the same sight.
TEST(PlanSky, ListedBodiesAgreeWithTheFormsReduction) {
  const Case cases[] = {{45.0, -60.0, 2028, 10, 15, 9, 51}, {-45.0, 170.0, 2028, 11, 20, 8, 10},
                        {12.5, -30.25, 2028, 8, 3, 20, 5},   {50.0, -5.0, 2027, 3, 14, 18, 40},
                        {-33.9, 151.2, 2026, 12, 31, 23, 50}};

  cli::SightComputer form;
  for (const Case& c : cases) {
    const double ut = almanac::SecondsOfDay(c.year, c.month, c.day) + c.hour * 3600.0 + c.minute * 60.0;
    std::vector<nav::SkyBody> bodies;
    ASSERT_TRUE(nav::BodiesAt(ut, c.latitude, -c.longitude, bodies));
    ASSERT_GE(bodies.size(), 5u);
    for (const nav::SkyBody& b : bodies) {
      SCOPED_TRACE(b.name);
      EXPECT_GE(b.hc, nav::kListLowest);
      EXPECT_LE(b.hc, nav::kListHighest);
      const cli::SightInput in = SightAt(c, std::string(b.name), b.hc);
      cli::SightResult r;
      cli::RowFault fault;
      ASSERT_TRUE(form.Compute(in, r, fault)) << fault.reason;
      EXPECT_NEAR(b.hc * 60.0, r.computedAltitude * 60.0, 0.05) << "want " << r.computedAltitude << " got " << b.hc;
      EXPECT_NEAR(b.zn, r.azimuth, 0.05) << "want " << r.azimuth << " got " << b.zn;
    }
  }
}

// Every star of the almanac that stands in the band is listed, and none outside it: the plan
// chooses from the whole catalogue. The altitudes are the form's, one sight a star.
TEST(PlanSky, EveryStarInTheBandIsListed) {
  const Case cases[] = {{45.0, -60.0, 2028, 10, 15, 22, 1}, {-33.9, 151.2, 2031, 12, 1, 9, 30},
                        {10.0, 40.0, 2045, 8, 9, 15, 50}};
  cli::SightComputer form;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.latitude) + " " + std::to_string(c.longitude));
    const double ut = almanac::SecondsOfDay(c.year, c.month, c.day) + c.hour * 3600.0 + c.minute * 60.0;
    std::vector<nav::SkyBody> bodies;
    ASSERT_TRUE(nav::BodiesAt(ut, c.latitude, -c.longitude, bodies));
    int listedStars = 0;
    for (std::string_view star : almanac::kStarNames) {
      const cli::SightInput in = SightAt(c, std::string(star), 45);
      cli::SightResult r;
      cli::RowFault fault;
      ASSERT_TRUE(form.Compute(in, r, fault)) << star << " " << fault.reason;
      const bool listed = std::any_of(bodies.begin(), bodies.end(), [&](const nav::SkyBody& b) { return b.name == star; });
      const double hc = r.computedAltitude;
      if (std::fabs(hc - nav::kListLowest) < 0.01 || std::fabs(hc - nav::kListHighest) < 0.01) continue;
      EXPECT_EQ(listed, hc > nav::kListLowest && hc < nav::kListHighest) << star << " Hc " << hc;
      listedStars += listed;
    }
    EXPECT_GE(listedStars, 15);
  }
}

// Polaris stands within 0.75 degree of the latitude: listed from 10 to 75 degrees of
// altitude and taken into a set from 15 to 70, like every other body.
TEST(PlanSky, PolarisIsListedBetween10And75Degrees) {
  const struct {
    double latitude;
    bool listed;
  } cases[] = {{-20.0, false}, {8.0, false}, {12.0, true}, {45.0, true}, {73.0, true}, {77.0, false}};
  const double ut = almanac::SecondsOfDay(2028, 10, 15) + 22 * 3600.0;
  for (const auto& c : cases) {
    std::vector<nav::SkyBody> bodies;
    ASSERT_TRUE(nav::BodiesAt(ut, c.latitude, 60.0, bodies));
    const auto polaris = std::find_if(bodies.begin(), bodies.end(), [](const nav::SkyBody& b) { return b.name == "POLARIS"; });
    EXPECT_EQ(polaris != bodies.end(), c.listed) << c.latitude;
    if (polaris != bodies.end()) {
      EXPECT_NEAR(polaris->hc, c.latitude, 0.75) << c.latitude;
      EXPECT_NEAR(polaris->magnitude, 2.0, 0.1);
    }
    // In a set only where it stands from 15 to 70 degrees.
    for (int count : {3, 4}) {
      nav::SightSet set;
      if (!nav::SuggestSet(bodies, count, set)) continue;
      for (const nav::SkyBody& b : set.bodies) {
        if (b.name == "POLARIS") {
          EXPECT_TRUE(b.hc >= nav::kSetLowest && b.hc <= nav::kSetHighest) << c.latitude;
        }
      }
    }
  }
}

// The Sun's GHA, declination and semi-diameter (degrees) at a UT instant (seconds from 1970),
// from Meeus's low-accuracy solar coordinates (Astronomical Algorithms, 2nd ed., ch. 25, with
// the mean sidereal time of ch. 12): within 0.01 degree, and independent of the tables.
void MeeusSun(double utSeconds, double& gha, double& declination, double& semiDiameter) {
  constexpr double r = 3.14159265358979323846 / 180.0;
  const double d = utSeconds / 86400.0 + 2440587.5 - 2451545.0, t = d / 36525.0;
  const double l0 = 280.46646 + 36000.76983 * t + 0.0003032 * t * t;
  const double m = (357.52911 + 35999.05029 * t - 0.0001537 * t * t) * r;
  const double e = 0.016708634 - 0.000042037 * t;
  const double c = (1.914602 - 0.004817 * t - 0.000014 * t * t) * std::sin(m) +
                   (0.019993 - 0.000101 * t) * std::sin(2 * m) + 0.000289 * std::sin(3 * m);
  const double distance = 1.000001018 * (1 - e * e) / (1 + e * std::cos(m + c * r));
  const double node = (125.04 - 1934.136 * t) * r;
  const double lambda = (l0 + c - 0.00569 - 0.00478 * std::sin(node)) * r;
  const double epsilon = (23.439291 - 0.0130042 * t + 0.00256 * std::cos(node)) * r;
  const double ra = std::atan2(std::cos(epsilon) * std::sin(lambda), std::cos(lambda)) / r;
  declination = std::asin(std::sin(epsilon) * std::sin(lambda)) / r;
  const double sidereal = 280.46061837 + 360.98564736629 * d + 0.000387933 * t * t;
  gha = std::fmod(std::fmod(sidereal - ra, 360.0) + 360.0, 360.0);
  semiDiameter = 959.63 / 3600.0 / distance;
}

// A plan of another year than the tables' first: each event of the day lies within a minute
// of the instant at which Meeus's Sun crosses the event's altitude.
TEST(PlanTruth, EventsOfOtherYearsAgreeWithAnIndependentSunWithinOneMinute) {
  struct Case {
    double latitude, longitude;  // north and east positive
    const char* date;
  };
  const Case cases[] = {{45.0, -60.0, "2027-10-15"}, {-33.9, 151.2, "2026-12-20"}, {60.0, 10.0, "2001-03-01"},
                        {10.0, -30.0, "2050-12-31"}};
  constexpr double r = 3.14159265358979323846 / 180.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    const Outcome o = Plan({std::to_string(c.latitude), std::to_string(c.longitude), c.date, "--json"});
    ASSERT_EQ(o.status, 0) << o.err;
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(kEventKeys[i]);
      const double at = JsonEventSeconds(o.out, kEventKeys[i]);
      ASSERT_GT(at, 0);
      // The Sun's altitude above the event's (the upper limb with 34' of refraction at rise
      // and set), a minute before and after the printed instant: of opposite signs.
      const auto above = [&](double ut) {
        double gha = 0, dec = 0, sd = 0;
        MeeusSun(ut, gha, dec, sd);
        const double sinH = std::sin(dec * r) * std::sin(c.latitude * r) +
                            std::cos(dec * r) * std::cos(c.latitude * r) * std::cos((gha + c.longitude) * r);
        const double event = i == 2 || i == 3 ? -34.0 / 60.0 - sd : (i == 1 || i == 4 ? -6.0 : -12.0);
        return std::asin(sinH) / r - event;
      };
      EXPECT_LT(above(at - 60.0) * above(at + 60.0), 0.0) << "no crossing within a minute of " << at;
    }
  }
}

// The planets' magnitudes of the years without the generated table come from the mean
// orbits; over the table's year they agree with its DE405 values within 0.01 magnitude.
TEST(PlanSky, PlanetMagnitudesFromTheOrbitsAgreeWithTheTable) {
  for (const char* planet : {"VENUS", "MARS", "JUPITER", "SATURN"}) {
    SCOPED_TRACE(planet);
    for (int day = 0; day <= 368; day += 4) {
      double table = 0, orbit = 0;
      ASSERT_TRUE(nav::PlanetMagnitude(planet, 2028, day, table));
      const double julianDay = 2440587.5 + static_cast<double>(almanac::DaysFromCivil(2028, 1, 1)) + day - 1;
      ASSERT_TRUE(nav::PlanetMagnitudeFromOrbits(planet, julianDay, orbit));
      EXPECT_NEAR(orbit, table, 0.01) << "day " << day;
    }
    // Another year takes the orbits: 1 January 2027 is day 366 of 2026 and day 1 of 2027.
    double endOf2026 = 0, startOf2027 = 0;
    ASSERT_TRUE(nav::PlanetMagnitude(planet, 2026, 366.0, endOf2026));
    ASSERT_TRUE(nav::PlanetMagnitude(planet, 2027, 1.0, startOf2027));
    EXPECT_DOUBLE_EQ(endOf2026, startOf2027);
  }
  double m = 0;
  EXPECT_FALSE(nav::PlanetMagnitude("SIRIUS", 2027, 10, m));
}

nav::SkyBody Body(const char* name, double magnitude, double hc, double zn) { return {name, magnitude, hc, zn}; }

// Sets: the widest least gap, the brightest among equal spreads, the altitude band, the Sun
// left out, too few bodies.
TEST(PlanSky, SuggestedSetsAreWidestThenBrightest) {
  std::vector<nav::SkyBody> sky = {Body("A", 1.0, 40, 0),    Body("B", 1.5, 40, 119),   Body("C", 2.0, 40, 240),
                                   Body("D", 0.0, 40, 100),  Body("E", 0.5, 40, 120.4), Body("LOW", -1.0, 12, 60),
                                   Body("HIGH", -1.0, 72, 180), Body("SUN LL", -26.7, 40, 300)};
  nav::SightSet set;
  ASSERT_TRUE(nav::SuggestSet(sky, 3, set));
  // A, B/E, C are all about 120 apart; E (120.4) is brighter than B (119) at the same
  // rounded spread of 120; the set is written brightest first.
  ASSERT_EQ(set.bodies.size(), 3u);
  EXPECT_EQ(set.bodies[0].name, "E");
  EXPECT_EQ(set.bodies[1].name, "A");
  EXPECT_EQ(set.bodies[2].name, "C");
  EXPECT_NEAR(set.spread, 119.6, 1e-9);
  // Four: 0, 100, 240 and one of 119/120.4 give gaps of at most 100/120/140...; the least gap
  // is best with D out: A, B or E, C leave 3 bodies only, so D must come in.
  ASSERT_TRUE(nav::SuggestSet(sky, 4, set));
  EXPECT_EQ(set.bodies.size(), 4u);
  for (const nav::SkyBody& b : set.bodies) {
    EXPECT_NE(b.name, "LOW");
    EXPECT_NE(b.name, "HIGH");
    EXPECT_NE(b.name, "SUN LL");
  }
  const std::vector<nav::SkyBody> two = {Body("A", 1.0, 40, 0), Body("B", 1.0, 40, 180), Body("LOW", 0, 14.9, 90)};
  EXPECT_FALSE(nav::SuggestSet(two, 3, set));
}

// A set that crowds in azimuth cuts at small angles: below 30 deg for three bodies or 20 deg
// for four (the spread in whole degrees, as written) it is not offered.
TEST(PlanSky, ACrowdedSetIsNotOffered) {
  struct Case {
    int count;
    double spread;  // the least gap, degrees
    bool good;
  };
  const Case cases[] = {{3, 29.4, false}, {3, 29.5, true}, {3, 120.0, true}, {3, 1.0, false},
                        {4, 19.4, false}, {4, 19.5, true}, {4, 29.0, true},  {4, 0.6, false}};
  for (const Case& c : cases) {
    nav::SightSet set;
    set.bodies.assign(static_cast<std::size_t>(c.count), Body("A", 1.0, 40, 0));
    set.spread = c.spread;
    EXPECT_EQ(nav::IsGoodSet(set), c.good) << c.count << " bodies, spread " << c.spread;
  }
  // The best of four bodies that stand within 30 deg of each other is found, and is no good.
  const std::vector<nav::SkyBody> crowded = {Body("A", 1.0, 40, 10), Body("B", 1.0, 40, 20), Body("C", 1.0, 40, 31),
                                             Body("D", 1.0, 40, 40)};
  nav::SightSet set;
  ASSERT_TRUE(nav::SuggestSet(crowded, 3, set));
  EXPECT_NEAR(set.spread, 10.0, 1e-9);
  EXPECT_FALSE(nav::IsGoodSet(set));
  ASSERT_TRUE(nav::SuggestSet(crowded, 4, set));
  EXPECT_FALSE(nav::IsGoodSet(set));
}

// With the Sun above -3 deg only the Sun, the Moon and Venus at magnitude -4.0 or brighter
// are listed; in twilight and at night every body of the band.
TEST(PlanSky, ByDayOnlyTheSunTheMoonAndABrightVenusAreListed) {
  const auto takenByDay = [](const nav::SkyBody& b) {
    return b.name == "SUN LL" || b.name == "MOON LL" || b.name == "MOON UL" ||
           (b.name == "VENUS" && b.magnitude <= -4.0);
  };
  int venusKept = 0, venusDropped = 0, days = 0, nights = 0;
  // Every 8 days of 2028 at 36 40 N 24 30 W, at 08:00, 11:00 and 14:00 UT (the Sun up) and
  // 23:00 UT (night).
  for (int day = 0; day < 366; day += 8) {
    for (int hour : {8, 11, 14, 23}) {
      const double ut = almanac::SecondsOfDay(2028, 1, 1) + day * 86400.0 + hour * 3600.0;
      std::vector<nav::SkyBody> all;
      nav::Sky sky;
      ASSERT_TRUE(nav::BodiesAt(ut, 36.0 + 40.0 / 60, 24.5, all));
      ASSERT_TRUE(nav::SkyAt(ut, 36.0 + 40.0 / 60, 24.5, sky));
      EXPECT_EQ(sky.byDay, sky.sunHc > -3.0);
      std::vector<nav::SkyBody> want;
      for (const nav::SkyBody& b : all) {
        if (!sky.byDay || takenByDay(b)) want.push_back(b);
        if (sky.byDay && b.name == "VENUS") ++(takenByDay(b) ? venusKept : venusDropped);
      }
      ASSERT_EQ(sky.bodies.size(), want.size()) << "day " << day << " hour " << hour;
      for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(sky.bodies[i].name, want[i].name);
      ++(sky.byDay ? days : nights);
    }
  }
  // The table held both kinds of instant, and Venus both bright and faint by day.
  EXPECT_GT(days, 0);
  EXPECT_GT(nights, 0);
  EXPECT_GT(venusKept, 0);
  EXPECT_GT(venusDropped, 0);
}

// The text of a plan at mid-latitudes: every event, both listings with their sets, and no
// line wider than the terminal.
TEST(PlanCommand, TextNamesEveryEventAndBothTwilights) {
  const Outcome o = Plan({"45 00.0 N", "60 00.0 W", "2028-10-15"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  for (const char* t : {"ZD +4", "Nautical twilight begins", "Sunrise", "Sunset", "Nautical twilight ends",
                        "Morning nautical twilight, middle at", "Evening nautical twilight, middle at",
                        "Three bodies: ", "Four bodies:  ", "spread"}) {
    EXPECT_NE(o.out.find(t), std::string::npos) << t << "\n" << o.out;
  }
  std::istringstream lines(o.out);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  for (const char* zero : {"-0.0 ", "-0 ", "-0'", "-00"}) EXPECT_EQ(o.out.find(zero), std::string::npos) << zero;
  EXPECT_EQ(o.out.find("nan"), std::string::npos);
}

// Polar day: every event none with its reason, no twilight listing, and --at still lists.
TEST(PlanCommand, PolarDayGivesNoneAndListsAtTheGivenTime) {
  Outcome o = Plan({"70 00.0 N", "20 00.0 E", "2028-07-15"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("Sunrise                   none     (Sun stays above the horizon)"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("Morning: no nautical twilight"), std::string::npos) << o.out;
  o = Plan({"70 00.0 N", "20 00.0 E", "2028-07-15", "--at", "23:30", "--json"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("\"sunrise\":{\"zt\":null,\"ut\":null,\"note\":\"Sun stays above the horizon\"}"),
            std::string::npos) << o.out;
  // Under the midnight sun the listing says why it holds no star.
  EXPECT_NE(o.out.find("\"when\":\"at\",\"ut\":\"2028-07-15 22:30\",\"zt\":\"23:30\",\"note\":\"The Sun stands at "),
            std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("\"bodies\":[{"), std::string::npos) << o.out;
}

// By day the plan lists only what can be taken by day and says why: no star with the Sun
// 47 deg up, none under the midnight sun; the twilight listings carry no such note.
TEST(PlanCommand, ByDayThePlanSaysWhyNoStarIsListed) {
  const char* const stars[] = {"VEGA", "ARCTURUS", "ALTAIR", "DENEB", "CAPELLA", "KOCHAB", "DUBHE", "POLARIS"};
  const std::vector<std::string> cases[] = {{"36 40 N", "24 30 W", "2028-08-14", "--at", "09:00"},
                                            {"70 00.0 N", "20 00.0 E", "2028-07-15", "--at", "23:30"}};
  for (const std::vector<std::string>& args : cases) {
    const Outcome o = Plan(args);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("(above -3 deg): by day only the Sun, the Moon and\n"
                         "  Venus (magnitude -4.0 or brighter) can be taken; no star is listed.\n"),
              std::string::npos)
        << o.out;
    for (const char* star : stars) EXPECT_EQ(o.out.find(star), std::string::npos) << star << "\n" << o.out;
    std::istringstream lines(o.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    std::vector<std::string> json = args;
    json.push_back("--json");
    const Outcome j = Plan(json);
    EXPECT_NE(j.out.find("\"note\":\"The Sun stands at "), std::string::npos) << j.out;
    EXPECT_EQ(j.out.find("\n"), j.out.size() - 1);
  }
  const Outcome day = Plan(cases[0]);
  EXPECT_NE(day.out.find("The Sun stands at 47 22.9' (above -3 deg)"), std::string::npos) << day.out;
  EXPECT_NE(day.out.find("  SUN LL "), std::string::npos) << day.out;
  const Outcome twilight = Plan({"45 00.0 N", "60 00.0 W", "2028-10-15"});
  EXPECT_EQ(twilight.out.find("The Sun stands"), std::string::npos) << twilight.out;
  EXPECT_EQ(twilight.out.find("no good set"), std::string::npos) << twilight.out;
}

// --at with seconds: the listing is named by the instant its numbers are for, not by the
// minute it rounds to (Hc moves up to 7' in 30 s).
TEST(PlanCommand, AnInstantWithSecondsIsNamedWithThem) {
  Outcome o = Plan({"70 00.0 N", "20 00.0 E", "2028-07-15", "--at", "23:30:30"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("Bodies at 23:30:30 ZT (2028-07-15 22:30:30 UT)"), std::string::npos) << o.out;
  o = Plan({"70 00.0 N", "20 00.0 E", "2028-07-15", "--at", "23:30:30", "--json"});
  EXPECT_NE(o.out.find("\"when\":\"at\",\"ut\":\"2028-07-15 22:30:30\",\"zt\":\"23:30:30\""), std::string::npos)
      << o.out;
  // Whole minutes keep their shape.
  o = Plan({"70 00.0 N", "20 00.0 E", "2028-07-15", "--at", "23:30:00"});
  EXPECT_NE(o.out.find("Bodies at 23:30 ZT (2028-07-15 22:30 UT)"), std::string::npos) << o.out;
}

// The zone description as the heading shows it: no dangling point, no sign on a zero.
TEST(PlanCommand, TheHeadingWritesAnyZoneAsANumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"+4", "ZD +4 "},    {"-13.75", "ZD -13.75 "}, {"5.5", "ZD +5.5 "}, {"4.999", "ZD +5 "},
      {"0.001", "ZD 0 "},  {"-0.001", "ZD 0 "},      {"-4.001", "ZD -4 "}, {"0", "ZD 0 "},
  };
  for (const auto& [zone, heading] : cases) {
    const Outcome o = Plan({"10", "-60", "2028-10-15", "--zone", zone});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.substr(0, o.out.find('\n')).find(heading), std::string::npos) << zone << ": " << o.out.substr(0, 80);
  }
}

// The date line: the same local date a day apart in UT, zone times on the local date.
TEST(PlanCommand, BothSidesOfTheDateLine) {
  const Outcome east = Plan({"-15", "179.5", "2028-08-15", "--json"});
  const Outcome west = Plan({"-15", "-179.5", "2028-08-15", "--json"});
  ASSERT_EQ(east.status, 0);
  ASSERT_EQ(west.status, 0);
  EXPECT_NE(east.out.find("\"zone\":-12.00"), std::string::npos);
  EXPECT_NE(west.out.find("\"zone\":12.00"), std::string::npos);
  EXPECT_NEAR(JsonEventSeconds(west.out, "sunrise") - JsonEventSeconds(east.out, "sunrise"), 86400.0, 300.0);
}

// Faults of the command: one line on standard error and status 2.
TEST(PlanCommand, RefusesWhatItCannotPlan) {
  const std::vector<std::vector<std::string>> cases = {
      {"45", "-60", "2051-10-15"},               // a year outside the almanac
      {"45", "-60", "2028-13-01"},               // no such date
      {"95", "-60", "2028-10-15"},               // latitude beyond the pole
      {"45", "-190", "2028-10-15"},              // longitude beyond 180
      {"45", "-60"},                             // no date
      {"45", "-60", "2028-10-15", "--zone", "15"},
      {"45", "-60", "2028-10-15", "--at", "25:00"},
      {"45", "-60", "2028-10-15", "--colour"},
  };
  for (const auto& args : cases) {
    const Outcome o = Plan(args);
    EXPECT_EQ(o.status, 2) << args.back();
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    EXPECT_EQ(o.err.rfind("celnav plan: ", 0), 0u) << o.err;
  }
  // A date of a year outside the span is named as outside the almanac, with the span.
  const Outcome outside = Plan({"45", "-60", "2000-03-01"});
  EXPECT_EQ(outside.status, 2);
  EXPECT_NE(outside.err.find("outside the almanac (January 2001 to December 2050)"), std::string::npos)
      << outside.err;
}

}  // namespace
