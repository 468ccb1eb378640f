/*
 * Loads a ready sight of the default body into the form, resets dialogue switches and sets the
 * console colour. The sight is neither reduced nor drawn here.
 */
#include "screen/defaults.h"

#include "screen/field_printers.h"
#include "screen/form_values.h"
#include "screen/texts.h"

namespace screens {

// The form's values at start-up and at every restart; other state is left as it is.
void SetStartupDefaults(Program& p) {
  State& s = p.s;
  s.form.body = &almanac::BodyNamed(kDefaultBody);
  s.form.method = nav::Method::AssumedPosition;
  s.form.drLatitude = kDefaultLatitude;
  s.form.drLongitude = kDefaultLongitude;
  s.form.eyeHeight = 10;
  s.form.packedWatchTime = kDefaultPackedTime;
  // Derived from the packed time, so it must come after it: 171500 gives 17 + 15/60 = 17.25 hours.
  s.form.watchTime = PackedTimeToHours(s.form.packedWatchTime);
  s.form.sextantAltitude = kDefaultSextantAltitude;
  s.form.watchCorrection = 0;
  s.form.packedIndexCorrection = 0;
  s.form.timeKind = nav::TimeKind::Zone;
  SetDate(s, kDefaultDateNumber);
  // SetDate fills only day and month. A chosen year the tables do not carry gives way to the
  // nearest carried one.
  s.dialogue.almanacYear = YearInForce(p.chosenYear, p.con.CalendarYear());
  s.form.year = s.dialogue.almanacYear;
  s.dialogue.logPhase = true;
  s.form.artificialHorizon = false;
  s.form.distanceUnit = kDistanceOff;
  s.form.horizonDistance = kDefaultHorizonDistance;
  s.dialogue.plainLayout = false;
  s.dialogue.soundOff = false;
  s.dialogue.captionOn = false;
  s.dialogue.caption = std::string(texts::kStartingCaption);
  p.con.SetColour(7, 0);
}

}  // namespace screens
