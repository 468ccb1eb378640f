// Saving and restoring the whole screen around help and overlay screens, and discarding
// keys typed ahead.
#pragma once

#include "screen/state.h"

namespace screens {

void SaveScreen(Program& p);
void RestoreScreen(Program& p);
// Discards every key typed ahead, so that the next key read is a fresh one.
void FlushKeyboard(Program& p);

}  // namespace screens
