// The form's command prompt on row 7 and the hand-off to the computation.
#pragma once

#include "main/state.h"

// The prompt; full also shows the distance note and the help line first.
Place FormPrompt(Program& p, bool full);


