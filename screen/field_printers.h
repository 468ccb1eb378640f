// Packed number forms, their conversions, and the field printers through which every screen
// prints angles and times.
#pragma once

#include <string>
#include <string_view>

#include "screen/state.h"
#include "nav/packed.h"

namespace screens {

// Packed forms: an angle is whole degrees x 100 + minutes, a time hours x 10000 + minutes x 100
// + seconds, a date day x 100 + month.
using nav::PackedAngleToDegrees;
using nav::PackedTimeToHours;

// The field printers through which every screen prints angles and times. Each prints at
// (row, column) the label, the value's parts and the suffix, and ends the line; it returns
// the parts as shown.
//   PrintAngleField     format pair A (altitudes, hour angles): degrees and minutes of |value|
//   PrintPositionField  format pair B (latitude, longitude, declination)
//   PrintTimeField      hours at column + 7, minutes at + 10, seconds at + 13, then the suffix
nav::SplitAngle PrintAngleField(Program& p, int row, int column, std::string_view label, double value,
                                std::string_view suffix = {});
nav::SplitAngle PrintPositionField(Program& p, int row, int column, std::string_view label, double value,
                                   std::string_view suffix = {});
nav::SplitTime PrintTimeField(Program& p, int row, int column, std::string_view label, double hours,
                              std::string_view suffix = {});
// Hours or minutes (seconds false), or seconds, in the two digits of the time fields.
std::string TimePartText(double v, bool seconds);
// Whether a split angle shows as 0 degrees 00.0', which takes no sign.
bool ShowsAsZero(const nav::SplitAngle& a);
// The minus sign of an altitude that PrintAngleField has just shown at (row, column) as the
// magnitude `shown` of `value`.
void ShowAngleSign(Program& p, int row, int column, const nav::SplitAngle& shown, double value);

using nav::kMinutesCarry;
using nav::kMinutesLeadingZero;
using nav::kTimeNudge;

}  // namespace screens
