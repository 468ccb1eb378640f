/*
 * Converts between the form's state and the navigation core's values, and turns methods and time
 * kinds into form texts. WatchOfState supplies the time reduction, whose result SightOfState reads
 * back from s.time, so the reduction must run before a sight is built.
 */
#include "screen/form_values.h"

#include <cmath>

#include "nav/sight_words.h"
#include "screen/texts.h"

namespace screens {

nav::Method MethodOfText(std::string_view methodText) {
  return methodText == texts::kAssumedPositionText ? nav::Method::AssumedPosition
                                                   : nav::Method::DeadReckoning;
}

std::string_view MethodText(nav::Method method) {
  return method == nav::Method::AssumedPosition ? texts::kAssumedPositionText : texts::kConciseTableText;
}

std::string_view TimeKindText(nav::TimeKind kind) {
  switch (kind) {
    case nav::TimeKind::Universal: return texts::kUniversalTimeText;
    case nav::TimeKind::Daylight: return texts::kDaylightTimeText;
    case nav::TimeKind::Zone: break;
  }
  // Zone time, and a value outside the enumerators, ends here.
  return texts::kZoneTimeText;
}

double DateNumber(const State& s) { return s.form.localDay * 100.0 + s.form.month; }

void SetDate(State& s, double dateNumber) {
  const double q = dateNumber / 100.0;
  s.form.localDay = static_cast<int>(std::round(q));
  s.form.month = static_cast<int>(std::round(100.0 * (q - std::trunc(q))));
}

nav::WatchReading WatchOfState(const State& s) {
  nav::WatchReading w;
  w.watchTime = s.form.watchTime;
  w.watchCorrection = s.form.watchCorrectionHours;
  w.kind = s.form.timeKind;
  w.longitude = s.form.drLongitude;
  w.localDay = s.form.localDay;
  w.month = s.form.month;
  w.year = s.form.year;
  return w;
}

nav::Sight SightOfState(const State& s) {
  nav::Sight g;
  // The pointer is dereferenced unchecked, so a body must be set first, as SetStartupDefaults
  // does.
  g.body = *s.form.body;
  g.instant = {s.form.year, s.form.month, s.time.instant.dayOfMonth, s.time.instant.dayOfYear, s.time.instant.ut};
  g.method = s.form.method;
  g.latitude = s.form.drLatitude;
  g.longitude = s.form.drLongitude;
  g.eyeHeight = s.form.eyeHeight;
  g.artificialHorizon = s.form.artificialHorizon;
  g.distanceUnit = s.form.distanceUnit;
  g.distance = s.form.horizonDistance;
  g.sextantAltitude = s.form.sextantAltitude;
  g.indexCorrection = s.form.indexCorrection;
  g.refractionFactor = s.form.refractionFactor;
  return g;
}

}  // namespace screens
