#include "form/distance_entry.h"

#include <cstdlib>

#include "screen/line_editor.h"
#include "form/form_screen.h"
#include "screen/texts.h"
#include "screen/horizon.h"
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
    const std::string entry = LineEditor(p, 4, EntryKind::Number);
    if (entry == texts::kClearText) {
      s.distanceUnit = kDistanceOff;
      con.ShowCursor(false);
      con.Blank(3, 56, 23);
      con.Blank(24, 5, 70);
      return;
    }
    if (!entry.empty()) s.horizonDistance = std::atof(entry.c_str());
    const bool cables = s.distanceUnit == kDistanceCables;
    const double low = cables ? kDistanceMin3 : kDistanceMin12;
    const double high = cables ? kDistanceMax3 : kDistanceMax12;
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
  if (s.eyeHeight > kEyeHeightMax || s.eyeHeight < kEyeHeightMin) {
    s.eyeHeightRefused = true;
    p.con.PrintAt(4, 66, texts::kRangeMarker);
  }
}

}  // namespace screens
