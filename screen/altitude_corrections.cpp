#include "screen/altitude_corrections.h"

#include "screen/form_values.h"
#include "screen/texts.h"
#include "nav/corrections.h"
#include "screen/cues.h"
#include "screen/notice.h"

namespace {

// The warning for a shore line beyond the visible horizon: row 3 in blinking colour, both
// cues, the row-7 slot blanked, a pause on the clock; abortSight = 1 ends the computation.
void WarnBeyondHorizon(Program& p) {
  p.con.Locate(3, 56, false);
  p.con.SetColour(31, 0);
  p.con.PrintLine(texts::kBeyondHorizonWarning);
  p.s.abortSight = 1;
  CueError(p);
  CueAttention(p);
  p.con.Blank(7, 30, 20);
  PauseOnClock(p, kHorizonWarningSeconds);
  p.con.SetColour(7, 0);
}

}  // namespace

// Corrects the form's sextant altitude to the observed altitude (nav::CorrectAltitude).
// Given (in p.s): the sextant group, the body, the Greenwich instant, the air, and the
//   almanac's horizontalParallax and semiDiameter.
// Changes (in p.s, degrees): dip, smallCorrections, doubleAltitude (artificial horizon only),
//   apparentAltitude, refraction, additionalCorrection, mainCorrection, totalCorrection,
//   observedAltitude; when a shore line lies beyond the visible horizon none of them, but
//   the warning is shown and abortSight = 1.
void CorrectAltitude(Program& p) {
  State& s = p.s;
  almanac::AlmanacValues v;
  v.horizontalParallax = s.horizontalParallax;
  v.semiDiameter = s.semiDiameter;
  const nav::Corrections c = nav::CorrectAltitude(SightOfState(s), v);
  if (c.beyondHorizon) {
    WarnBeyondHorizon(p);
    return;
  }
  s.dip = c.dip;
  s.smallCorrections = c.smallCorrections;
  if (s.artificialHorizon == 1) s.doubleAltitude = c.doubleAltitude;
  s.apparentAltitude = c.apparentAltitude;
  s.refraction = c.refraction;
  s.additionalCorrection = c.additionalCorrection;
  s.mainCorrection = c.mainCorrection;
  s.totalCorrection = c.totalCorrection;
  s.observedAltitude = c.observedAltitude;
}
