// The openers of the three worksheet pages: each calls its page with the main flow's
// variables, so that the page's line of position is handed back into sightRecord.
#pragma once

#include "screen/state.h"

namespace screens {

void OpenPageOne(Program& p);
void OpenPageTwo(Program& p);
void OpenPageThree(Program& p);

}  // namespace screens
