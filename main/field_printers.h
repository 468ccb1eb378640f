// Packed number forms, their conversions, and the field printers through which every screen
// prints angles and times.
#pragma once

#include "main/state.h"

// Packed forms: an angle is whole degrees x 100 + minutes, a time hours x 10000 + minutes x 100
// + seconds, a date day x 100 + month.
double PackedAngleToDegrees(double x);
double PackedTimeToHours(double x);
void SplitDate(Program& p);

void SplitHours(Program& p);
void SplitDegrees(Program& p);
void PrintAngleField(Program& p);
void PrintPositionField(Program& p);
void PrintTimeField(Program& p);
// Second entries: print the values already in wholeDegrees/arcMinutes or timeHours/... .
void PrintAngleValues(Program& p);
void PrintPositionValues(Program& p);
void PrintTimeValues(Program& p);
// Hours or minutes (seconds false), or seconds, in the two digits of the time fields.
std::string TimePartText(double v, bool seconds);
// Whether the angle just split shows as 0 degrees 00.0', which takes no sign.
bool SplitAngleShowsZero(const State& s);
// The minus sign of an altitude that PrintAngleField has just shown as a magnitude.
void ShowAngleSign(Program& p, double value);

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
