// The measured pause on the clock, and the blinking notice that uses it.
#pragma once

#include <string>

#include "screen/state.h"
#include "screen/texts.h"

namespace screens {

// Seconds a notice stays on the screen.
inline constexpr double kNoticeSeconds = 3.0;

// Holds the program for the given seconds, measured on the clock from now.
void PauseOnClock(Program& p, double seconds);

// The notice: the program's version and the year in force, "0.1.0  year 2027" (at most 16
// characters).
std::string NoticeText(const State& s);

// The blinking notice text at (row, column) for kNoticeSeconds on the clock, then wiped.
void ShowNotice(Program& p, int row, int column);

// Row 24's notices of a printer line or a sight-log row that could not be written start at
// this column and fill at most 22 cells (to column 26): the shore-line distance note, centred
// from column 28, then stands beside them, and the distance-off word, which blanks columns 5
// to 74, takes them away whole.
inline constexpr int kRowNoticeColumn = 5;
static_assert(texts::kPrinterNotice.size() <= 22 && texts::kSightLogNotice.size() <= 22);
// The held row's notice covers the lost row's notice whole, and the other way round.
static_assert(texts::kSightLogHeldNotice.size() == texts::kSightLogNotice.size());

// Row 24's signs of a blunder on the result screen start at this column, right of the
// distance note (at most 26 characters centred, so to column 53), and fill at most 20 cells
// (to column 74), so that the distance-off word takes them away whole.
inline constexpr int kSightCheckColumn = 55;
inline constexpr int kSightCheckWidth = 20;
static_assert(texts::kSightCheckLead.size() + texts::kBelowHorizonCheck.size() + texts::kLargeInterceptCheck.size() +
                  texts::kLowAltitudeCheck.size() + 3 <=
              kSightCheckWidth);

}  // namespace screens
