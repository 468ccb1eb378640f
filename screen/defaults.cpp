#include "screen/defaults.h"

#include "screen/field_printers.h"
#include "screen/form_values.h"
#include "screen/texts.h"

namespace screens {

// The form's values at start-up and at every restart; other state is left as it is.
void SetStartupDefaults(Program& p) {
  State& s = p.s;
  s.body = &almanac::BodyNamed(kDefaultBody);
  s.method = nav::Method::AssumedPosition;
  s.drLatitude = kDefaultLatitude;
  s.drLongitude = kDefaultLongitude;
  s.eyeHeight = 10;
  s.packedWatchTime = kDefaultPackedTime;
  s.watchTime = PackedTimeToHours(s.packedWatchTime);
  s.sextantAltitude = kDefaultSextantAltitude;
  s.watchCorrection = 0;
  s.packedIndexCorrection = 0;
  s.timeKind = nav::TimeKind::Zone;
  SetDate(s, kDefaultDateNumber);
  s.almanacYear = YearInForce(p.chosenYear, p.con.CalendarYear());
  s.year = s.almanacYear;
  s.logPhase = true;
  s.artificialHorizon = false;
  s.distanceUnit = kDistanceOff;
  s.horizonDistance = kDefaultHorizonDistance;
  s.plainLayout = false;
  s.soundOff = false;
  s.captionOn = false;
  s.caption = std::string(texts::kStartingCaption);
  p.con.SetColour(7, 0);
}

}  // namespace screens
