// The computation of a sight: almanac, corrections, reduction.
#pragma once

#include "main/state.h"

Place ComputeSight(Program& p);
