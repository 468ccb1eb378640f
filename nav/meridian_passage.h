// The Sun's meridian passage (local apparent noon) of a ship standing still or under way, and
// the dead-reckoning position of a ship steaming a course at a speed.
//
// Instants are UT as seconds from 1970-01-01 0 h; latitude north positive, longitude west
// positive (the form's convention), degrees; courses degrees true, speeds knots.
#pragma once

#include <string>

namespace nav {

// A ship's track: its DR position at one instant, and the course and speed it keeps.
//   latitude, longitudeWest   the DR position at utSeconds (degrees)
//   utSeconds                 the instant of that position
//   course                    degrees true, 0 to 360
//   speed                     knots, 0 for a ship standing still
struct ShipTrack {
  double latitude = 0, longitudeWest = 0, utSeconds = 0;
  double course = 0, speed = 0;
};

// Below this rate of the ship's longitude, as a part of the Sun's hour-angle rate, the
// meridian passage is sought; above it the ship, near a pole, runs round with the Sun.
inline constexpr double kMostLongitudeRate = 0.5;

// A run closer to a pole than this (degrees of latitude) is not sailed: the departure no
// longer converts to a change of longitude by mid-latitude sailing.
inline constexpr double kClosestToPole = 1.0;

// The DR position of the ship at an instant, by mid-latitude sailing.
// Given: track; utSeconds, the instant (before or after the track's).
// Returns: false when the run comes within kClosestToPole of a pole (or past it); else true
//   with latitude and longitudeWest (degrees, longitude in (-180, 180]).
// Notes:
//  1. Distance run d = speed x time; d. lat = d cos C; departure p = d sin C; d. long =
//     p / cos(mid latitude) (Bowditch, American Practical Navigator, mid-latitude sailing).
//     It is the rhumb line to well under 0.1' for the runs of a day outside the polar seas.
//  2. A ship with no speed stays where it is, at any latitude.
bool PositionOnTrack(const ShipTrack& track, double utSeconds, double& latitude, double& longitudeWest);

// The meridian passage of the Sun found for a ship.
//   utSeconds                 the instant, to a hundredth of a second (not rounded)
//   latitude, longitudeWest   the ship's position then (degrees)
//   sunHc                     the Hc of the Sun's centre from there, as the form reduces it
//                             from the DR position (degrees)
struct MeridianPassage {
  double utSeconds = 0, latitude = 0, longitudeWest = 0, sunHc = 0;
};

// The Sun's upper meridian passage of the meridian the ship is on at that instant.
// Given: track; nearSeconds, a UT instant within a few hours of the passage (12:00 zone time
//   of the local date).
// Returns: true with the passage, or false with the reason in why (the almanac does not serve
//   the instants, the run reaches a pole, or the ship's longitude changes too fast).
// Notes:
//  1. The local hour angle of the Sun at the ship, LHA(t) = GHA(t) - longitude(t), is
//     zero at the passage. Each step takes the ship's longitude at the instant found, and
//     the instant at which the Sun crosses that meridian: Newton's step with the rate of the
//     Sun's GHA less the ship's rate of longitude (west positive), both numerical, until the
//     step is under 0.01 s. A ship steaming east meets the Sun sooner; west, later.
//  2. The Sun's GHA grows by about 15 degrees an hour; the ship's longitude changes by
//     speed sin C / (60 cos latitude) degrees an hour. When that reaches kMostLongitudeRate
//     of the Sun's rate (40 kn east or west at some 85 degrees of latitude), the passage is
//     refused.
//  3. With no speed it is the ordinary meridian passage at the DR position, as
//     nav::FindDayOfSun's upper transit, to a hundredth of a second instead of the second.
bool FindMeridianPassage(const ShipTrack& track, double nearSeconds, MeridianPassage& passage,
                         std::string& why);

}  // namespace nav
