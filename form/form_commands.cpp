#include "form/form_commands.h"

#include "fixscreen/fix_screen.h"
#include "dialogs/quit_dialog.h"
#include "screen/form_values.h"
#include "screen/almanac_year.h"
#include "screen/caption.h"
#include "screen/form_sight.h"
#include "help/help_pages.h"
#include "form/form_command_words.h"
#include "form/form_screen.h"
#include "screen/defaults.h"
#include "screen/screen_save.h"
#include "screen/texts.h"
#include "result/compute.h"
#include "screen/text_layout.h"
#include "screen/cues.h"
#include "form/distance_entry.h"
#include "screen/horizon.h"
#include "screen/notice.h"

namespace screens {

namespace {

// Columns of row 7 that the prompt owns from column 34: its text and the typed word.
constexpr int kFormPromptWidth = 20;

// A distance-unit word: the unit, its display, then the sextant group (which opens the entry).
Place SetDistanceUnit(Program& p, DistanceUnit unit, bool withNote) {
  p.s.form.distanceUnit = unit;
  CancelHorizonForDistance(p.s);
  ShowDistance(p);
  ClearRow7Field(p);
  if (withNote) ShowDistanceNote(p);
  return Place::EntrySextantGroup;
}

// The almanac-year word: the year back to the year in force, the time reduced again, and
// the almanac stamp and notice shown bright.
// Notes:
//  1. A date that the year in force lacks (29 February) refuses the word as the date field
//     refuses such a date: the blinking mark at the date, the reason and the error cue; the
//     year stays.
void ConfirmAlmanacYear(Program& p) {
  State& s = p.s;
  if (!ReturnToAlmanacYear(p)) {
    RefuseDateEntry(p, DateRefusalReason(DateNumber(s), s.dialogue.almanacYear));
    return;
  }
  ClearDateRefusal(p);
  p.con.SetColour(15, 0);
  TimeReduction(p);
  p.con.Locate(2, 59, false);
  p.con.PrintLine(AlmanacStampText(s));
  p.con.Locate(4, 18, false);
  p.con.PrintLine(AlmanacNoticeText(s));
  p.con.SetColour(7, 0);
}

// The effect of one command word on the form, and where the program goes next.
Place Dispatch(Program& p, FormEffect command) {
  State& s = p.s;
  switch (command) {
    case FormEffect::Flag: return Place::FormPromptShort;
    case FormEffect::HorizonOn:
      // A shore-line distance ends here: its note on row 24 goes too, as with DOFF.
      if (s.form.distanceUnit != kDistanceOff) p.con.Blank(24, 5, 70);
      ArtificialHorizonOn(p);
      ClearRow7Field(p);
      ShowEyeHeightBlock(p);
      return Place::EntrySextantAltitude;
    case FormEffect::HorizonOff:
      ArtificialHorizonOff(p);
      ClearRow7Field(p);
      ShowEyeHeightBlock(p);
      return Place::EntryEyeHeight;
    case FormEffect::MilesFirst: return SetDistanceUnit(p, kDistanceMiles, true);
    case FormEffect::Miles: return SetDistanceUnit(p, kDistanceMiles, false);
    case FormEffect::Kilometres: return SetDistanceUnit(p, kDistanceKilometres, false);
    case FormEffect::Cables: return SetDistanceUnit(p, kDistanceCables, false);
    case FormEffect::DistanceOff:
      p.con.Blank(3, 56, 23);
      p.con.Blank(24, 5, 70);
      s.form.distanceUnit = kDistanceOff;
      return Place::FormPromptShort;
    case FormEffect::SoundOff: s.dialogue.soundOff = true; return Place::FormPromptFull;
    case FormEffect::SoundOn: s.dialogue.soundOff = false; return Place::FormPromptFull;
    case FormEffect::ExtendedOn: s.dialogue.extendedLines = true; return Place::FormPromptFull;
    case FormEffect::ExtendedOff: s.dialogue.extendedLines = false; return Place::FormPromptFull;
    case FormEffect::AlmanacYear: ConfirmAlmanacYear(p); return Place::FormPromptFull;
    case FormEffect::Notice: p.con.Blank(7, 46, 8); ShowNotice(p, 10, 33); return Place::FormPromptFull;
    case FormEffect::NewSight: ClearRow7Field(p); return Place::EntryAll;
    case FormEffect::StoreSight: ClearRow7Field(p); s.dialogue.groupEdit = GroupEdit::TimeGroupOnly; return Place::EntryTimeGroup;
    case FormEffect::Fix: ClearRow7Field(p); s.dialogue.groupEdit = GroupEdit::PositionGroupOnly; return Place::EntryPositionGroup;
    case FormEffect::Sextant: ClearRow7Field(p); return Place::EntrySextantGroup;
    case FormEffect::QuitDialog: s.dialogue.quitMode = QuitFrom::Form; return QuitDialog(p);
    case FormEffect::CaptionOn: s.dialogue.captionOn = true; p.con.Blank(7, 46, 8); EnterCaption(p); return Place::FormPromptFull;
    case FormEffect::CaptionOff: s.dialogue.captionOn = false; p.con.Blank(2, 18, 7); return Place::FormPromptFull;
    case FormEffect::Restart: return RestartProgram(p);
    case FormEffect::Quit: p.con.Clear(); return Place::End;
    case FormEffect::PlainOn:
    case FormEffect::PlainOff:
      s.dialogue.plainLayout = command == FormEffect::PlainOn;
      s.dialogue.skipToPrompt = true;
      return Place::FormTop;
    case FormEffect::OverlayFix: ShowFixOverlay(p, FixScreenMode::FixBox, true); return Place::FormPromptFull;
    case FormEffect::OverlayRecords: ShowFixOverlay(p, FixScreenMode::Records, true); return Place::FormPromptFull;
    case FormEffect::Help: OpenHelp(p, kHelpForm); return Place::FormPromptFull;
    case FormEffect::HelpWords: OpenHelp(p, kHelpWords); return Place::FormPromptFull;
    case FormEffect::HelpTime: OpenHelp(p, kHelpAppendix); return Place::FormPromptFull;
  }
  return Place::FormPromptShort;
}

}  // namespace

// The full form prompt: the distance note (when a distance unit is on) and the help line on
// row 25, then the prompt itself.
Place FormPromptFull(Program& p) {
  if (p.s.form.distanceUnit != kDistanceOff) ShowDistanceNote(p);
  const std::string helpLine = std::string(texts::kFormHelpLineA) + std::string(texts::kFormHelpLineB);
  p.con.PrintAt(25, CentredColumn(static_cast<int>(helpLine.size())), helpLine);
  return FormPromptShort(p);
}

// The form's command prompt on row 7: reads a line and does what it says.
// Returns: where the program goes next.
// Notes:
//  1. An empty line asks again. The option words are tested first; if none matched, the note
//     and help lines are cleared and the other words are tested; any other line computes the
//     sight.
Place FormPromptShort(Program& p) {
  State& s = p.s;
  console::Console& con = p.con;
  for (;;) {
    con.SetColour(15, 0);
    con.SetBorder(1);
    s.dialogue.groupEdit = GroupEdit::Whole;
    con.Locate(7, 34, false);
    con.PrintLine(PadRight(texts::kFormPromptText, kFormPromptWidth));
    con.SetColour(7, 0);
    con.Locate(7, 46, true);
    CuePrompt(p);
    s.dialogue.commandText = UpperCase(con.ReadLine(8));
    con.ShowCursor(false);
    con.Blank(10, 33, 18);
    if (!s.dialogue.commandText.empty()) break;
  }
  if (const auto effect = MatchCommand(s.dialogue.commandText, kFormOptionWords)) return Dispatch(p, *effect);
  ClearMessageLines(p);
  if (const auto effect = MatchCommand(s.dialogue.commandText, kFormLaterWords)) return Dispatch(p, *effect);
  return Place::Compute;
}

}  // namespace screens
