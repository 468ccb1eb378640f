// The result screen and its prompt.
#pragma once

#include "main/state.h"

Place ShowResults(Program& p);
Place ResultPrompt(Program& p, bool full);
