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

// After a distance-unit word has set the unit: its display, then the sextant group (which
// opens the entry).
Place ShowDistanceUnit(Program& p, bool withNote) {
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
    case FormEffect::AlmanacYear: ConfirmAlmanacYear(p); return Place::FormPromptFull;
    case FormEffect::Notice: p.con.Blank(7, 46, 8); ShowNotice(p, 10, 33); return Place::FormPromptFull;
    case FormEffect::NewSight: ClearRow7Field(p); return Place::EntryAll;
    case FormEffect::StoreSight: ClearRow7Field(p); s.dialogue.groupEdit = GroupEdit::TimeGroupOnly; return Place::EntryTimeGroup;
    case FormEffect::Fix: ClearRow7Field(p); s.dialogue.groupEdit = GroupEdit::PositionGroupOnly; return Place::EntryPositionGroup;
    case FormEffect::Sextant: ClearRow7Field(p); return Place::EntrySextantGroup;
    case FormEffect::QuitDialog: s.dialogue.quitMode = QuitFrom::Form; return QuitDialog(p);
    case FormEffect::Restart: return RestartProgram(p);
    case FormEffect::Quit: p.con.Clear(); return Place::End;
    case FormEffect::OverlayFix: ShowFixOverlay(p, FixScreenMode::FixBox, true); return Place::FormPromptFull;
    case FormEffect::OverlayRecords: ShowFixOverlay(p, FixScreenMode::Records, true); return Place::FormPromptFull;
    case FormEffect::Help: OpenHelp(p, kHelpForm); return Place::FormPromptFull;
    case FormEffect::HelpWords: OpenHelp(p, kHelpWords); return Place::FormPromptFull;
    case FormEffect::HelpTime: OpenHelp(p, kHelpAppendix); return Place::FormPromptFull;
  }
  return Place::FormPromptShort;
}

// An option word on the form, and where the program goes next.
// Notes:
//  1. The words of the caption and of the layout clear the note and help lines first, as the
//     words tested after the options do; the others leave them standing.
//  2. An artificial horizon ends a shore-line distance, whose note on row 24 goes too.
Place FormOption(Program& p, Option option) {
  State& s = p.s;
  switch (option) {
    case Option::CaptionOn:
    case Option::CaptionOff:
    case Option::PlainOn:
    case Option::PlainOff: ClearMessageLines(p); break;
    case Option::HorizonOn:
      if (s.form.distanceUnit != kDistanceOff) p.con.Blank(24, 5, 70);
      break;
    default: break;
  }
  ApplyOption(p, option);
  switch (option) {
    case Option::Flag: return Place::FormPromptShort;
    case Option::HorizonOn:
      ClearRow7Field(p);
      ShowEyeHeightBlock(p);
      return Place::EntrySextantAltitude;
    case Option::HorizonOff:
      ClearRow7Field(p);
      ShowEyeHeightBlock(p);
      return Place::EntryEyeHeight;
    case Option::MilesFirst: return ShowDistanceUnit(p, true);
    case Option::Miles:
    case Option::Kilometres:
    case Option::Cables: return ShowDistanceUnit(p, false);
    case Option::DistanceOff:
      p.con.Blank(3, 56, 23);
      p.con.Blank(24, 5, 70);
      return Place::FormPromptShort;
    case Option::SoundOff:
    case Option::SoundOn:
    case Option::ExtendedOn:
    case Option::ExtendedOff: return Place::FormPromptFull;
    case Option::CaptionOn:
      p.con.Blank(7, 46, 8);
      EnterCaption(p);
      return Place::FormPromptFull;
    case Option::CaptionOff: p.con.Blank(2, 18, 7); return Place::FormPromptFull;
    case Option::PlainOn:
    case Option::PlainOff:
      s.dialogue.skipToPrompt = true;
      return Place::FormTop;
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
//  1. An empty line asks again. The form's first words and the shared option words are tested
//     first; if none matched, the note and help lines are cleared and the other words are
//     tested; any other line computes the sight.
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
  if (const auto effect = MatchCommand(s.dialogue.commandText, kFormFirstWords)) return Dispatch(p, *effect);
  if (const auto option = MatchCommand(s.dialogue.commandText, kOptionWords)) return FormOption(p, *option);
  ClearMessageLines(p);
  if (const auto effect = MatchCommand(s.dialogue.commandText, kFormLaterWords)) return Dispatch(p, *effect);
  return Place::Compute;
}

}  // namespace screens
