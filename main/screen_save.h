// Saving and restoring the whole screen around help and overlay screens.
#pragma once

#include "main/state.h"

void SaveScreen(Program& p);
void RestoreScreen(Program& p);
