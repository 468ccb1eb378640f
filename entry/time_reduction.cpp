#include "entry/time_reduction.h"

#include <cmath>

#include "main/field_printers.h"
#include "main/texts.h"
#include "nav/angles.h"

// The longitude's zone in whole hours, its sign kept.
double ZoneOfLongitude(double longitudeWest) {
  const double sign = longitudeWest > 0 ? 1.0 : (longitudeWest < 0 ? -1.0 : 0.0);
  return sign * std::floor(std::fabs(longitudeWest) / 15.0 + 0.5);
}

// Zone time, zone description, universal time and Greenwich date of the sight.
// Given: watchTime, watchCorrectionHours (hours); timeKind; drLongitude (degrees, west
// positive); localDay, month, year of the local date.
// Changes: zoneTime (hours, [0, 24)), zoneDescription (whole hours, west positive),
// universalTime (hours, a whole number of seconds), dayOfMonth and dayOfYear (1-366) of the
// Greenwich date.
// Notes:
//  1. The zone description is the longitude in whole hours (15 degrees each), one less under
//     daylight time, and 0 under universal time.
//  2. The Greenwich day may be one before or after the local day (0 or 32 included); the
//     month is kept, and the day of the year follows from the day count alone.
//  3. A watch correction can carry the time of the sight over midnight; that carry counts in
//     the Greenwich day like the zone description does. A time that rounds up to 24:00:00
//     is 0 h of the next day.
//  4. Day of the year: Meeus, Astronomical Algorithms, ch. 7 (K = 1 in a leap year, else 2).
void TimeReduction(Program& p) {
  State& s = p.s;
  // Zone time of the sight.
  const double localTime = s.watchTime + s.watchCorrectionHours;
  double t = localTime;
  s.zoneTime = nav::NormHours(t);
  if (s.zoneTime >= 24.0) s.zoneTime = 0.0;
  // Zone description from the longitude and the kind of time.
  if (s.timeKind == texts::kUniversalTimeText) {
    s.zoneDescription = 0.0;
  } else {
    s.zoneDescription = ZoneOfLongitude(s.drLongitude);
    if (s.timeKind == texts::kDaylightTimeText) s.zoneDescription -= 1.0;
  }
  // Universal time, to the whole second.
  double u = localTime + s.zoneDescription;
  s.workValue = nav::NormHours(u);
  SplitHours(p);
  s.universalTime = PackedTimeToHours(s.workValue);
  double dayCarry = std::floor(u / 24.0);
  if (s.universalTime >= 24.0) {
    s.universalTime -= 24.0;
    dayCarry += 1.0;
  }
  // Greenwich day of the month and day of the year.
  s.dayOfMonth = s.localDay + dayCarry;
  const double k = std::fmod(s.year, 4.0) == 0.0 ? 1.0 : 2.0;
  s.dayOfYear = std::floor(275.0 * s.month / 9.0) - k * std::floor((s.month + 9.0) / 12.0) +
                s.dayOfMonth - 30.0;
}
