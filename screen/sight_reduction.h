// Sight reduction: hour angle, computed altitude Hc, true azimuth Zn and intercept, from the
// dead-reckoning position or from an assumed position; and the four hour-circle angles.
//
// Angles are degrees; latitude and declination positive north, longitude positive west.
#pragma once

#include "screen/state.h"

void ComputeHourCircleAngles(Program& p);
void ReduceSight(Program& p);
