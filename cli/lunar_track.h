// The positions of celnav lunar for a chart plotter or a globe viewer: each longitude a lunar
// gave, at the DR latitude and the Greenwich time found, and the DR positions the lunars were
// worked from.
#pragma once

#include <string>
#include <vector>

#include "cli/track_files.h"

namespace cli {

// One lunar as its row was written (degrees, east positive; times UTC ISO 8601 with the "Z").
//   id, row              the row's id (empty for none) and its line in the book
//   body                 as the row names it ("SUN", "HAMAL")
//   drLatitude, drLongitude, watchUt  the DR it was worked from and the watch's time
//   hasLongitude         a time was found and an altitude worked as a time sight at it
//   longitude            that time sight's; from, the body whose altitude gave it ("the
//                        Moon", "HAMAL")
//   utFound              the Greenwich time found, as the row gives it; empty for none
//   clearedDistance      the geocentric distance, degrees; watchError found minus watch, s
struct LunarPosition {
  std::string id;
  long row = 0;
  std::string body;
  double drLatitude = 0, drLongitude = 0;
  std::string watchUt;
  bool hasLongitude = false;
  double longitude = 0;
  std::string from, utFound;
  double clearedDistance = 0, watchError = 0;
};

// The document of a book of lunars.
// Given: lunars, every lunar written, in the book's order.
// Returns: a waypoint per lunar that gave a longitude (named by its id, at the DR latitude
//   and that longitude, at the time found), then a waypoint per DR position (each distinct
//   one once, at the watch time of the first lunar worked from it); no lines, no ellipse.
// Notes:
//  1. The latitude of a lunar's point is the DR's, not observed: the point is where the time
//     sight's line of position crosses the DR's parallel, and its description says so.
//  2. A book whose lunars gave no longitude has the DR positions alone.
TrackDocument TrackOfLunars(const std::vector<LunarPosition>& lunars);

}  // namespace cli
