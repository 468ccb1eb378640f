#include "entry/page_calls.h"

#include "main/texts.h"
#include "nav/angles.h"
#include "navmath/concise_page.h"
#include "navmath/page_texts.h"
#include "navmath/result_pages.h"

// The small-intercept rule of the pages applies to sights from an assumed position.
static_assert(nav::page_texts::kSmallInterceptMethod == texts::kAssumedPositionText);
static_assert(nav::page_texts::kWest == texts::kWestLetter);

// Worksheet page 1 (cosine-haversine) with the main flow's variables.
// Changes: the page flags, pageOneDrawn and pageTwoDrawn, and the declination, azimuth, Ho,
//   body name, intercept, direction text and method tag of sightRecord (unless the body is
//   below the horizon, when the page shows only its warning).
// Notes:
//  1. The page works from the main flow's own reduction position (DR or assumed).
void OpenPageOne(Program& p) {
  State& s = p.s;
  SightRecord& r = s.sightRecord;
  double radiansPerDegree = nav::kRadiansPerDegree;
  std::string stamp(texts::kStampText);
  double unused = 0;
  nav::ReductionPage1(p.con, radiansPerDegree, r.declination, r.azimuth, s.observedAltitude,
                          r.observedAltitude, r.bodyName, r.interceptSize, r.directionText, r.methodTag,
                          s.computedAltitude, s.caption, s.captionOn, unused, s.reductionLatitude,
                          s.reductionLongitude, s.declination, s.lha, s.latitudeSide, s.bodyName,
                          s.declinationSide, s.methodText, stamp, s.pageOneDrawn, s.pageTwoDrawn,
                          s.quietReduction, s.returnToResults, s.pageOneShown, s.pageTwoShown,
                          s.pageThreeShown, s.plainLayout);
}

// Worksheet page 2 (the A and B tables) with the main flow's variables.
// Changes: as OpenPageOne.
void OpenPageTwo(Program& p) {
  State& s = p.s;
  SightRecord& r = s.sightRecord;
  double radiansPerDegree = nav::kRadiansPerDegree;
  std::string stamp(texts::kStampText);
  nav::ReductionPage2(p.con, radiansPerDegree, r.declination, r.azimuth, s.observedAltitude,
                          r.observedAltitude, r.bodyName, r.interceptSize, r.directionText, r.methodTag,
                          s.caption, s.captionOn, s.reductionLatitude, s.declination, s.lha,
                          s.latitudeSide, s.bodyName, s.declinationSide, s.methodText, stamp,
                          s.pageOneDrawn, s.pageTwoDrawn, s.quietReduction, s.pageOneShown,
                          s.pageTwoShown, s.pageThreeShown, s.plainLayout);
}

// Worksheet page 3 (the concise tables) with the main flow's variables.
// Changes: as OpenPageOne; the page's working outputs go to variables of this opener.
// Notes:
//  1. The page is given the dead-reckoning position and works out its own assumed position.
void OpenPageThree(Program& p) {
  State& s = p.s;
  SightRecord& r = s.sightRecord;
  double radiansPerDegree = nav::kRadiansPerDegree;
  std::string stamp(texts::kStampText);
  double longitude = 0, declination = 0, ho = 0, intercept = 0, latitude = 0, assumedLongitude = 0;
  std::string direction;
  nav::ReductionPage3(p.con, radiansPerDegree, r.declination, r.azimuth, s.observedAltitude,
                          r.observedAltitude, r.bodyName, r.interceptSize, r.directionText, r.methodTag,
                          s.caption, s.captionOn, longitude, declination, ho, intercept, direction,
                          latitude, assumedLongitude, s.declination, s.drLatitude, s.drLongitude, s.gha,
                          s.computedAltitude, s.lha, s.latitudeSide, s.longitudeSide, s.bodyName,
                          s.declinationSide, s.methodText, stamp, s.pageOneDrawn, s.pageTwoDrawn,
                          s.quietReduction, s.returnToResults, s.pageOneShown, s.pageTwoShown,
                          s.pageThreeShown, s.plainLayout);
}
