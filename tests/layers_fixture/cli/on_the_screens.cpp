// A command that stands on the screens: tests/layers.sh must refuse each include of a
// screens folder and take the others.
#include "cli/on_the_screens.h"
#include "nav/sight.h"
#include "screen/state.h"
#include "form/form_entry.h"
#include "program/program.h"
