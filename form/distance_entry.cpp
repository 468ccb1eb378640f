#include "form/distance_entry.h"

#include <cstdlib>

#include "screen/line_editor.h"
#include "form/form_screen.h"
#include "screen/texts.h"
#include "nav/sight_ranges.h"
#include "screen/text_layout.h"
#include "screen/cues.h"

namespace screens {

// Reads the shore-line distance in the current unit.
// Notes:
//  1. The clear text ends the distance mode; an empty entry keeps the distance, which is
//     then tested against the range of the current unit like a new one.
void EnterDistance(Program& p) {
  State& s = p.s;
  console::Console& con = p.con;
  for (;;) {
    CueAttention(p);
    if (s.form.distanceUnit != kDistanceCables) con.Blank(3, 68, 3);
    con.Locate(3, s.form.distanceUnit == kDistanceCables ? 68 : 71, false);
    const std::string entry = LineEditor(p, 4, EntryKind::Number);
    if (entry == texts::kClearText) {
      s.form.distanceUnit = kDistanceOff;
      con.ShowCursor(false);
      con.Blank(3, 56, 23);
      con.Blank(24, 5, 70);
      return;
    }
    if (!entry.empty()) s.form.horizonDistance = std::atof(entry.c_str());
    const bool cables = s.form.distanceUnit == kDistanceCables;
    const double low = cables ? nav::kShoreDistanceMinCables : nav::kShoreDistanceMin;
    const double high = cables ? nav::kShoreDistanceMaxCables : nav::kShoreDistanceMax;
    if (s.form.horizonDistance < low || s.form.horizonDistance > high) {
      con.PrintAt(3, 66, texts::kRangeMarker);
      continue;
    }
    CancelHorizonForDistance(s);
    ShowDistance(p);
    return;
  }
}


// With a shore-line distance in force, a height of eye outside its range is refused.
void CheckEyeHeightForDistance(Program& p) {
  State& s = p.s;
  if (s.form.distanceUnit == kDistanceOff) return;
  if (s.form.eyeHeight > nav::kShoreEyeHeightMax || s.form.eyeHeight < nav::kShoreEyeHeightMin) {
    s.dialogue.eyeHeightRefused = true;
    p.con.PrintAt(4, 66, texts::kRangeMarker);
  }
}

}  // namespace screens
