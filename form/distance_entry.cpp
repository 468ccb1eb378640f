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
    if (s.distanceUnit != kDistanceCables) con.Blank(3, 68, 3);
    con.Locate(3, s.distanceUnit == kDistanceCables ? 68 : 71, false);
    s.entryWidth = 4;
    s.entryKind = 4;
    LineEditor(p);
    if (s.entryText == texts::kClearText) {
      s.distanceUnit = kDistanceOff;
      con.ShowCursor(false);
      con.Blank(3, 56, 23);
      con.Blank(24, 5, 70);
      return;
    }
    if (!s.entryText.empty()) s.horizonDistance = std::atof(s.entryText.c_str());
    const bool cables = s.distanceUnit == kDistanceCables;
    const double low = cables ? nav::kShoreDistanceMinCables : nav::kShoreDistanceMin;
    const double high = cables ? nav::kShoreDistanceMaxCables : nav::kShoreDistanceMax;
    if (s.horizonDistance < low || s.horizonDistance > high) {
      con.PrintAt(3, 66, texts::kRangeMarker);
      continue;
    }
    ShowDistance(p);
    return;
  }
}


// With a shore-line distance in force, a height of eye outside its range is refused.
void CheckEyeHeightForDistance(Program& p) {
  State& s = p.s;
  if (s.distanceUnit == kDistanceOff) return;
  if (s.eyeHeight > nav::kShoreEyeHeightMax || s.eyeHeight < nav::kShoreEyeHeightMin) {
    s.eyeHeightRefused = 1;
    p.con.PrintAt(4, 66, texts::kRangeMarker);
  }
}

}  // namespace screens
