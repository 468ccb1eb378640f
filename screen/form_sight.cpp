#include "screen/form_sight.h"

#include "nav/polaris_latitude.h"
#include "nav/sight_reduction.h"
#include "screen/cues.h"
#include "screen/form_values.h"
#include "screen/notice.h"
#include "screen/texts.h"

namespace screens {

namespace {

// The warning for a shore line beyond the visible horizon: row 3 in blinking colour, both
// cues, the row-7 slot blanked, a pause on the clock.
void WarnBeyondHorizon(Program& p) {
  p.con.Locate(3, 56, false);
  p.con.SetColour(31, 0);
  p.con.PrintLine(texts::kBeyondHorizonWarning);
  CueError(p);
  CueAttention(p);
  p.con.Blank(7, 30, 20);
  PauseOnClock(p, kHorizonWarningSeconds);
  p.con.SetColour(7, 0);
}

}  // namespace

void TimeReduction(Program& p) { p.s.time = nav::TimeReduction(WatchOfState(p.s)); }

bool CorrectAltitude(Program& p) {
  State& s = p.s;
  const nav::Corrections c = nav::CorrectAltitude(SightOfState(s), s.result.almanac);
  if (c.beyondHorizon) {
    WarnBeyondHorizon(p);
    return false;
  }
  s.result.corrections = c;
  return true;
}

bool WorkToObservedAltitude(Program& p) {
  State& s = p.s;
  const nav::Sight sight = SightOfState(s);
  s.result.almanac = almanac::Ephemeris(sight.body, sight.instant, sight.longitude);
  const almanac::AlmanacValues& v = s.result.almanac;
  s.result.angles = nav::ComputeHourCircleAngles(sight.longitude, v.ghaAries, v.ghaSunLow, v.gha);
  return CorrectAltitude(p);
}

void ReduceSight(Program& p) {
  State& s = p.s;
  s.result.reduction = nav::ReduceSight(s.method, s.drLatitude, s.drLongitude,
                                        s.result.almanac.gha, s.result.almanac.declination,
                                        s.result.corrections.observedAltitude);
  s.result.polaris = nav::PolarisLatitudeOf(SightOfState(s).body, s.result.almanac, s.result.corrections,
                                            s.drLatitude, s.drLongitude);
}

std::string_view LongitudeSide(const nav::Reduction& r) {
  return r.longitude < 0 ? texts::kEastLetter : texts::kWestLetter;
}
std::string_view LatitudeSide(const nav::Reduction& r) {
  return r.latitude < 0 ? texts::kSouthLetter : texts::kNorthLetter;
}
std::string_view DeclinationSide(const almanac::AlmanacValues& v) {
  return v.declination < 0 ? texts::kSouthLetter : texts::kNorthLetter;
}
std::string_view DirectionWord(nav::Direction d) {
  return d == nav::Direction::Away ? texts::kAwayText : texts::kTowardText;
}

// A new sight must not inherit the last one's SHA or horizontal parallax.
void ClearSightValues(Program& p) {
  p.s.result.almanac.sha = 0;
  p.s.result.almanac.horizontalParallax = 0;
}

}  // namespace screens
