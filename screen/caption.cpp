#include "screen/caption.h"

#include <string>

#include "screen/cues.h"
#include "screen/text_layout.h"
#include "screen/texts.h"

namespace screens {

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
    con.PrintLine(s.dialogue.captionEraser);
    s.dialogue.captionEraser.clear();
    con.Locate(2, 18, false);
    con.PrintLine(std::string(texts::kCaptionLabel) + s.dialogue.caption + std::string(texts::kEraseText));
    if (s.dialogue.pages.shown != PageShown::None) return;
    CueAttention(p);
    con.Locate(2, 22, true);
    const std::string entry = UpperCase(con.ReadLine(kCaptionSlotWidth));
    con.ShowCursor(false);
    if (entry.size() > 2) {
      s.dialogue.captionEraser = std::string(entry.size(), ' ');
      continue;
    }
    if (!entry.empty()) s.dialogue.caption = entry;
    con.Locate(2, 22, false);
    con.PrintLine(PadRight(s.dialogue.caption, 2));
    return;
  }
}

}  // namespace screens
