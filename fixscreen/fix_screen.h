// The fix screen (the records of the two sights and the fix), and the two overlays that show
// one half of it over the saved screen.
#pragma once

#include "screen/field_printers.h"
#include "screen/state.h"

namespace screens {

// Mfix: fix minutes below this take the leading-zero format FF5. It is the threshold of the
// angle fields, since FF5 and FF6 show the minutes with one decimal as they do.
inline constexpr double kFixMinutesLeadingZero = kMinutesLeadingZero;

// A fix farther than this from the DR position (nautical miles), or a line whose intercept
// from its DR position is longer than this (minutes of arc), is flagged on the fix screen: DR positions are rarely
// that far out, and a sextant misread by a degree makes a line an intercept of about 60'
// long. The flag texts name the 60.
inline constexpr double kFarFixMiles = 60.0;
inline constexpr double kLongInterceptMinutes = 60.0;

// Draws the fix screen in fixScreenMode: all of it, the fix box then a wait for Enter, or
// the records then a wait for Enter.
void ShowFixScreen(Program& p);
// The fix box or the records as an overlay over the saved screen, which comes back with its
// cursor afterwards; fromForm marks the form's prompt as the caller.
void ShowFixOverlay(Program& p, FixScreenMode mode, bool fromForm);

}  // namespace screens
