// The computation of a sight: almanac, corrections, reduction.
#pragma once

#include "screen/state.h"

// The almanac, the hour-circle angles and the corrections to Ho of the time-reduced sight.
void WorkToObservedAltitude(Program& p);

Place ComputeSight(Program& p);
