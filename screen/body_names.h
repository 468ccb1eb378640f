// The form's body-name recognition (the table and its rules: almanac/body_names.h).
#pragma once

#include <string_view>

#include "almanac/body.h"
#include "screen/state.h"

namespace screens {

// Body-name recognition on the form.
// Given: entry, the name as typed (upper case).
// Returns: the body of the catalogue that the entry names; nullptr, after the error cue,
//   when no row takes it.
const almanac::Body* RecogniseBody(Program& p, std::string_view entry);

}  // namespace screens
