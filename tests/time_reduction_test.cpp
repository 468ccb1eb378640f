#include <gtest/gtest.h>

#include <cmath>

#include "console/headless_console.h"
#include "entry/time_reduction.h"
#include "main/texts.h"

namespace {

struct Reduced {
  double ut, dayOfMonth, dayOfYear, zd;
};

Reduced Reduce(double watchTime, double correctionSeconds, std::string_view kind, double longitude,
               double day, double month, double year = 2028) {
  console::HeadlessConsole con;
  Program p(con);
  p.s.watchTime = watchTime;
  p.s.watchCorrectionHours = correctionSeconds / 3600.0;
  p.s.timeKind = std::string(kind);
  p.s.drLongitude = longitude;
  p.s.localDay = day;
  p.s.month = month;
  p.s.year = year;
  TimeReduction(p);
  return {p.s.universalTime, p.s.dayOfMonth, p.s.dayOfYear, p.s.zoneDescription};
}

}  // namespace

TEST(TimeReduction, AcrossMidnightAndLeapDay) {
  const auto S = texts::kZoneTimeText, D = texts::kDaylightTimeText, U = texts::kUniversalTimeText;
  struct Case {
    double time, corr; std::string_view kind; double lon, day, month, year;
    double ut, dom, doy, zd;
  } cases[] = {
      {22, 0, S, 75, 1, 3, 2028, 3, 2, 62, 5},        // u = 27: the next Greenwich day
      {2, 0, S, -75, 1, 3, 2028, 21, 0, 60, -5},      // u < 0: 29 February in a leap year
      {2, 0, S, -75, 1, 3, 2027, 21, 0, 59, -5},      // ... and 28 February otherwise
      {10, 0, U, 75, 15, 8, 2028, 10, 15, 228, 0},    // universal time ignores the longitude
      {10, 0, D, 75, 15, 8, 2028, 14, 15, 228, 4},    // daylight time: one hour less
      {12, 0, S, 7.4, 31, 12, 2028, 12, 31, 366, 0},  // 7.4 W is zone 0
      {12, 0, S, 7.5, 31, 12, 2028, 13, 31, 366, 1},  // halves go to the next zone
  };
  for (const auto& c : cases) {
    const Reduced r = Reduce(c.time, c.corr, c.kind, c.lon, c.day, c.month, c.year);
    EXPECT_NEAR(r.ut, c.ut, 1e-9) << c.time << " " << c.kind << " lon " << c.lon;
    EXPECT_EQ(r.dayOfMonth, c.dom) << c.time << " lon " << c.lon;
    EXPECT_EQ(r.dayOfYear, c.doy) << c.time << " lon " << c.lon;
    EXPECT_EQ(r.zd, c.zd) << c.lon;
  }
}

TEST(TimeReduction, WatchCorrectionOverMidnightMovesTheDay) {
  // 23:59:30 with +45 s is 00:00:15 of the next day, not of the same day.
  const Reduced r = Reduce(23.0 + 59.5 / 60.0, 45, texts::kUniversalTimeText, 0, 15, 8);
  EXPECT_NEAR(r.ut, 15.0 / 3600.0, 1e-9);
  EXPECT_EQ(r.dayOfMonth, 16);
  // A time that rounds up to 24:00:00 is 0 h of the next day.
  const Reduced s = Reduce(24.0 - 0.2 / 3600.0, 0, texts::kUniversalTimeText, 0, 15, 8);
  EXPECT_EQ(s.ut, 0.0);
  EXPECT_EQ(s.dayOfMonth, 16);
}

TEST(TimeReduction, UniversalTimeIsAWholeSecond) {
  const Reduced r = Reduce(14.50694444 + 0.3 / 3600.0, 0, texts::kUniversalTimeText, 0, 1, 7);
  EXPECT_NEAR(r.ut * 3600.0, std::round(r.ut * 3600.0), 1e-6);
}
