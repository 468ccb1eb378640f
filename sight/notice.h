// The measured pause on the clock, and the blinking notice that uses it.
#pragma once

#include "main/state.h"

// Seconds a notice stays on the screen.
inline constexpr double kNoticeSeconds = 3.0;

// Holds the program for the given seconds, measured on the clock from now (pauseStart).
void PauseOnClock(Program& p, double seconds);

// The blinking notice text at (row, column) for kNoticeSeconds on the clock, then wiped.
void ShowNotice(Program& p, int row, int column);
