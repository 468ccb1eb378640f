// The meridian passages of the Moon and of Aries at Greenwich, day by day: what any
// navigator's almanac shows of them.
#include <gtest/gtest.h>

#include <vector>

#include "almanac/bodies.h"
#include "almanac/body.h"
#include "almanac/calendar.h"
#include "nav/body_transit.h"

namespace {

constexpr double kDay = 86400.0;

// The passages of a body over a run of days from a date, and the days without one.
struct Passages {
  std::vector<double> found;
  int missed = 0;
};
Passages PassagesOver(const almanac::Body& body, int year, int month, int day, int days) {
  Passages p;
  const double start = almanac::DaysFromCivil(year, month, day) * kDay;
  for (int k = 0; k < days; ++k) {
    double t = 0;
    if (nav::PassageInDay(body, 0.0, 0.0, start + k * kDay, t)) {
      EXPECT_GE(t, start + k * kDay);
      EXPECT_LT(t, start + (k + 1) * kDay);
      p.found.push_back(t);
    } else {
      ++p.missed;
    }
  }
  return p;
}

TEST(BodyPassage, TheMoonMissesOneUpperPassageAMonthAndComesSome50MinutesLaterEachDay) {
  // A synodic month of 29.53 days holds 28.53 lunar days: one Greenwich day of it without an
  // upper passage (a lunar day is 24 h 38 min to 25 h 06 min long).
  for (const auto& [year, month] : {std::pair{2028, 9}, std::pair{2001, 1}, std::pair{2050, 11}}) {
    const Passages p = PassagesOver(almanac::BodyNamed(almanac::kMoonLowerLimb), year, month, 1, 30);
    EXPECT_EQ(p.missed, 1) << year << '-' << month;
    for (std::size_t i = 1; i < p.found.size(); ++i) {
      const double gap = p.found[i] - p.found[i - 1];
      EXPECT_GT(gap, kDay + 36 * 60.0) << year << '-' << month << " passage " << i;
      EXPECT_LT(gap, kDay + 68 * 60.0) << year << '-' << month << " passage " << i;
    }
  }
}

TEST(BodyPassage, AriesPassesOnceEverySiderealDay) {
  // A sidereal day is 23 h 56 m 04.09 s of UT (October: no day holds two passages, as one
  // near the September equinox does).
  const Passages p = PassagesOver(almanac::kAriesBody, 2028, 10, 1, 30);
  EXPECT_EQ(p.missed, 0);
  for (std::size_t i = 1; i < p.found.size(); ++i) {
    EXPECT_NEAR(p.found[i] - p.found[i - 1], 86164.09, 1.0) << i;
  }
}

}  // namespace
