#include "sight/results.h"

Place ShowResults(Program&) { return Place::FormPromptShort; }
Place ResultPrompt(Program&, bool) { return Place::FormTop; }
