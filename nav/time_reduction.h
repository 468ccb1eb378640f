// Reduction of the watch time of a sight to zone time, zone description, universal time and
// the Greenwich date.
#pragma once

#include "almanac/ephemeris.h"
#include "nav/sight.h"

namespace nav {

// The watch reading of a sight and the local date.
//   watchTime         the watch time, decimal hours (watchTime)
//   watchCorrection   hours, added to the watch time (watchCorrectionHours)
//   kind              the kind of time the watch keeps (timeKind)
//   longitude         DR longitude, degrees, west positive (drLongitude)
//   localDay, month, year   the local date (universal date under universal time)
//   wholeSecond       the watch time as a whole second of its day, 0 to 86399, when it is
//                     one and watchTime is PackedTimeToHours of its packed form; -1 when not
//                     known (then only watchTime counts)
struct WatchReading {
  double watchTime = 0, watchCorrection = 0;
  TimeKind kind = TimeKind::Zone;
  double longitude = 0;
  int localDay = 1, month = 1, year = almanac::kAlmanacYear;
  int wholeSecond = -1;
};

// The reduced time of a sight.
//   zoneTime          hours, [0, 24)
//   zoneDescription   whole hours, west positive
//   instant           the Greenwich date and UT (a whole number of seconds)
struct ReducedTime {
  double zoneTime = 0, zoneDescription = 0;
  almanac::Instant instant;
};

// The zone description of a longitude: the longitude in whole hours of 15 degrees, halves
// away from zero. Given: longitudeWest (degrees, west positive). Returns: hours, west positive.
double ZoneOfLongitude(double longitudeWest);

// Zone time, zone description, universal time and Greenwich date of a sight.
// Given: w, the watch reading and the local date.
// Returns: the reduced time.
// Notes:
//  1. The zone description is the longitude in whole hours (15 degrees each), one less under
//     daylight time, and 0 under universal time.
//  2. The Greenwich day may be one before or after the local day (0 or 32 included); the
//     month is kept, and the day of the year follows from the day count alone.
//  3. A watch correction can carry the time of the sight over midnight; that carry counts in
//     the Greenwich day like the zone description does. A time that rounds up to 24:00:00
//     is 0 h of the next day.
//  4. The day of the year is the Greenwich day counted in the year of the local date, from
//     the calendar (almanac::DayOfYear): 0 on 31 December of the year before, 366 or 367
//     on 1 January of the year after.
//  5. A watch time of a whole second (wholeSecond) without a correction reaches UT and the
//     day's carry by whole seconds, without the split of the hours: the same values to the
//     bit as the split gives, for every second of the day and every zone.
ReducedTime TimeReduction(const WatchReading& w);

}  // namespace nav
