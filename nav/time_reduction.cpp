#include "nav/time_reduction.h"

#include <cmath>

#include "almanac/calendar.h"
#include "nav/angles.h"
#include "nav/packed.h"

namespace nav {

namespace {
constexpr long kSecondsPerDay = 86400;
}  // namespace

double ZoneOfLongitude(double longitudeWest) {
  const double sign = longitudeWest > 0 ? 1.0 : (longitudeWest < 0 ? -1.0 : 0.0);
  return sign * std::floor(std::fabs(longitudeWest) / 15.0 + 0.5);
}

ReducedTime TimeReduction(const WatchReading& w) {
  ReducedTime r;
  // Zone time of the sight.
  const double localTime = w.watchTime + w.watchCorrection;
  double t = localTime;
  r.zoneTime = NormHours(t);
  if (r.zoneTime >= 24.0) r.zoneTime = 0.0;
  // Zone description from the longitude and the kind of time.
  if (w.kind == TimeKind::Universal) {
    r.zoneDescription = 0.0;
  } else {
    r.zoneDescription = ZoneOfLongitude(w.longitude);
    if (w.kind == TimeKind::Daylight) r.zoneDescription -= 1.0;
  }
  // Universal time, to the whole second.
  double ut = 0, dayCarry = 0;
  if (w.wholeSecond >= 0 && w.wholeSecond < kSecondsPerDay && w.watchCorrection == 0) {
    // The second of the Greenwich day and the days carried, in whole seconds.
    const long second = w.wholeSecond + 3600L * static_cast<long>(r.zoneDescription);
    const long carry = second >= 0 ? second / kSecondsPerDay : -((kSecondsPerDay - 1 - second) / kSecondsPerDay);
    const long inDay = second - carry * kSecondsPerDay;
    ut = PackedTimeToHours(static_cast<double>(inDay / 3600 * 10000 + inDay / 60 % 60 * 100 + inDay % 60));
    dayCarry = static_cast<double>(carry);
  } else {
    double u = localTime + r.zoneDescription;
    ut = PackedTimeToHours(SplitHours(NormHours(u)).packed);
    dayCarry = std::floor(u / 24.0);
    if (ut >= 24.0) {
      ut -= 24.0;
      dayCarry += 1.0;
    }
  }
  // Greenwich day of the month and day of the year.
  const int dayOfMonth = w.localDay + static_cast<int>(dayCarry);
  r.instant = {w.year, w.month, dayOfMonth, almanac::DayOfYear(w.year, w.month, dayOfMonth), ut};
  return r;
}

}  // namespace nav
