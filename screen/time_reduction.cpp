#include "screen/time_reduction.h"

#include "screen/form_values.h"
#include "nav/time_reduction.h"

// Zone time, zone description, universal time and Greenwich date of the form's sight
// (nav::TimeReduction of the form's watch reading and local date).
// Changes: zoneTime, zoneDescription, universalTime, dayOfMonth and dayOfYear.
void TimeReduction(Program& p) {
  State& s = p.s;
  const nav::ReducedTime r = nav::TimeReduction(WatchOfState(s));
  s.zoneTime = r.zoneTime;
  s.zoneDescription = r.zoneDescription;
  s.universalTime = r.instant.ut;
  s.dayOfMonth = r.instant.dayOfMonth;
  s.dayOfYear = r.instant.dayOfYear;
}
