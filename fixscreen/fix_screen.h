// The fix screen (the records of the two sights and the fix), and the two overlays that show
// one half of it over the saved screen.
#pragma once

#include "screen/field_printers.h"
#include "screen/state.h"

namespace screens {

// Mfix: fix minutes below this take the leading-zero format FF5. It is the threshold of the
// angle fields, since FF5 and FF6 show the minutes with one decimal as they do.
inline constexpr double kFixMinutesLeadingZero = kMinutesLeadingZero;

// Draws the fix screen in fixScreenMode: all of it, the fix box then a wait for Enter, or
// the records then a wait for Enter.
void ShowFixScreen(Program& p);
// The fix box or the records as an overlay over the saved screen, which comes back with its
// cursor afterwards; fromForm marks the form's prompt as the caller.
void ShowFixOverlay(Program& p, FixScreenMode mode, bool fromForm);

}  // namespace screens
