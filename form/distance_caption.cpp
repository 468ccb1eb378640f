#include "form/distance_caption.h"

#include <cstdlib>

#include "screen/line_editor.h"
#include "form/form_screen.h"
#include "screen/texts.h"
#include "screen/text_layout.h"
#include "screen/cues.h"

namespace screens {

// Notes:
//  1. The height of eye is put aside only when the artificial horizon was off, so that the
//     word given twice does not put aside the 0 it left; and it is brought back only when one
//     was put aside, so that the off word alone does not wipe the height.
//  2. A height put aside is brought back once (by the off word or by a shore-line distance)
//     and then forgotten, so that it never replaces a height typed after it.
void ArtificialHorizonOn(Program& p) {
  State& s = p.s;
  if (s.artificialHorizon == 0) {
    s.savedEyeHeight = s.eyeHeight;
    s.eyeHeight = 0;
  }
  s.artificialHorizon = 1;
  s.distanceUnit = kDistanceOff;
}

void ArtificialHorizonOff(Program& p) {
  State& s = p.s;
  if (s.artificialHorizon == 1) RestoreSavedEyeHeight(s);
  s.artificialHorizon = 0;
}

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

// The reminder on row 24 that a shore-line distance is in force (not in the concise mode).
void ShowDistanceNote(Program& p) {
  if (p.s.pageThreeMode == 1) return;
  p.con.Locate(24, CentredColumn(static_cast<int>(texts::kDistanceNote.size())), false);
  p.con.Print(texts::kDistanceNote);
}

// With a shore-line distance in force, a height of eye outside its range is refused.
void CheckEyeHeightForDistance(Program& p) {
  State& s = p.s;
  if (s.distanceUnit == kDistanceOff) return;
  if (s.eyeHeight > kEyeHeightMax || s.eyeHeight < kEyeHeightMin) {
    s.eyeHeightRefused = 1;
    p.con.PrintAt(4, 66, texts::kRangeMarker);
  }
}

// Reads the caption of the sight (at most two characters) at (2, 22).
// Notes:
//  1. The echo stops at the caption's slot, columns 22 to 26, so that a longer entry (which is
//     wiped and asked again) never writes over the frame or the body field beside it.
//  2. The caption is shown over both of its cells: a one-character caption leaves nothing of a
//     two-character one before it.
void EnterCaption(Program& p) {
  constexpr int kCaptionSlotWidth = 5;
  State& s = p.s;
  console::Console& con = p.con;
  for (;;) {
    con.Locate(2, 22, false);
    con.PrintLine(s.captionEraser);
    s.captionEraser.clear();
    con.Locate(2, 18, false);
    con.PrintLine(std::string(texts::kCaptionLabel) + s.caption + std::string(texts::kEraseText));
    if (s.pageOneShown != 0 || s.pageTwoShown != 0 || s.pageThreeShown != 0) return;
    CueAttention(p);
    con.Locate(2, 22, true);
    const std::string entry = UpperCase(con.ReadLine(kCaptionSlotWidth));
    con.ShowCursor(false);
    if (entry.size() > 2) {
      s.captionEraser = std::string(entry.size(), ' ');
      continue;
    }
    if (!entry.empty()) s.caption = entry;
    con.Locate(2, 22, false);
    con.PrintLine(PadRight(s.caption, 2));
    return;
  }
}

}  // namespace screens
