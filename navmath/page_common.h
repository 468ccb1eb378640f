// What the three worksheet pages share: rounding as sight-reduction tables round, guarded
// inverse functions, degree-and-minute texts and the page header.
//
// Angles are decimal degrees. A "sign text" is shown beside a magnitude; a magnitude that
// shows as zero never carries a minus.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"

namespace nav {

using PageFlag = std::int16_t;

// An input angle brought to whole minutes the way the pages take their inputs.
double ToMinute(double x);
// Whole degrees of |x| nearest to x taken to the minute; an exact half (30') goes to the even
// degree.
double WholeDegreesHalfEven(double x);
// True when WholeDegreesHalfEven(x) lies above |x| (the table was entered rounded up).
bool RoundedUp(double x);
// arcsin(numerator / denominator) in degrees; a denominator of 0 gives +90 (-90 when the
// numerator is negative), so the page never divides by 0.
double ArcSinRatio(double numerator, double denominator, double radiansPerDegree);
// arcsin(x) in degrees, clamped at +-1.
double ArcSinDegrees(double x, double radiansPerDegree);
// Whole degrees and minutes of |v| as the pages print them: "123°04'".
std::string DegMinText(double v);
// The same with tenths of a minute: "123°04.5'".
std::string DegMinTenthsText(double v);
// The minus text when v shows as a non-zero magnitude at the given decimals, else the plus text.
std::string_view SignText(double v, int decimals, std::string_view plus, std::string_view minus);

// The stamp at (1, 62) in colour 15 and, when the caption flag is 1, the caption label, the
// caption and a trailing piece at (2, 8).
void DrawStampAndCaption(console::Console& con, const std::string& stamp, const std::string& caption,
                         const PageFlag& captionFlag);

}  // namespace nav
