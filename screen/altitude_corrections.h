// Altitude corrections: from the sextant reading Hs to the observed altitude Ho.
//
// The height of eye is in metres. Corrections are in degrees, to be added to the altitude.
#pragma once

#include "screen/state.h"
#include "nav/corrections.h"

using nav::kCablesPerMile;
using nav::kCurvatureFar;
using nav::kCurvatureNear;
using nav::kDipPerRootMetre;
using nav::kEarthPerMoonRadius;
using nav::kHorizonPerRootMetre;
using nav::kMetresPerKilometre;
using nav::kMetresPerMile;
using nav::kMetresPerMileForKilometres;
using nav::kRefractionScale;
using nav::MoonSemiDiameter;

// Seconds that the beyond-horizon warning stays up before the computation ends (Wwarn).
inline constexpr double kHorizonWarningSeconds = 4.0;

void CorrectAltitude(Program& p);
