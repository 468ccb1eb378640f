// Packed number forms, their conversions, and the field printers through which every screen
// prints angles and times.
#pragma once

#include "main/state.h"
#include "nav/packed.h"

// Packed forms: an angle is whole degrees x 100 + minutes, a time hours x 10000 + minutes x 100
// + seconds, a date day x 100 + month.
using nav::PackedAngleToDegrees;
using nav::PackedTimeToHours;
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

using nav::kMinutesCarry;
using nav::kMinutesLeadingZero;
using nav::kTimeNudge;
