#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "almanac/calendar.h"
#include "nav/packed.h"
#include "nav/time_reduction.h"
#include "nav/ut_instant.h"

using nav::TimeKind;

namespace {

struct Reduced {
  double ut;
  int dayOfMonth, dayOfYear;
  double zd;
};

Reduced Reduce(double watchTime, double correctionSeconds, TimeKind kind, double longitude, int day,
               int month, int year = 2028) {
  nav::WatchReading w;
  w.watchTime = watchTime;
  w.watchCorrection = correctionSeconds / 3600.0;
  w.kind = kind;
  w.longitude = longitude;
  w.localDay = day;
  w.month = month;
  w.year = year;
  const nav::ReducedTime r = nav::TimeReduction(w);
  return {r.instant.ut, r.instant.dayOfMonth, r.instant.dayOfYear, r.zoneDescription};
}

}  // namespace

TEST(TimeReduction, AcrossMidnightAndLeapDay) {
  const auto S = TimeKind::Zone, D = TimeKind::Daylight, U = TimeKind::Universal;
  struct Case {
    double time, corr; TimeKind kind; double lon; int day, month, year;
    double ut; int dom, doy; double zd;
  } cases[] = {
      {22, 0, S, 75, 1, 3, 2028, 3, 2, 62, 5},        // u = 27: the next Greenwich day
      {2, 0, S, -75, 1, 3, 2028, 21, 0, 60, -5},      // u < 0: 29 February in a leap year
      {2, 0, S, -75, 1, 3, 2027, 21, 0, 59, -5},      // ... and 28 February otherwise
      {10, 0, U, 75, 15, 8, 2028, 10, 15, 228, 0},    // universal time ignores the longitude
      {10, 0, D, 75, 15, 8, 2028, 14, 15, 228, 4},    // daylight time: one hour less
      {12, 0, S, 7.4, 31, 12, 2028, 12, 31, 366, 0},  // 7.4 W is zone 0
      {12, 0, S, 7.5, 31, 12, 2028, 13, 31, 366, 1},  // halves go to the next zone
      // Over the New Year the day of the year runs on in the local date's year.
      {22, 0, S, 75, 31, 12, 2027, 3, 32, 366, 5},    // 1 January 2028: day 366 of 2027
      {22, 0, S, 75, 31, 12, 2028, 3, 32, 367, 5},    // ... and day 367 of a leap year
      {2, 0, S, -75, 1, 1, 2028, 21, 0, 0, -5},       // 31 December 2027: day 0 of 2028
      // The century rule: 2100 has no 29 February, 2000 has.
      {2, 0, S, -75, 1, 3, 2100, 21, 0, 59, -5},      // 28 February 2100
      {10, 0, U, 0, 1, 3, 2100, 10, 1, 60, 0},        // 1 March 2100
      {2, 0, S, -75, 1, 3, 2000, 21, 0, 60, -5},      // 29 February 2000
  };
  for (const auto& c : cases) {
    const Reduced r = Reduce(c.time, c.corr, c.kind, c.lon, c.day, c.month, c.year);
    const std::string what = std::to_string(c.time) + " h kind " + std::to_string(static_cast<int>(c.kind)) +
                             " lon " + std::to_string(c.lon) + " year " + std::to_string(c.year);
    EXPECT_NEAR(r.ut, c.ut, 1e-9) << what << ": want UT " << c.ut << " got " << r.ut;
    EXPECT_EQ(r.dayOfMonth, c.dom) << what << ": want day " << c.dom << " got " << r.dayOfMonth;
    EXPECT_EQ(r.dayOfYear, c.doy) << what << ": want day of year " << c.doy << " got " << r.dayOfYear;
    EXPECT_EQ(r.zd, c.zd) << what << ": want ZD " << c.zd << " got " << r.zd;
  }
}

TEST(TimeReduction, WatchCorrectionOverMidnightMovesTheDay) {
  // 23:59:30 with +45 s is 00:00:15 of the next day, not of the same day.
  const Reduced r = Reduce(23.0 + 59.5 / 60.0, 45, TimeKind::Universal, 0, 15, 8);
  EXPECT_NEAR(r.ut, 15.0 / 3600.0, 1e-9) << "want 15 s got " << r.ut * 3600.0 << " s";
  EXPECT_EQ(r.dayOfMonth, 16);
  // A time that rounds up to 24:00:00 is 0 h of the next day.
  const Reduced s = Reduce(24.0 - 0.2 / 3600.0, 0, TimeKind::Universal, 0, 15, 8);
  EXPECT_EQ(s.ut, 0.0);
  EXPECT_EQ(s.dayOfMonth, 16);
}

TEST(TimeReduction, UniversalTimeIsAWholeSecond) {
  const Reduced r = Reduce(14.50694444 + 0.3 / 3600.0, 0, TimeKind::Universal, 0, 1, 7);
  EXPECT_NEAR(r.ut * 3600.0, std::round(r.ut * 3600.0), 1e-6) << "got " << r.ut * 3600.0 << " s";
}

// A UT instant (seconds from 1970) as the tables take it: its own date inside the carried
// years, the margin days at the ends of the span handed to the nearest year, nothing beyond.
TEST(UtInstant, DatesOfTheSpanAndItsMargins) {
  struct Case {
    int year, month, day;  // the Greenwich date
    double hours;
    bool served;
    almanac::Instant want;
  } cases[] = {
      {2028, 2, 29, 6.5, true, {2028, 2, 29, 60, 6.5}},
      {2026, 12, 31, 22.0, true, {2026, 12, 31, 365, 22.0}},
      {2027, 1, 1, 0.0, true, {2027, 1, 1, 1, 0.0}},
      {2000, 12, 31, 12.0, true, {2001, 1, 0, 0, 12.0}},
      {2051, 1, 1, 23.5, true, {2050, 12, 32, 366, 23.5}},
      {2000, 12, 30, 23.99, false, {}},
      {2051, 1, 2, 0.0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
    almanac::Instant t;
    ASSERT_EQ(nav::UtInstant(almanac::SecondsOfDay(c.year, c.month, c.day) + c.hours * 3600.0, t), c.served);
    if (!c.served) continue;
    EXPECT_EQ(t.year, c.want.year);
    EXPECT_EQ(t.month, c.want.month);
    EXPECT_EQ(t.dayOfMonth, c.want.dayOfMonth);
    EXPECT_EQ(t.dayOfYear, c.want.dayOfYear);
    EXPECT_NEAR(t.ut, c.want.ut, 1e-9);
  }
}

// The short way of a watch time of whole seconds gives the values of the split of the hours
// to the bit: every second of the day, under universal time and in every zone and daylight
// zone, over midnight both ways.
TEST(TimeReduction, WholeSecondsGiveTheSplitsValues) {
  struct Case {
    TimeKind kind;
    int zone;
  };
  std::vector<Case> cases = {{TimeKind::Universal, 0}};
  for (int zone = -12; zone <= 12; ++zone) {
    cases.push_back({TimeKind::Zone, zone});
    cases.push_back({TimeKind::Daylight, zone});
  }
  int differing = 0;
  for (const Case& c : cases) {
    for (int second = 0; second < 86400; ++second) {
      nav::WatchReading w;
      w.watchTime = nav::PackedTimeToHours(second / 3600 * 10000 + second / 60 % 60 * 100 + second % 60);
      w.kind = c.kind;
      w.longitude = 15.0 * c.zone;
      w.localDay = 31;
      w.month = 12;
      const nav::ReducedTime split = nav::TimeReduction(w);
      w.wholeSecond = second;
      const nav::ReducedTime whole = nav::TimeReduction(w);
      const bool same = std::bit_cast<std::uint64_t>(whole.instant.ut) == std::bit_cast<std::uint64_t>(split.instant.ut) &&
                        whole.instant.dayOfMonth == split.instant.dayOfMonth &&
                        whole.instant.dayOfYear == split.instant.dayOfYear && whole.zoneTime == split.zoneTime &&
                        whole.zoneDescription == split.zoneDescription;
      if (!same && ++differing <= 5) {
        ADD_FAILURE() << "second " << second << " zone " << c.zone << " kind " << static_cast<int>(c.kind) << ": ut "
                      << whole.instant.ut << " against " << split.instant.ut << ", day " << whole.instant.dayOfMonth
                      << " against " << split.instant.dayOfMonth;
      }
    }
  }
  EXPECT_EQ(differing, 0);
  // A correction, however small, takes the split.
  nav::WatchReading w;
  w.watchTime = nav::PackedTimeToHours(235959);
  w.watchCorrection = 1.0 / 3600.0;
  w.kind = TimeKind::Universal;
  w.wholeSecond = 86399;
  const nav::ReducedTime r = nav::TimeReduction(w);
  EXPECT_EQ(r.instant.ut, 0.0);
  EXPECT_EQ(r.instant.dayOfMonth, 2);
}
