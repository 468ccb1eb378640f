// The star finder of a twilight plan as an SVG picture: for each listing of the plan the sky
// as a circle, the horizon at the rim and the zenith at the centre, each body at its Hc and
// Zn as a dot sized by its magnitude, and the suggested sets of three and four bodies.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "cli/picture_layout.h"

namespace cli {

// A body of a listing: its name, magnitude, Hc and Zn (degrees), and with a height of eye
// the sextant altitude to preset (degrees; NaN where none gives its Hc).
struct FinderBody {
  std::string name;
  double magnitude = 0, hc = 0, zn = 0;
  bool hasHs = false;
  double hs = std::nan("");
};

// A suggested set: its bodies and spread when it is offered, else the reason it is not.
struct FinderSet {
  bool offered = false;
  std::vector<FinderBody> bodies;
  double spread = 0;  // degrees
  std::string none;   // why no set is offered
};

// One listing of the plan.
struct FinderListing {
  std::string title;  // what the instant is, in zone time and UT
  bool listed = false;
  std::string note;   // why there is no listing, or why only the day's bodies are listed
  std::vector<FinderBody> bodies;
  FinderSet three, four;
};

// The star finder of a day: the place, date and zone, and each listing.
struct StarFinder {
  double latitude = 0, longitude = 0;  // degrees, north and east positive
  std::string date;                    // YYYY-MM-DD, the local date
  std::string zone;                    // the zone description, "+1"
  std::vector<FinderListing> listings;
};

// The circle of the sky on the page.
struct SkyCircle {
  PagePoint centre;
  double radius = 0;  // the horizon, user units
};

// The page point of a body at altitude hc and azimuth zn (degrees).
// Notes:
//  1. Equidistant in altitude: the distance from the centre is the zenith distance,
//     radius x (90 - hc) / 90. North is up and east to the right, the azimuth turning
//     clockwise as on the compass the navigator turns with.
PagePoint SkyPoint(const SkyCircle& circle, double hc, double zn);

// The radius of a body's dot for its magnitude, user units: brighter bodies bigger.
double DotRadius(double magnitude);

// The star finder as an SVG document.
std::string DrawStarFinder(const StarFinder& finder);

}  // namespace cli
