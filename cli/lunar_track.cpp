/*
 * Builds the track document of the lunars in two runs of waypoints: first a fix for each lunar
 * with a longitude, then one DR for each distinct position. The lunars worked from a DR are
 * gathered while the second run is made, and the DR descriptions are written last, when those
 * lists are complete.
 */
#include "cli/lunar_track.h"

#include <cmath>
#include <map>
#include <utility>

#include "cli/result_format.h"

namespace cli {

namespace {

// A longitude east positive in [-180, 180), as GPX takes it.
double Longitude(double east) {
  // remainder gives -180 to 180 with both ends possible: 190 becomes -170, and 180 stays 180 until
  // the next line makes it -180.
  const double l = std::remainder(east, 360.0);
  return l >= 180.0 ? l - 360.0 : l;
}

// "18:19:40" of "2028-12-22T18:19:40Z".
std::string ClockOf(const std::string& stamp) { return stamp.size() >= 19 ? stamp.substr(11, 8) : stamp; }

// The watch error in words: "-156.8 s (the watch fast)".
std::string WatchErrorText(double seconds) {
  // The rounded text is tested, so an error of 0.04 s is not called slow.
  const std::string shown = Fixed(seconds, 1);
  if (shown == "0.0") return "0.0 s";
  return shown + " s (the watch " + (seconds < 0 ? "fast" : "slow") + ")";
}

}  // namespace

TrackDocument TrackOfLunars(const std::vector<LunarPosition>& lunars) {
  TrackDocument d;
  d.name = "Lunar distances";
  d.pointsFolder = "Lunar";
  int longitudes = 0;
  for (const LunarPosition& l : lunars) {
    // Left out of the fixes only; its DR is still taken in the second loop.
    if (!l.hasLongitude) continue;
    ++longitudes;
    const std::string name = l.id.empty() ? "LUNAR row " + std::to_string(l.row) : l.id;
    std::string text = "Lunar of " + l.body + " at " + l.utFound + ": cleared distance " +
                       NavAngle(l.clearedDistance) + " (" + Fixed(l.clearedDistance, 5) + " deg), watch error " +
                       WatchErrorText(l.watchError) + "; longitude " + NavAngle(Longitude(l.longitude), "E", "W") +
                       " by the time sight of " + l.from + "'s altitude; the latitude " +
                       NavAngle(l.drLatitude, "N", "S") + " is the DR's, not observed";
    d.waypoints.push_back({name, text, l.utFound, "fix", {l.drLatitude, Longitude(l.longitude)}});
  }
  // Each DR once, with the lunars worked from it.
  const std::size_t firstDr = d.waypoints.size();
  // ids[i] belongs to waypoint firstDr + i; the two lists must grow together.
  std::vector<std::vector<std::string>> ids;
  // Positions match only when exactly equal, after the longitude is normalised, so 180 and -180
  // are one DR.
  std::map<std::pair<double, double>, std::size_t> drs;  // a DR's latitude and longitude: its waypoint
  for (const LunarPosition& l : lunars) {
    const TrackPoint at{l.drLatitude, Longitude(l.drLongitude)};
    // The size is the index that the waypoint pushed below will get. With two fixes and DRs A, A,
    // B, A becomes waypoint 2 with two ids and B waypoint 3 with one.
    const auto [seen, added] = drs.try_emplace({at.latitude, at.longitude}, d.waypoints.size());
    const std::size_t k = seen->second;
    const std::string id = l.id.empty() ? "row " + std::to_string(l.row) : l.id;
    if (added) {
      d.waypoints.push_back({"DR " + ClockOf(l.watchUt), "", l.watchUt, "dr", at});
      ids.push_back({id});
    } else {
      ids[k - firstDr].push_back(id);
    }
  }
  for (std::size_t k = firstDr; k < d.waypoints.size(); ++k) {
    TrackWaypoint& w = d.waypoints[k];
    const std::vector<std::string>& of = ids[k - firstDr];
    w.description = "Dead reckoning position " + NavAngle(w.at.latitude, "N", "S") + " " +
                    NavAngle(w.at.longitude, "E", "W") + " at the watch time " + w.ut + ", of the " +
                    (of.size() == 1 ? "lunar " : "lunars ");
    for (std::size_t i = 0; i < of.size(); ++i) w.description += (i == 0 ? "" : ", ") + of[i];
  }
  d.description = longitudes == 0 ? std::string("No longitude from the lunars (no altitude, or no time found): the DR alone")
                                  : std::to_string(longitudes) + (longitudes == 1 ? " longitude" : " longitudes") +
                                        " from lunar distances, each at the DR latitude and the Greenwich time found";
  return d;
}

}  // namespace cli
