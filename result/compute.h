// The computation of the form's sight, from its prompt to the result screen.
#pragma once

#include "screen/state.h"

namespace screens {

// Computes the sight (screen/form_sight.h) under the computing message; returns the result
// screen, or the sextant group when the shore line lies beyond the visible horizon.
Place ComputeSight(Program& p);

}  // namespace screens
