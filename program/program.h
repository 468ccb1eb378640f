// Start-up, the main cycle and the loop that runs the whole program.
#pragma once

#include "screen/state.h"

namespace screens {

// Defaults, then the integrity check of the stored texts (which ends the program if it fails).
void StartUpSequence(Program& p);
// Steps 4-7 of the main cycle: clear, draw the form and its fields, and say where to go next.
Place MainCycleTop(Program& p);
// The whole program, from start-up to the end.
void RunProgram(Program& p);

}  // namespace screens
