#include "app/form_extras.h"

#include "screen/form_values.h"

namespace app {

// The sight of the state as the core took it, with the watch time, its correction and the
// local date as typed.
cli::LoggedSight LoggedSightOfState(const screens::State& s) {
  cli::LoggedSight logged;
  logged.sight = screens::SightOfState(s);
  const nav::WatchReading watch = screens::WatchOfState(s);
  logged.year = watch.year;
  logged.month = watch.month;
  logged.day = watch.localDay;
  logged.timeKind = watch.kind;
  logged.packedWatchTime = s.form.packedWatchTime;
  logged.watchCorrectionSeconds = s.form.watchCorrection;
  logged.work = s.result;
  return logged;
}

// The program's options of the air and the year, and its log's writer.
void AttachFormExtras(cli::FormExtras& extras, screens::Program& p) {
  p.s.form.refractionFactor = extras.Options().refractionFactor;
  p.chosenYear = extras.Options().year;
  cli::SightLog* log = extras.Log();
  if (log == nullptr) return;
  p.sightLog = [log](const screens::State& s) {
    switch (log->Write(LoggedSightOfState(s))) {
      case cli::LogOutcome::Written: return screens::SightLogOutcome::Written;
      case cli::LogOutcome::Held: return screens::SightLogOutcome::Held;
      case cli::LogOutcome::Lost: break;
    }
    return screens::SightLogOutcome::Lost;
  };
}

}  // namespace app
