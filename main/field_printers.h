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

// Rounding thresholds matched to the one-decimal minutes of the angle formats.
inline constexpr double kMinutesCarry = 59.949999999999996;    // Mcarry
inline constexpr double kMinutesLeadingZero = 9.950000000000001; // Mlz
inline constexpr double kTimeNudge = 1e-9;                       // dt, hours
