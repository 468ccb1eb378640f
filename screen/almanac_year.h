// The year in force (almanacYear) and the year of the sight (year): the almanac stamp and
// notice that show the one, the calendar test that the other must pass, and the
// almanac-year word that brings the sight back to the year in force.
#pragma once

#include <string>

#include "screen/state.h"

namespace screens {

// The almanac stamp of the year in force, "ALMANAC 2026 JAN-DEC" (at most 20 characters).
std::string AlmanacStampText(const State& s);

// The almanac notice: the year in force as the date field shows a year (4 characters).
std::string AlmanacNoticeText(const State& s);

// Whether the day of a date number (day x 100 + month) exists in its month of a year.
// Given: dateNumber; year, of the Gregorian calendar.
// Returns: false for a day beyond the month's last (29 February of a common year, 31 April);
//   true for 0 (no date typed) and for a month outside 1 to 12, which the month bounds of
//   the date entry refuse on their own.
bool DayExistsInYear(double dateNumber, int year);

// Why a year entry is refused: the years the tables carry, "year 2001 to 2050".
std::string YearRefusalReason();

// Why a date entry is refused, in a few words.
// Given: dateNumber, the date as typed (day x 100 + month; 0 for Enter alone, which keeps
//   the form's date, given here instead); year, the year of the sight.
// Returns: "month 1 to 12", "day 1 to 31", "no 31 April" for a day its month never has, or
//   "no 29 February in 2027" for one the year lacks; empty for a date that exists.
std::string DateRefusalReason(double dateNumber, int year);

// The almanac-year word's change of the state, at every prompt that has the word.
// Changes: year, to almanacYear; logPhase, to false.
// Returns: false, with nothing changed, when the form's date does not exist in the year in
//   force (29 February in a common year); the caller refuses the word.
bool ReturnToAlmanacYear(Program& p);

}  // namespace screens
