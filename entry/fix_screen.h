// The fix screen (the records of the two sights and the fix), its prompt, and the two
// overlays that show one half of it over the saved screen.
#pragma once

#include "main/field_printers.h"
#include "main/state.h"

// Mfix: fix minutes below this take the leading-zero format FF5. It is the threshold of the
// angle fields, since FF5 and FF6 show the minutes with one decimal as they do.
inline constexpr double kFixMinutesLeadingZero = kMinutesLeadingZero;

// Draws the fix screen in fixScreenMode: 0 full, 1 the fix box then a wait for Enter,
// 2 the records then a wait for Enter.
void ShowFixScreen(Program& p);
// The prompt under the fix screen on row 23; returns where the program goes next.
Place FixPrompt(Program& p);
// Overlay 1 (mode 1, the fix box) or 2 (mode 2, the records) over the saved screen, which
// comes back with its cursor afterwards; fromForm marks the form's prompt as the caller.
void ShowFixOverlay(Program& p, Flag mode, bool fromForm);
