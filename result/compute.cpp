#include "result/compute.h"

#include "screen/texts.h"
#include "screen/form_sight.h"
#include "screen/cues.h"
#include "screen/notice.h"

namespace screens {

// Computes the sight from the form's values.
// Returns: the result screen; or, when the shore line lies beyond the visible horizon, the
// sextant group of the form, so that the distance is asked again; or, for a date the tables
// do not hold, the time group, with the date marked refused.
// Notes:
//  1. The time values come from the time reduction that ended the field entry.
//  2. A computed sight goes to the sight log when the command line asked for one; a row that
//     cannot be written yet (held back for later) or at all (lost) is told on row 24, where
//     the printer's notice stands, and the program goes on.
Place ComputeSight(Program& p) {
  State& s = p.s;
  // The message replaces the typed line; the hour-circle angles replace the message.
  ClearRow7Field(p);
  ClearDateRefusal(p);
  p.con.SetColour(15, 0);
  p.con.Locate(7, 34, false);
  p.con.PrintLine(texts::kComputingMessage);
  p.con.SetColour(7, 0);
  // The almanac, the hour-circle angles and Ho; then Hc, Zn and the intercept.
  switch (WorkFormSight(p)) {
    case nav::Obstacle::None: break;
    case nav::Obstacle::BeyondHorizon: s.dialogue.groupEdit = GroupEdit::Whole; return Place::EntrySextantGroup;
    case nav::Obstacle::OutsideAlmanac: s.dialogue.groupEdit = GroupEdit::Whole; return Place::EntryTimeGroup;
  }
  const SightLogOutcome logged = p.sightLog ? p.sightLog(s) : SightLogOutcome::Written;
  if (logged != SightLogOutcome::Written) {
    p.con.SetColour(15, 0);
    p.con.PrintAt(24, kRowNoticeColumn,
                  logged == SightLogOutcome::Held ? texts::kSightLogHeldNotice : texts::kSightLogNotice);
    p.con.SetColour(7, 0);
  }
  return Place::Results;
}

}  // namespace screens
