// A sight worked whole: almanac, hour-circle angles, corrections and reduction.
#pragma once

#include "nav/sight.h"

namespace nav {

// Works a sight from its Greenwich instant to its line of position.
// Given: sight, with its time already reduced (nav/time_reduction.h).
// Returns: the work; its obstacle says when the tables do not hold the body at that date or
//   the shore line lies beyond the visible horizon, and how far the work went.
// Notes:
//  1. The form and the sight-book commands both come here (or through the same steps), so a
//     sight typed into the form and the same sight in a sight book give the same figures.
//  2. The almanac is evaluated at the instant alone, from the tables (almanac::TableValuesAt):
//     the whole-hour and low-precision values and the hour-circle angles, which only the
//     form's result screen shows, stay 0 here; the form works them out on its own path
//     (screen/form_sight.cpp).
SightWork WorkSight(const Sight& sight);

}  // namespace nav
