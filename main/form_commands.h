// The form's command prompt on row 7 and the hand-off to the computation.
#pragma once

#include "main/state.h"

// Seconds the notice stays on the screen.
inline constexpr double kNoticeSeconds = 3.0;

// The prompt; full also shows the distance note and the help line first.
Place FormPrompt(Program& p, bool full);


