// The Sun's true bearing at sunrise and sunset, for the twilight plan: the amplitude to look
// for when the compass is checked then.
#pragma once

#include <string>

namespace cli {

// Whether an event of the plan shows the Sun's bearing: sunrise and sunset.
// Given: key, the event's JSON name ("sunrise", "civil_twilight_ends", ...).
bool ShowsSunBearing(const std::string& key);

// The Sun's true bearing at an instant from a place.
// Given: utSeconds (UT seconds from 1970); latitude, longitudeEast (degrees).
// Returns: true with zn (degrees, [0, 360)), false when the tables do not serve the instant.
// Notes:
//  1. At the plan's sunrise and sunset the upper limb touches the sea horizon (the centre
//     about 50' below the celestial horizon), so the bearing lies a little nearer the
//     pole's side than the amplitude of the centre on the celestial horizon: in the morning
//     earlier, in the evening later along the Sun's path.
bool SunBearing(double utSeconds, double latitude, double longitudeEast, double& zn);

}  // namespace cli
