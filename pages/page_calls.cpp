#include "pages/page_calls.h"

#include <optional>

#include "screen/form_sight.h"
#include "screen/form_values.h"
#include "screen/texts.h"
#include "pages/concise_page.h"
#include "pages/page_texts.h"
#include "pages/result_pages.h"

namespace screens {

// Page 3 compares the state's longitude text with its own west text.
static_assert(page_texts::kWest == texts::kWestLetter);

namespace {

// What the pages read, from the main flow's state.
// Given: s. Returns: the page input (pages/page_common.h).
PageInput PageInputOf(const State& s) {
  PageInput in;
  in.reductionLatitude = s.result.reduction.latitude;
  in.drLatitude = s.form.drLatitude;
  in.drLongitude = s.form.drLongitude;
  in.declination = s.result.almanac.declination;
  in.lha = s.result.reduction.lha;
  in.gha = s.result.almanac.gha;
  in.observedAltitude = s.result.corrections.observedAltitude;
  in.directAltitude = s.result.reduction.computedAltitude;
  in.longitudeSide = LongitudeSide(s.result.reduction);
  in.bodyName = std::string(s.form.body->name);
  in.method = s.form.method;
  in.caption = s.dialogue.caption;
  in.captionOn = s.dialogue.captionOn;
  in.stamp = std::string(texts::kStampText);
  in.plain = s.dialogue.plainLayout;
  return in;
}

// Writes what a page did back into the state.
// Given: flags, as the page left them; handBack, the page's line of position, if any.
// Changes: the page flags of s and, with a hand-back, the declination, azimuth, Ho, body
//   name, intercept, direction text and method tag of s.sightRecord.
void TakeBack(State& s, const PageFlags& flags, const std::optional<PageHandBack>& handBack) {
  s.dialogue.pages = flags;
  if (!handBack) return;
  SightRecord& r = s.sightRecord;
  r.declination = handBack->declination;
  r.azimuth = handBack->azimuth;
  r.observedAltitude = handBack->observedAltitude;
  r.bodyName = handBack->bodyName;
  r.interceptSize = handBack->intercept;
  r.directionText = handBack->directionText;
  r.methodTag = handBack->methodTag;
}

}  // namespace

// Worksheet page 1 (cosine-haversine) with the main flow's variables.
// Changes: the page flags (the page shown and drawn), and the declination, azimuth, Ho,
//   body name, intercept, direction text and method tag of sightRecord (unless the body is
//   below the horizon, when the page shows only its warning).
// Notes:
//  1. The page works from the main flow's own reduction position (DR or assumed).
void OpenPageOne(Program& p) {
  PageFlags flags = p.s.dialogue.pages;
  const std::optional<PageHandBack> back = ReductionPage1(p.con, PageInputOf(p.s), flags);
  TakeBack(p.s, flags, back);
}

// Worksheet page 2 (the A and B tables) with the main flow's variables.
// Changes: as OpenPageOne.
void OpenPageTwo(Program& p) {
  PageFlags flags = p.s.dialogue.pages;
  const PageHandBack back = ReductionPage2(p.con, PageInputOf(p.s), flags);
  TakeBack(p.s, flags, back);
}

// Worksheet page 3 (the concise tables) with the main flow's variables.
// Changes: as OpenPageOne.
// Notes:
//  1. The page is given the dead-reckoning position and works out its own assumed position.
void OpenPageThree(Program& p) {
  PageFlags flags = p.s.dialogue.pages;
  const std::optional<PageHandBack> back = ReductionPage3(p.con, PageInputOf(p.s), flags);
  TakeBack(p.s, flags, back);
}

}  // namespace screens
