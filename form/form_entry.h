// Field-by-field entry of the form.
#pragma once

#include "almanac/ephemeris.h"
#include "screen/state.h"

namespace screens {

// Bounds of the entries, in the packed forms the user types.
inline constexpr double kLatMax = 9000;        // 90 00.0' (also the largest sextant altitude)
inline constexpr double kLonMax = 18000;       // 180 00.0'
inline constexpr double kAltMin = -100;        // -1 00.0'
inline constexpr double kTimeMax = 235959.9;   // below 24 h
inline constexpr double kIcMin = -100, kIcMax = 100;  // -1 00' to +1 00'
// Dates: from the 1st of the first month to the 31st of the last month that the almanac's
// tables hold (1 January to 31 December).
inline constexpr double kDateMin = 100 + almanac::kFirstBodyMonth;
inline constexpr double kDateMax = 3100 + almanac::kLastBodyMonth;
// Months as the fraction of a date number over 100: January (.01) to December (.12). The
// fraction of a decimal number is inexact in binary (24.12 - 24 is 0.120000000000001), so
// the bounds stand a little outside the months they admit.
inline constexpr double kMonthMin = almanac::kFirstBodyMonth / 100.0 - 0.0000005;
inline constexpr double kMonthMax = almanac::kLastBodyMonth / 100.0 + 0.0000005;
// Open ranges of entries read as a year, which no date number reaches (the smallest is 101,
// 1 January; 2012 is 20 December and 2101 21 January): 2013 to 2099 typed whole, and 1 to 99,
// the last two digits of a year of this century (28 is 2028). The years 2001 to 2012 can
// be typed with two digits only.
inline constexpr double kYearRangeALow = 2012, kYearRangeAHigh = 2100;
inline constexpr double kYearRangeBLow = 0, kYearRangeBHigh = 100;
inline constexpr double kTwoDigitYearBase = 2000;

// Field entry from the start of a group to the end of the form, or of the group that groupEdit
// names. Each ends with the time reduction and returns the
// form's full prompt.
Place EnterFormFields(Program& p);                  // from the method field
Place EnterBodyGroup(Program& p);                   // from the body name
Place EnterDateGroup(Program& p);                   // from the date
Place EnterSextantGroup(Program& p, Place from);    // EntrySextantGroup, EntryEyeHeight or EntrySextantAltitude

}  // namespace screens
