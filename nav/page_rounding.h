// Rounding as the sight-reduction tables round, and guarded inverse functions, for the
// worksheet pages.
//
// Angles are decimal degrees.
#pragma once

namespace nav {

// An input angle brought to whole minutes the way the pages take their inputs.
double ToMinute(double x);
// Whole degrees of |x| nearest to x taken to the minute; an exact half (30') goes to the even
// degree.
double WholeDegreesHalfEven(double x);
// True when WholeDegreesHalfEven(x) lies above |x| (the table was entered rounded up).
bool RoundedUp(double x);
// arcsin(numerator / denominator) in degrees; a denominator of 0 gives +90 (-90 when the
// numerator is negative), so a page never divides by 0.
double ArcSinRatio(double numerator, double denominator);
// arcsin(x) in degrees, clamped at +-1.
double ArcSinDegrees(double x);
// True when v, shown to the given decimals, is a negative non-zero magnitude: the value takes
// a minus beside it.
bool ShowsMinus(double v, int decimals);

}  // namespace nav
