// The form's body-name recognition (the table and its rules: almanac/body_names.h).
#pragma once

#include "screen/state.h"

namespace screens {

// Replaces bodyName by its canonical name; false (after the error cue) when none matches.
bool RecogniseBody(Program& p);

}  // namespace screens
