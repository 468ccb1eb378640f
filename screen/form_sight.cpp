#include "screen/form_sight.h"

#include "nav/work.h"
#include "screen/almanac_year.h"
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
  // With soundOff at 1 CueAttention stays silent, and the error cue alone is heard.
  CueError(p);
  CueAttention(p);
  p.con.Blank(7, 30, 20);
  PauseOnClock(p, kHorizonWarningSeconds);
  // Ends the blinking colour, which would otherwise carry over to whatever is printed next.
  p.con.SetColour(7, 0);
}

}  // namespace

void TimeReduction(Program& p) { p.s.time = nav::TimeReduction(WatchOfState(p.s)); }

nav::Obstacle WorkFormSight(Program& p) {
  State& s = p.s;
  const nav::SightWork work = nav::WorkSight(SightOfState(s));
  switch (work.obstacle) {
    case nav::Obstacle::None: s.result = work; break;
    case nav::Obstacle::BeyondHorizon:
      // The almanac values and the angles stand; the corrections and the line are the last
      // sight's until the distance or the height of eye is typed again.
      s.result.almanac = work.almanac;
      s.result.angles = work.angles;
      WarnBeyondHorizon(p);
      break;
    case nav::Obstacle::OutsideAlmanac: RefuseDateEntry(p, YearRefusalReason()); break;
  }
  return work.obstacle;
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

// A new sight must not inherit the last one's SHA or horizontal parallax.
void ClearSightValues(Program& p) {
  // The other almanac values stay until WorkToObservedAltitude replaces the whole set.
  p.s.result.almanac.sha = 0;
  p.s.result.almanac.horizontalParallax = 0;
}

}  // namespace screens
