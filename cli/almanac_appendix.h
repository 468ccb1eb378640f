// The appendices of the almanac pages, printed once after the daily pages: the increments and
// corrections, the altitude correction tables of the program's own model, and the Polaris
// tables of the years.
#pragma once

#include <vector>

#include "cli/page_layout.h"

namespace cli {

// The hourly rates of the increments tables, degrees an hour: the Sun and the planets, Aries
// (the sidereal rate, 360.98564736629 degrees a day), the Moon.
inline constexpr double kSunIncrementRate = 15.0;
inline constexpr double kAriesIncrementRate = 360.98564736629 / 24.0;
inline constexpr double kMoonIncrementRate = 14.0 + 19.0 / 60.0;

// The pages of the appendices.
// Given: firstYear, lastYear, the years of the daily pages (for the Polaris tables and the
//   semi-diameters of the Sun's tables).
// Returns: the increments and corrections (two minutes a page), the altitude corrections (dip,
//   the stars and planets, the Sun, the Moon), and the Polaris table of each year.
// Notes:
//  1. Increments: the rate times the minutes and seconds, to 0.1'. The v or d correction of
//     a minute is v x (m + 0.5) / 60, the value at the middle of the minute, to 0.1'.
//  2. The altitude corrections are nav::CorrectAltitude's, Ho - Ha in the standard air with
//     no dip, for the apparent altitude Ha: refraction, the parallax and the semi-diameter
//     of the program's own model. The Sun's columns take its SD of 1 January and 1 July of
//     the first year; the Moon's tables its HP (the SD follows from it). Venus and Mars add
//     their additional correction of the day, which the program works with each sight.
//  3. Polaris: Latitude = Ho - 1 deg + a0 + a1 + a2, from the star's places in the program's
//     almanac on the 15th of each month: a0 = 58.8' - p cos t + (p sin t)^2 tan 50 / 2 with
//     the year's mean polar distance p and SHA (t the star's LHA); a1 = 0.6' + (p sin t)^2
//     (tan L - tan 50) / 2; a2 = 0.6' - (p' cos t' - p cos t) with the month's place
//     (Smart, Textbook on Spherical Astronomy, the latitude by the pole star). The program's
//     own latitude by Polaris is worked in closed form and needs no table.
std::vector<Page> AppendixPages(int firstYear, int lastYear);

}  // namespace cli
