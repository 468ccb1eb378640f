// Reduction of the form's time to zone time, zone description, universal time and the
// Greenwich date.
#pragma once

#include "screen/state.h"
#include "nav/time_reduction.h"

void TimeReduction(Program& p);

using nav::ZoneOfLongitude;
