// The meridian passages of any body of the almanac (the Moon, a planet, Aries) at a meridian,
// upper or lower, within one Greenwich day.
//
// Instants are UT as seconds from 1970-01-01 0 h; longitude west positive, degrees.
#pragma once

#include "almanac/body.h"

namespace nav {

// The mean rate of a body's GHA, degrees a second: the Moon's 14 19.0' an hour, any other
// body's 15 degrees (the rates of the increments tables).
double MeanGhaRate(const almanac::Body& body);

// The first instant of a day at which a body's local hour angle at a meridian is a given
// one (0 the upper passage, 180 the lower).
// Given: body, from the catalogue (Aries is computed with the Sun's tables); longitudeWest,
//   degrees; hourAngle, degrees; dayStart, the UT instant at which the day begins (seconds).
// Returns: true with utSeconds, the passage to a hundredth of a second, when it falls in
//   [dayStart, dayStart + 86400); false when the body does not pass that day (the Moon, whose
//   passages come some 50 minutes later each day, misses one day in about 29) or the almanac
//   does not serve the instants.
// Notes:
//  1. The first guess is the hour angle's distance ahead at dayStart divided by the mean rate
//     of the body's GHA (the Moon's 14 19.0' an hour, any other's 15 degrees); Newton's steps
//     with the rate measured over a minute close it to under 0.01 s.
bool PassageInDay(const almanac::Body& body, double longitudeWest, double hourAngle, double dayStart,
                  double& utSeconds);

}  // namespace nav
