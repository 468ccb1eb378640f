// The quit dialog of every command prompt and the closing screen.
#pragma once

#include "nav/sight_ranges.h"
#include "screen/state.h"

namespace screens {

// Seconds each frame of the closing screen stands before the next is drawn inside it, and
// the pause after the two centre texts.
inline constexpr double kClosingFrameSeconds = 0.04;
inline constexpr double kClosingCentrePause = 1.0;
// The last pause of the closing page, seconds: as many as the largest shore-line distance in
// miles or kilometres has units (the two are one stored number).
inline constexpr double kClosingLastPause = nav::kShoreDistanceMax;

// Asks whether to end the program; the caller sets quitMode first.
Place QuitDialog(Program& p);
// The farewell screen, ending on a clear screen; the caller then ends the program.
void ClosingScreen(Program& p);
// The closing page as it stands before the last pause (the frames take their pauses).
void DrawClosingPage(Program& p);

}  // namespace screens
