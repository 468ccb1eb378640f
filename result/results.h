// The result screen written into the form, the printer log, and the result prompt.
#pragma once

#include "screen/state.h"

namespace screens {

// Above this size (degrees) the small corrections are shown in degrees and minutes.
inline constexpr double kSmallCorrectionsBig = 1.0;
// The smallest change of declination from the whole hour worth showing, minutes of arc.
inline constexpr double kDeclinationChangeMin = 0.05;
// The largest figures the notes of the latitude by Polaris show (minutes of latitude per
// minute of error; minutes of the refraction's spread); beyond the first they say "> 99".
inline constexpr double kPolarisPerMinuteMost = 99.995;
inline constexpr double kPolarisSpreadMost = 99.9;

// Writes the result screen into the form; returns the result prompt.
Place ShowResults(Program& p);
// The extended Aries block (rows 17 to 20 of the middle column) and its log line.
void ShowExtendedBlock(Program& p);
// The result prompt on row 23; full also shows the distance note and the help line.
Place ResultPrompt(Program& p, bool full);

}  // namespace screens
