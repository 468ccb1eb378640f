#include "nav/ut_instant.h"

#include <algorithm>
#include <cmath>

namespace nav {

bool UtInstant(double utSeconds, almanac::Instant& t) {
  constexpr double kDay = 86400.0;
  const double dayCount = std::floor(utSeconds / kDay);
  if (!(dayCount >= kFirstServedDay && dayCount <= kLastServedDay)) return false;
  const long day = static_cast<long>(dayCount);
  // The month of the tables: the day's own, or for a margin day the nearest served one.
  int year = 0, month = 0, dayOfMonth = 0;
  almanac::CivilFromDays(std::clamp(day, kFirstServedDay + 1, kLastServedDay - 1), year, month, dayOfMonth);
  t.year = year;
  t.month = month;
  t.dayOfMonth = static_cast<int>(day - almanac::DaysFromCivil(year, month, 1) + 1);
  t.dayOfYear = static_cast<int>(day - almanac::DaysFromCivil(year, 1, 1) + 1);
  t.ut = (utSeconds - dayCount * kDay) / 3600.0;
  return true;
}

}  // namespace nav
