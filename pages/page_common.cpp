#include "pages/page_common.h"

#include <cmath>

#include "console/format.h"
#include "nav/angles.h"
#include "nav/page_rounding.h"
#include "pages/page_texts.h"

namespace screens {

using namespace nav;

// Direction text of an intercept.
// Given: direction, toward or away; atAssumedPosition, the line passes through the assumed
//   position. Returns: the text the pages show and hand back.
std::string_view DirectionText(Direction direction, bool atAssumedPosition) {
  if (atAssumedPosition) return page_texts::kSmallIntercept;
  return direction == Direction::Away ? page_texts::kAway : page_texts::kToward;
}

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

// Sign text of a value shown at the given decimals (nav::ShowsMinus).
std::string_view SignText(double v, int decimals, std::string_view plus, std::string_view minus) {
  return ShowsMinus(v, decimals) ? minus : plus;
}

// Stamp and caption of a page.
void DrawStampAndCaption(console::Console& con, const std::string& stamp, const std::string& caption,
                         bool captionOn) {
  con.SetColour(15, 0);
  con.PrintAt(1, 62, stamp);
  con.SetColour(7, 0);
  if (captionOn) {
    con.PrintAt(2, 8, std::string(page_texts::kCaptionLabel) + caption +
                          std::string(page_texts::kCaptionEnd));
  }
}

}  // namespace screens
