// The daily pages of the almanac: three days to an opening, the left page for Aries, the
// planets and the stars, the right page for the Sun and the Moon, the twilights and the
// risings and settings; every figure from the program's own almanac and its routines.
#pragma once

#include <array>

#include "cli/page_layout.h"

namespace cli {

// The latitudes of the tables of twilight, sunrise and sunset, moonrise and moonset, degrees
// north positive, from 72 N to 60 S as the nautical almanacs print them.
inline constexpr std::array<int, 31> kPageLatitudes = {72, 70, 68, 66, 64, 62, 60, 58, 56, 54, 52,
                                                       50, 45, 40, 35, 30, 20, 10, 0, -10, -20, -30,
                                                       -35, -40, -45, -50, -52, -54, -56, -58, -60};

// Below this elongation from the Sun (degrees) a planet is marked too near the Sun: it rises
// and sets with the Sun and is lost in its light before the horizon is dark.
inline constexpr double kNearSunElongation = 15.0;

// The two pages of an opening.
struct Opening {
  Page left, right;
};

// Makes the opening of one to three days.
// Given: firstDay, the first Greenwich date as a day number from 1970-01-01 (day 0); days,
//   1 to 3; every instant of the days and the hour after them served by the almanac.
// Returns: the left and the right page.
// Notes:
//  1. The hourly values are those of `celnav almanac` at the whole hours of UT, rounded as it
//     rounds them (GHA and declination to 0.1', HP and SD to 0.1'). v is the excess of the
//     hour's change of GHA over the rate of the increments tables (15 degrees; the Moon's
//     14 19.0'), d the hour's change of declination, without its sign (the declinations
//     beside it show which way it goes): the Moon's each hour, the Sun's and the planets' at
//     12 h of the middle day.
//  2. The twilights, sunrise and sunset are those of `celnav plan` at the latitude, on the
//     meridian of Greenwich and with zone 0, for the middle day: the local mean time of any
//     meridian within a minute or two. Moonrise and moonset are given for each day.
//  3. A day of the Sun without the event is marked as the book marks it: the Sun above the
//     horizon all day (a white square), below it all day (a black square), or a twilight
//     that lasts all night (////); a Moon that stays up or down likewise, and one that
//     neither rises (or sets) that day --:--. The text pages write the squares as ++++ and
//     ----.
Opening DailyOpening(long firstDay, int days);

}  // namespace cli
