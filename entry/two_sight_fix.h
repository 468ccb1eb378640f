// The two-sight running fix: storing the first sight, intersecting its circle of equal
// altitude (carried to the second DR position) with the second sight's, and the fix box.
//
// Angles are degrees; latitude and declination positive north, longitude and GHA positive
// west.
#pragma once

#include "main/state.h"

// Added to a denominator of SphericalSolve so that it is never zero (see its notes).
inline constexpr double kSolveEpsilon = 1e-12;

// The one spherical triangle of the fix: T, B and A in degrees; on return T = k, B = Z, A = D.
void SphericalSolve(double& t, double& b, double& a);

// The fix of a first (stored) and a second (current) sight; false when the circles do not
// meet, and then the outputs are left as they were.
bool SolveFix(const SightRecord& first, const SightRecord& second, double& latitude,
              double& longitude, double& distance);

// The refusals and the failure that the fix box shows.
enum class FixMessage { BelowHorizon, NoIntersection, NoFirstSight, SameSight, MethodMismatch };

void StoreSight(Program& p);
void OpenFixBox(Program& p);
void ShowFixMessage(Program& p, FixMessage message);
// Computes the fix: the fix screen and its prompt, or the no-intersection box and the short
// result prompt.
Place ComputeFix(Program& p);

// The store-sight and fix words of the result prompt, with their refusals.
Place StoreSightWord(Program& p);
Place FixWord(Program& p);
