#include "screen/cues.h"

#include <string>

#include "screen/texts.h"

namespace screens {

// Attention cue: before the distance and caption entries and with the horizon warning.
void CueAttention(Program& p) {
  if (p.s.dialogue.soundOff) return;
  p.con.Tone(600, kD1);
}

// Message-box cue of the two-sight fix; sounds even when the sound is off.
void CueDouble(Program& p) {
  p.con.Tone(600, kD2);
  p.con.Tone(800, kD1);
}

// Prompt cue: before the first field and before every command line or answer is read.
void CuePrompt(Program& p) {
  if (p.s.dialogue.soundOff) return;
  p.con.Tone(1000, kD3);
}

// Error cue: after every refused key, entry or word; sounds even when the sound is off.
void CueError(Program& p) {
  p.con.Tone(1000, kD1);
  p.con.Tone(1500, kD4);
  p.con.Tone(500, kD1);
}

// The blinking entry-warning mark at (4, 23). The colour is left blinking for the caller
// to set its own.
void ShowEntryWarning(Program& p) {
  p.con.SetColour(31, 0);
  p.con.Locate(4, 23, false);
  p.con.PrintLine(texts::kEntryWarningMark);
}

static_assert(texts::kMonthRefusal.size() <= kDateReasonWidth && texts::kDayRefusal.size() <= kDateReasonWidth);

// Notes:
//  1. The reason stands where row 24's notices stand; the date field has no hint on row 24
//     and the distance note stands right of column 26.
void RefuseDateEntry(Program& p, std::string_view reason) {
  ShowEntryWarning(p);
  p.con.SetColour(7, 0);
  p.con.Blank(24, kDateReasonColumn, kDateReasonWidth);
  p.con.SetColour(15, 0);
  p.con.PrintAt(24, kDateReasonColumn, reason.substr(0, kDateReasonWidth));
  p.con.SetColour(7, 0);
  p.s.dialogue.dateRefusalShown = true;
  CueError(p);
}

void ClearDateRefusal(Program& p) {
  if (!p.s.dialogue.dateRefusalShown) return;
  p.s.dialogue.dateRefusalShown = false;
  p.con.SetColour(7, 0);
  p.con.Blank(4, 23, static_cast<int>(texts::kEntryWarningMark.size()));
  p.con.Blank(24, kDateReasonColumn, kDateReasonWidth);
}

// Under universal time the zone time, zone description and date slots stay empty.
void ClearZoneFields(Program& p) {
  if (p.s.form.timeKind != nav::TimeKind::Universal) return;
  p.con.ShowCursor(false);
  for (int row : {7, 8, 10}) p.con.Blank(row, 5, 20);
}

// Blanks the note and help lines under the form (rows 24 and 25, columns 2 to 79).
void ClearMessageLines(Program& p) {
  p.con.ShowCursor(false);
  p.con.Blank(24, 2, 78);
  p.con.Blank(25, 2, 78);
}

// Blanks the command slot of row 7 in the middle column.
void ClearRow7Field(Program& p) { p.con.Blank(7, 28, 26); }

// Blanks the extended result lines, rows 17 to 20 of the middle column.
void ClearRows17To20(Program& p) {
  for (int row = 17; row <= 20; ++row) {
    p.con.Locate(row, 28);
    p.con.PrintLine(std::string(26, ' '));
  }
}

}  // namespace screens
