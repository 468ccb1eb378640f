#include "screen/form_values.h"

#include <cmath>

#include "screen/texts.h"

namespace screens {

nav::Method MethodOfText(std::string_view methodText) {
  return methodText == texts::kAssumedPositionText ? nav::Method::AssumedPosition
                                                   : nav::Method::DeadReckoning;
}

std::string_view MethodText(nav::Method method) {
  return method == nav::Method::AssumedPosition ? texts::kAssumedPositionText : texts::kConciseTableText;
}

nav::TimeKind TimeKindOfText(std::string_view timeKind) {
  if (timeKind == texts::kUniversalTimeText) return nav::TimeKind::Universal;
  if (timeKind == texts::kDaylightTimeText) return nav::TimeKind::Daylight;
  return nav::TimeKind::Zone;
}

std::string_view TimeKindText(nav::TimeKind kind) {
  switch (kind) {
    case nav::TimeKind::Universal: return texts::kUniversalTimeText;
    case nav::TimeKind::Daylight: return texts::kDaylightTimeText;
    case nav::TimeKind::Zone: break;
  }
  return texts::kZoneTimeText;
}

double DateNumber(const State& s) { return s.localDay * 100.0 + s.month; }

void SetDate(State& s, double dateNumber) {
  const double q = dateNumber / 100.0;
  s.localDay = static_cast<int>(std::round(q));
  s.month = static_cast<int>(std::round(100.0 * (q - std::trunc(q))));
}

nav::WatchReading WatchOfState(const State& s) {
  nav::WatchReading w;
  w.watchTime = s.watchTime;
  w.watchCorrection = s.watchCorrectionHours;
  w.kind = s.timeKind;
  w.longitude = s.drLongitude;
  w.localDay = s.localDay;
  w.month = s.month;
  w.year = s.year;
  return w;
}

nav::Sight SightOfState(const State& s) {
  nav::Sight g;
  g.body = *s.body;
  g.instant = {s.year, s.month, static_cast<int>(s.time.instant.dayOfMonth),
               static_cast<int>(s.time.instant.dayOfYear), s.time.instant.ut};
  g.method = s.method;
  g.latitude = s.drLatitude;
  g.longitude = s.drLongitude;
  g.eyeHeight = s.eyeHeight;
  g.artificialHorizon = s.artificialHorizon;
  g.distanceUnit = s.distanceUnit;
  g.distance = s.horizonDistance;
  g.sextantAltitude = s.sextantAltitude;
  g.indexCorrection = s.indexCorrection;
  g.refractionFactor = s.refractionFactor;
  return g;
}

}  // namespace screens
