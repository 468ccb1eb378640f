// A sight worked whole: almanac, hour-circle angles, corrections and reduction.
#pragma once

#include "nav/sight.h"

namespace nav {

// Works a sight from its Greenwich instant to its line of position.
// Given: sight, with its time already reduced (nav/time_reduction.h).
// Returns: the work; its obstacle says when the tables do not hold the body at that date or
//   the shore line lies beyond the visible horizon, and how far the work went.
// Notes:
//  1. The form and the sight-book commands both come here, so a sight typed into the form and
//     the same sight in a sight book give the same figures.
SightWork WorkSight(const Sight& sight);

}  // namespace nav
