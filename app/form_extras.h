// The form's command-line extras given to the interactive program: the air for the
// refraction, the year in force, and the sight log fed with the values of each computed sight.
// The form and the commands know nothing of each other; they meet here.
#pragma once

#include "cli/form_options.h"
#include "cli/sight_log.h"
#include "screen/state.h"

namespace app {

// The sight that the form has just computed, as the log takes it.
// Given: s, the state after the computation (the body recognised, the time reduced, the
//   result worked).
cli::LoggedSight LoggedSightOfState(const screens::State& s);

// Sets the refraction factor and the chosen year of the program, and, when a log is open,
// the program's sight log: each computed sight becomes a row (cli::SightLog::Write).
void AttachFormExtras(cli::FormExtras& extras, screens::Program& p);

}  // namespace app
