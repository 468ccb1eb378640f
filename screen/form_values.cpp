#include "screen/form_values.h"

#include "screen/texts.h"

namespace screens {

nav::Method MethodOfText(std::string_view methodText) {
  return methodText == texts::kAssumedPositionText ? nav::Method::AssumedPosition
                                                   : nav::Method::DeadReckoning;
}

nav::TimeKind TimeKindOfText(std::string_view timeKind) {
  if (timeKind == texts::kUniversalTimeText) return nav::TimeKind::Universal;
  if (timeKind == texts::kDaylightTimeText) return nav::TimeKind::Daylight;
  return nav::TimeKind::Zone;
}

nav::WatchReading WatchOfState(const State& s) {
  nav::WatchReading w;
  w.watchTime = s.watchTime;
  w.watchCorrection = s.watchCorrectionHours;
  w.kind = TimeKindOfText(s.timeKind);
  w.longitude = s.drLongitude;
  w.localDay = static_cast<int>(s.localDay);
  w.month = static_cast<int>(s.month);
  w.year = static_cast<int>(s.year);
  return w;
}

nav::Sight SightOfState(const State& s) {
  nav::Sight g;
  const almanac::Body* body = almanac::FindBody(s.bodyName);
  if (body != nullptr) g.body = *body;
  g.instant = {static_cast<int>(s.year), static_cast<int>(s.month), static_cast<int>(s.time.instant.dayOfMonth),
               static_cast<int>(s.time.instant.dayOfYear), s.time.instant.ut};
  g.method = MethodOfText(s.methodText);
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
