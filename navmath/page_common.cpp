#include "navmath/page_common.h"

#include <cmath>

#include "console/format.h"
#include "nav/angles.h"
#include "navmath/page_texts.h"

namespace nav {

// An input angle to the minute.
// Given: x, degrees. Returns: x to the nearest 0.1' and then to the nearest minute (halves
// away from zero), plus the rounding offset.
// Notes:
//  1. Taking the tenth first makes 12°29.95' (already shown as 12°30.0' elsewhere) 12°30'.
double ToMinute(double x) {
  double fine = RoundFine(x);
  return RoundToMinute(fine);
}

namespace {
// |x| in whole minutes, nearest.
long long WholeMinutes(double x) { return std::llround(std::fabs(x) * 60.0); }
}  // namespace

// Whole degree nearest to |x|, an exact half going to the even degree.
// Given: x, degrees, a value the page holds to the minute. Returns: whole degrees.
// Notes:
//  1. Worked in whole minutes, so the rounding offset of a minute value (1e-9 degree) cannot
//     push 12°30' past the half.
double WholeDegreesHalfEven(double x) {
  const long long minutes = WholeMinutes(x);
  long long degrees = minutes / 60;
  const long long rest = minutes % 60;
  if (rest > 30 || (rest == 30 && degrees % 2 == 1)) ++degrees;
  return static_cast<double>(degrees);
}

// Whether the whole degree of WholeDegreesHalfEven lies above |x| (x to the minute).
bool RoundedUp(double x) {
  return static_cast<long long>(WholeDegreesHalfEven(x)) * 60 > WholeMinutes(x);
}

// arcsin of a ratio, in degrees.
// Given: numerator, denominator; radiansPerDegree (pi/180).
// Returns: degrees in [-90, +90].
// Notes:
//  1. The pages divide by cosines that reach 0 only where the triangle degenerates (the
//     body or the perpendicular at the pole or the zenith); there the ratio tends to +-1, so
//     a zero denominator is taken as the limit +-90 (+90 for a zero numerator).
double ArcSinRatio(double numerator, double denominator, double radiansPerDegree) {
  if (std::fabs(denominator) < 1e-12) return numerator < 0 ? -90.0 : 90.0;
  double ratio = numerator / denominator;
  return ArcSin(ratio) / radiansPerDegree;
}

// arcsin in degrees, clamped.
double ArcSinDegrees(double x, double radiansPerDegree) { return ArcSin(x) / radiansPerDegree; }

// Whole degrees and minutes of |v|.
std::string DegMinText(double v) {
  double degrees = 0, minutes = 0;
  SplitDegMin(v, degrees, minutes);
  return console::Format("%.0f\xF8%02.0f'", degrees, minutes);
}

// Degrees and tenths of minutes of |v|; 59.95' and above carry into the next degree.
std::string DegMinTenthsText(double v) {
  const double tenths = std::floor(std::fabs(v) * 600.0 + 0.5);
  const double degrees = std::floor(tenths / 600.0);
  const double minutes = (tenths - degrees * 600.0) / 10.0;
  return console::Format("%.0f\xF8%04.1f'", degrees, minutes);
}

// Sign text of a value shown at the given decimals.
// Notes:
//  1. A value that shows as zero takes the plus text, so no minus stands before a shown 0
//     (numbers printed through console::Format need no such care: it never shows -0).
std::string_view SignText(double v, int decimals, std::string_view plus, std::string_view minus) {
  const double scale = std::pow(10.0, decimals);
  return v < 0 && std::floor(std::fabs(v) * scale + 0.5) != 0 ? minus : plus;
}

// Stamp and caption of a page.
void DrawStampAndCaption(console::Console& con, const std::string& stamp, const std::string& caption,
                         const PageFlag& captionFlag) {
  con.SetColour(15, 0);
  con.PrintAt(1, 62, stamp);
  con.SetColour(7, 0);
  if (captionFlag == 1) {
    con.PrintAt(2, 8, std::string(page_texts::kCaptionLabel) + caption +
                          std::string(page_texts::kCaptionEnd));
  }
}

}  // namespace nav
