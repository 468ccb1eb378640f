// The form's entered values as the navigation core's values.
#pragma once

#include "screen/state.h"
#include "nav/sight.h"
#include "nav/time_reduction.h"

namespace screens {

// The method of the form's method text: the assumed-position text, or any other the DR.
nav::Method MethodOfText(std::string_view methodText);

// The watch reading and local date of the form.
nav::WatchReading WatchOfState(const State& s);

// The sight of the form, at the Greenwich instant of its last time reduction.
// Notes:
//  1. The body must be a stored name (the body-name recognition has run).
nav::Sight SightOfState(const State& s);

}  // namespace screens
