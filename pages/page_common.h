// What the three worksheet pages share: what they are given, what they hand back, the page
// flags of the dialogue, degree-and-minute texts and the page header.
//
// Angles are decimal degrees (latitude and declination positive north, longitude positive
// west). A "sign text" is shown beside a magnitude; a magnitude that shows as zero never
// carries a minus.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "nav/sight.h"
#include "screen/page_flags.h"

namespace screens {

// What a worksheet page reads, one value for the three pages. Each field is the page
// argument of the same name, or of the name in brackets:
//   reductionLatitude  latitude of the reduction, pages 1 and 2 (latitude)
//   drLatitude         DR latitude, page 3 (latitude)
//   drLongitude        DR longitude, west positive, page 3 (longitude)
//   declination        of the body
//   lha                LHA of the reduction, [0, 360)
//   gha                GHA of the body, page 3
//   observedAltitude   Ho
//   directAltitude     Hc of the direct reduction, page 1: below 0 only the warning is shown
//   longitudeSide      hemisphere text of the reduction's longitude, page 3: the west text
//                      puts GHA, LHA and a Lon in the west block, any other in the east block
//   bodyName           shown in brackets on pages 1 and 2, handed back by all three
//   method             of the sight (methodText): from an assumed position the intercepts
//                      of pages 1 and 3 take the small-intercept text
//   caption            the caption
//   captionOn          the caption is shown (captionFlag = 1)
//   stamp              the almanac stamp at the top right
//   quiet              page 3 is worked without drawing and hands nothing back (quiet = 1)
//   plain              the page without its frame (plain = 1)
// Notes:
//  1. The old arguments unused, longitude (pages 1 and 2), latitudeSide, declinationSide,
//     directAltitude (page 3) and returnToResults were never read and are gone; so is
//     radiansPerDegree (nav::kRadiansPerDegree). Page 3's working outputs longitudeToMinute,
//     declinationToMinute, hoToMinute, intercept, direction, assumedLatitude and
//     assumedLongitude are the longitude, d, ho, intercept, direction, L and assumedLongitude
//     of its ConciseWork (nav/worksheet_pages.h).
struct PageInput {
  double reductionLatitude = 0, drLatitude = 0, drLongitude = 0;
  double declination = 0, lha = 0, gha = 0;
  double observedAltitude = 0, directAltitude = 0;
  std::string longitudeSide, bodyName;
  nav::Method method = nav::Method::DeadReckoning;
  std::string caption;
  bool captionOn = false;
  std::string stamp;
  bool quiet = false, plain = false;
};

// The line of position a page hands back to the sight record; each field is the page
// argument in brackets:
//   declination       the body's, to the minute, north positive (handDeclination)
//   azimuth           Zn, degrees (handAzimuth)
//   observedAltitude  Ho to the minute (handHo)
//   bodyName          (handBodyName)
//   intercept         minutes, not signed (handIntercept)
//   directionText     toward, away or the small-intercept text (handDirection)
//   methodTag         the page's method (handMethodTag)
struct PageHandBack {
  double declination = 0, azimuth = 0, observedAltitude = 0;
  std::string bodyName;
  double intercept = 0;
  std::string directionText, methodTag;
};

// The text of an intercept's direction: the small-intercept text when atAssumedPosition,
// else toward or away.
std::string_view DirectionText(nav::Direction direction, bool atAssumedPosition);
// Whole degrees and minutes of |v| as the pages print them: "123°04'".
std::string DegMinText(double v);
// The same with tenths of a minute: "123°04.5'".
std::string DegMinTenthsText(double v);
// The minus text when v shows as a non-zero magnitude at the given decimals, else the plus text.
std::string_view SignText(double v, int decimals, std::string_view plus, std::string_view minus);

// The stamp at (1, 62) in colour 15 and, when captionOn, the caption label, the caption and a
// trailing piece at (2, 8).
void DrawStampAndCaption(console::Console& con, const std::string& stamp, const std::string& caption,
                         bool captionOn);

}  // namespace screens
