#include "fixscreen/two_sight_fix.h"

#include <optional>
#include <string>

#include "fixscreen/fix_screen.h"
#include "screen/texts.h"
#include "nav/running_fix.h"
#include "screen/frames.h"
#include "screen/cues.h"
#include "screen/form_sight.h"
#include "nav/sight_reduction.h"

namespace screens {

namespace {

// A line of the fix box at (row, column), ending its line.
void BoxLine(Program& p, int row, int column, std::string_view text) {
  p.con.Locate(row, column, false);
  p.con.PrintLine(text);
}

// One sight's method in the mismatch message: label and method text on `row`, then the
// remark beside it when its tag is the tag-match text, else the tag on the row below.
void MethodLines(Program& p, int row, std::string_view label, const SightRecord& sight) {
  BoxLine(p, row, 30, std::string(label) + sight.methodText);
  if (sight.methodTag == texts::kTagMatchText) {
    BoxLine(p, row, 35, texts::kTagRemark);
  } else {
    BoxLine(p, row + 1, 30, sight.methodTag);
  }
}

}  // namespace

// Stores the current sight as the first sight of a fix.
// Changes: storedSight = sightRecord; shownAzimuth = the record's azimuth as shown; then the
//   new-sight clearing (ClearSightValues).
// Notes:
//  1. A sight reduced from an assumed position, or shown on the concise page (whole-degree
//     azimuth), keeps for the fix the azimuth from its DR position, found by a reduction
//     from there that leaves the result as it stands; the azimuth it showed is kept in shownAzimuth for the fix
//     screen.
//  2. shownAzimuth is set for every stored sight, so that the fix screen never puts an
//     azimuth of an earlier sight into this one.
void StoreSight(Program& p) {
  State& s = p.s;
  s.shownAzimuth = s.sightRecord.azimuth;
  if (s.form.method == nav::Method::AssumedPosition || s.dialogue.pages.shown == PageShown::Three) {
    const nav::Reduction fromDr =
        nav::ReduceSight(nav::Method::DeadReckoning, s.form.drLatitude, s.form.drLongitude, s.result.almanac.gha,
                         s.result.almanac.declination, s.result.corrections.observedAltitude);
    s.sightRecord.azimuth = fromDr.azimuth;
  }
  s.storedSight = s.sightRecord;
  ClearSightValues(p);
}

// Opens the fix message box: a frame at rows 12 to 19, columns 28 to 53, its inside blanked,
// and the message-box cue.
void OpenFixBox(Program& p) {
  DrawBox(p.con, 12, 26, 8, std::string(texts::kFixBoxTitle));
  for (int row = 13; row <= 18; ++row) p.con.Blank(row, 29, 24);
  CueDouble(p);
}

// The fix box with one message.
void ShowFixMessage(Program& p, FixMessage message) {
  OpenFixBox(p);
  switch (message) {
    case FixMessage::BelowHorizon:
      BoxLine(p, 14, 30, texts::kRefusalHead);
      BoxLine(p, 15, 30, texts::kBelowHorizonLine2);
      BoxLine(p, 16, 30, texts::kBelowHorizonLine3);
      break;
    case FixMessage::NoIntersection:
      BoxLine(p, 14, 30, texts::kRefusalHead);
      BoxLine(p, 15, 30, texts::kNoIntersectionLine2);
      BoxLine(p, 16, 30, texts::kNoIntersectionLine3);
      break;
    case FixMessage::NoFirstSight: BoxLine(p, 14, 30, texts::kNoFirstSightLine); break;
    case FixMessage::SameSight:
      BoxLine(p, 14, 30, texts::kSameSightLine1);
      BoxLine(p, 16, 30, texts::kSameSightLine2);
      break;
    case FixMessage::MethodMismatch:
      BoxLine(p, 13, 30, texts::kMismatchLine1);
      BoxLine(p, 14, 30, texts::kMismatchLine2);
      MethodLines(p, 15, texts::kFirstSightLabel, p.s.storedSight);
      MethodLines(p, 17, texts::kSecondSightLabel, p.s.sightRecord);
      break;
  }
}

// The fix of the stored sight and the current one.
// Returns: the fix prompt, with the fix screen shown; or, when the circles do not meet, the
//   short result prompt under the no-intersection box (the stored sight and any earlier fix
//   unchanged).
Place ComputeFix(Program& p) {
  State& s = p.s;
  p.con.SetColour(15, 0);
  p.con.Locate(12, s.dialogue.pages.shown == PageShown::Three ? 44 : 32, false);
  p.con.PrintLine(texts::kFixComputingNotice);
  p.con.SetColour(7, 0);
  const std::optional<nav::Fix> fix = nav::SolveFix(s.storedSight, s.sightRecord);
  if (!fix) {
    ShowFixMessage(p, FixMessage::NoIntersection);
    return Place::ResultPromptShort;
  }
  s.fix = *fix;
  s.dialogue.fixScreenMode = FixScreenMode::Full;
  ShowFixScreen(p);
  return Place::FixPrompt;
}

// The store-sight word of the result prompt: a sight below the horizon is refused.
Place StoreSightWord(Program& p) {
  if (p.s.result.reduction.computedAltitude < 0) {
    ShowFixMessage(p, FixMessage::BelowHorizon);
    return Place::ResultPromptFull;
  }
  StoreSight(p);
  p.s.dialogue.storedNotice = true;
  return Place::FormTop;
}

// The fix word of the result prompt, with its refusals in the order they are tested.
// Notes:
//  1. A stored GHA of 0 means no sight has been stored.
Place FixWord(Program& p) {
  const State& s = p.s;
  const SightRecord& first = s.storedSight;
  const SightRecord& second = s.sightRecord;
  FixMessage refusal;
  if (s.result.reduction.computedAltitude < 0) {
    refusal = FixMessage::BelowHorizon;
  } else if (first.gha == 0) {
    refusal = FixMessage::NoFirstSight;
  } else if (second.gha == first.gha) {
    refusal = FixMessage::SameSight;
  } else if (first.methodTag != second.methodTag || first.methodText != second.methodText) {
    refusal = FixMessage::MethodMismatch;
  } else {
    return ComputeFix(p);
  }
  ShowFixMessage(p, refusal);
  return Place::ResultPromptFull;
}

}  // namespace screens
