#include "screen/horizon.h"

#include "screen/text_layout.h"
#include "screen/texts.h"

namespace screens {

// The height of eye put aside by the artificial horizon, back in force and then forgotten
// (0 means none is put aside).
void RestoreSavedEyeHeight(State& s) {
  if (s.form.savedEyeHeight == 0) return;
  s.form.eyeHeight = s.form.savedEyeHeight;
  s.form.savedEyeHeight = 0;
}

void CancelHorizonForDistance(State& s) {
  s.form.artificialHorizon = false;
  RestoreSavedEyeHeight(s);
}

// Notes:
//  1. The height of eye is put aside only when the artificial horizon was off, so that the
//     word given twice does not put aside the 0 it left; and it is brought back only when one
//     was put aside, so that the off word alone does not wipe the height.
//  2. A height put aside is brought back once (by the off word or by a shore-line distance)
//     and then forgotten, so that it never replaces a height typed after it.
void ArtificialHorizonOn(Program& p) {
  State& s = p.s;
  if (!s.form.artificialHorizon) {
    s.form.savedEyeHeight = s.form.eyeHeight;
    s.form.eyeHeight = 0;
  }
  s.form.artificialHorizon = true;
  s.form.distanceUnit = kDistanceOff;
}

void ArtificialHorizonOff(Program& p) {
  State& s = p.s;
  if (s.form.artificialHorizon) RestoreSavedEyeHeight(s);
  s.form.artificialHorizon = false;
}

// The reminder on row 24 that a shore-line distance is in force (not in the concise mode).
void ShowDistanceNote(Program& p) {
  if (p.s.dialogue.pageThreeMode) return;
  p.con.Locate(24, CentredColumn(static_cast<int>(texts::kDistanceNote.size())), false);
  p.con.Print(texts::kDistanceNote);
}

}  // namespace screens
