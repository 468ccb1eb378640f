// The key-by-key line editor of every field of the form.
#pragma once

#include <string_view>

#include "screen/state.h"

namespace screens {

// The character set of an entry kind (0 to 6).
std::string_view KindCharacters(int kind);

void LineEditor(Program& p);

}  // namespace screens
