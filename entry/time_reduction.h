// Reduction of the form's time to zone time, zone description, universal time and the
// Greenwich date.
#pragma once

#include "main/state.h"

void TimeReduction(Program& p);

// The zone description of a longitude: the longitude in whole hours of 15 degrees, halves
// away from zero. Given: longitudeWest (degrees, west positive). Returns: hours, west positive.
double ZoneOfLongitude(double longitudeWest);
