// Reduction of the form's time to zone time, zone description, universal time and the
// Greenwich date.
#pragma once

#include "main/state.h"

void TimeReduction(Program& p);
