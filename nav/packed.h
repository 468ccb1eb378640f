// Packed numbers as the navigator types them, and the splitting of angles and times into
// the parts a screen shows.
//
// An angle is packed as whole degrees x 100 + minutes, a time as hours x 10000 + minutes x 100
// + seconds, a date as day x 100 + month.
#pragma once

namespace nav {

// Thresholds matched to the one-decimal minutes of the angle formats.
// Notes:
//  1. Mcarry is the largest double that prints as 59.9 with one decimal (the double nearest
//     59.95 lies above it and prints as 60.0): minutes above it are carried into the degrees,
//     so 60.0' is never shown.
//  2. Mlz is the smallest double above the one nearest 9.95, which prints as 9.9: minutes
//     below it print with one integer digit and take the leading-zero format (09.9'), those
//     from it up print as two digits (10.0').
//  3. dt (hours, 3.6 microseconds) is added before a time is split, so that a fraction of an
//     hour stored a hair below a whole minute does not lose that minute; it is far below the
//     half second at which the seconds round.
inline constexpr double kMinutesCarry = 59.949999999999996;       // Mcarry
inline constexpr double kMinutesLeadingZero = 9.950000000000001;  // Mlz
inline constexpr double kTimeNudge = 1e-9;                        // dt, hours

// Packed angle to degrees.
// Given: x, whole degrees x 100 + minutes (the minutes may have decimals; minutes of 60 or
// more are not refused, they add). Returns: degrees, with the sign of x.
// Notes:
//  1. Worked from the digits, so that a packed entry gives the value it means: 3630 is 30
//     minutes over 36 degrees, 36.5 exactly (36.3 - 36 in binary would give 36.49999999999999),
//     and a rule such as INT(x + 0.5) gives the navigator's answer.
double PackedAngleToDegrees(double x);

// Packed time to hours.
// Given: x, hours x 10000 + minutes x 100 + seconds. Returns: hours, with the sign of x.
// Notes:
//  1. 143025 is 14.50694 h; 1430 is 14 min 30 s, 0.2417 h.
//  2. Worked from the digits, as the packed angle: 103000 is 10.5 h exactly.
double PackedTimeToHours(double x);

// A time split into hours, minutes and whole seconds (of its magnitude), and its packed form.
struct SplitTime {
  double hours = 0, minutes = 0, seconds = 0;
  double packed = 0;  // hours x 10000 + minutes x 100 + seconds, with the sign of the time
};

// Splits a time into hours, minutes and whole seconds.
// Given: hours, decimal hours (any sign). Returns: the parts and the packed time.
// Notes:
//  1. kTimeNudge (1e-9 h, 3.6 microseconds) lifts a fraction of an hour stored a hair below a
//     whole number of minutes; it is far below the half second at which seconds round.
//  2. Seconds round halves to even. 60 seconds carry into the minutes and 60 minutes into
//     the hours; hours are not wrapped, so 23:59:59.7 splits to 24:00:00.
SplitTime SplitHours(double hours);

// An angle split into whole degrees and minutes (of its magnitude), and its packed form.
struct SplitAngle {
  double degrees = 0, minutes = 0;
  double packed = 0;  // whole degrees x 100 + minutes, with the sign of the angle, uncarried
};

// Splits an angle into whole degrees and minutes.
// Given: degrees (any sign). Returns: the parts and the packed angle.
// Notes:
//  1. Minutes above kMinutesCarry would print as 60.0 with one decimal; they are carried, so
//     12.99999 shows as 13 0.0 while its packed form stays 1259.9994.
SplitAngle SplitDegrees(double degrees);

}  // namespace nav
