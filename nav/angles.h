// The angle and rounding helpers of the navigation core: the almanac's own (almanac/angles.h),
// under the core's names, so that the core and the almanac round alike.
#pragma once

#include "almanac/angles.h"

namespace nav {

using almanac::ArcCos;
using almanac::ArcSin;
using almanac::FracPart;
using almanac::kArcSinClamp;
using almanac::kFineSteps;
using almanac::kMinuteCarry;
using almanac::kNormDegreesDivisor;
using almanac::kNormDegreesScale;
using almanac::kNormHoursDivisor;
using almanac::kNormHoursScale;
using almanac::kPi;
using almanac::kRadiansPerDegree;
using almanac::kRoundingOffset;
using almanac::NormDegrees;
using almanac::NormDegreesOf;
using almanac::NormHours;
using almanac::NormHoursOf;
using almanac::NormSignedDegrees;
using almanac::NormSignedDegreesOf;
using almanac::RoundDecimals;
using almanac::RoundFine;
using almanac::RoundToMinute;
using almanac::SplitDegMin;

}  // namespace nav
