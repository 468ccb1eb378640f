// The measured pause on the clock, and the blinking notice that uses it.
#pragma once

#include "screen/state.h"
#include "screen/texts.h"

namespace screens {

// Seconds a notice stays on the screen.
inline constexpr double kNoticeSeconds = 3.0;

// Holds the program for the given seconds, measured on the clock from now (pauseStart).
void PauseOnClock(Program& p, double seconds);

// The blinking notice text at (row, column) for kNoticeSeconds on the clock, then wiped.
void ShowNotice(Program& p, int row, int column);

// Row 24's notices of a printer line or a sight-log row that could not be written start at
// this column and fill at most 22 cells (to column 26): the shore-line distance note, centred
// from column 28, then stands beside them, and the distance-off word, which blanks columns 5
// to 74, takes them away whole.
inline constexpr int kRowNoticeColumn = 5;
static_assert(texts::kPrinterNotice.size() <= 22 && texts::kSightLogNotice.size() <= 22);

}  // namespace screens
