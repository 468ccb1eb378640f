// The form's entered values as the navigation core's values, and back as the form's texts.
#pragma once

#include <string_view>

#include "screen/state.h"
#include "nav/sight.h"
#include "nav/time_reduction.h"

namespace screens {

// The method of a method text: the assumed-position text, or any other the DR.
nav::Method MethodOfText(std::string_view methodText);
// The form's text of a method: A/P, or C for the DR (the concise tables).
std::string_view MethodText(nav::Method method);
// The form's one-letter text of a kind of time: Z, D or U.
std::string_view TimeKindText(nav::TimeKind kind);

// The form's date as the date number it is typed as: day x 100 + month.
double DateNumber(const State& s);
// Sets the form's day and month from a date number (day x 100 + month).
// Notes:
//  1. The month part is at most .12 of a day number, so the nearest integer of the number
//     over 100 is the day, and the nearest integer of the rest times 100 the month: an entry
//     such as 1501.9 is 15 February.
void SetDate(State& s, double dateNumber);

// The watch reading and local date of the form.
nav::WatchReading WatchOfState(const State& s);

// The sight of the form, at the Greenwich instant of its last time reduction.
nav::Sight SightOfState(const State& s);

}  // namespace screens
