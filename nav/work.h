// A sight worked whole: almanac, hour-circle angles, corrections and reduction.
#pragma once

#include "nav/sight.h"

namespace nav {

// Works a sight from its Greenwich instant to its line of position, with every figure the
// form's result screen shows.
// Given: sight, with its time already reduced (nav/time_reduction.h).
// Returns: the work; its obstacle says when the tables do not hold the body at that date or
//   the shore line lies beyond the visible horizon, and how far the work went.
// Notes:
//  1. The form and the sight-book commands both come here or to WorkBookSight, which take
//     the same steps from the same values at the instant, so a sight typed into the form and
//     the same sight in a sight book give the same figures.
//  2. The almanac is worked at the whole hour and at the instant (almanac::Ephemeris), with
//     the low-precision values and the hour-circle angles of the result screen.
SightWork WorkSight(const Sight& sight);

// Works a sight as WorkSight does, with the figures of a sight book's row alone.
// Given and returns: as WorkSight.
// Notes:
//  1. The almanac is evaluated at the instant alone, from the tables (almanac::TableValuesAt):
//     the whole-hour and low-precision values and the hour-circle angles, which only the
//     form's result screen shows, stay 0. Every other figure is WorkSight's to the bit.
SightWork WorkBookSight(const Sight& sight);

}  // namespace nav
