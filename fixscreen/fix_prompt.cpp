#include "fixscreen/fix_prompt.h"

#include <string>

#include "dialogs/quit_dialog.h"
#include "fixscreen/fix_command_words.h"
#include "fixscreen/fix_screen.h"
#include "fixscreen/two_sight_fix.h"
#include "screen/horizon.h"
#include "help/help_pages.h"
#include "screen/almanac_year.h"
#include "screen/cues.h"
#include "screen/defaults.h"
#include "screen/notice.h"
#include "screen/text_layout.h"
#include "screen/texts.h"

namespace screens {

namespace {

std::string S(std::string_view text) { return std::string(text); }

// Characters a fix-prompt entry may have (the longest word has 6).
constexpr int kFixEntryWidth = 12;

// The effect of one word at the fix prompt, and where the program goes next.
Place Dispatch(Program& p, FixEffect effect) {
  State& s = p.s;
  switch (effect) {
    case FixEffect::Leave: return Place::FormTop;
    case FixEffect::Restart: return RestartProgram(p);
    case FixEffect::Quit: p.con.Clear(); return Place::End;
    case FixEffect::AlmanacYear:
      // A date that the year in force lacks (29 February) refuses the word.
      if (!ReturnToAlmanacYear(p)) CueError(p);
      break;
    case FixEffect::Notice: ShowNotice(p, 21, 33); break;
    case FixEffect::Help: OpenHelp(p, kHelpWhole); break;
    case FixEffect::HelpWords: OpenHelp(p, kHelpWords); break;
    case FixEffect::HelpTime: OpenHelp(p, kHelpAppendix); break;
    case FixEffect::QuitDialog: s.dialogue.quitMode = QuitFrom::Fix; return QuitDialog(p);
    case FixEffect::Store: StoreSight(p); return Place::FormTop;
  }
  return Place::FixPrompt;
}

// An option word at the fix prompt: the option set, and in a new layout the whole fix screen
// drawn again.
Place FixOption(Program& p, Option option) {
  ApplyOption(p, option);
  if (option == Option::PlainOn || option == Option::PlainOff) {
    p.s.dialogue.fixScreenMode = FixScreenMode::Full;
    ShowFixScreen(p);
  }
  return Place::FixPrompt;
}

}  // namespace

// The fix prompt on row 23, under the fix screen.
// Returns: the fix prompt again (Place::FixPrompt) after a word that stays, else the form,
//   a restart or the end.
// Notes:
//  1. The entry is compared in upper case with each word in full, the first match winning;
//     an unknown word plays the error cue.
//  2. The entry's slot is blanked before each reading, so a refused word does not stay.
Place FixPrompt(Program& p) {
  State& s = p.s;
  console::Console& con = p.con;
  con.SetColour(15, 0);
  con.Locate(23, 33, false);
  con.PrintLine(texts::kFixPromptText);
  con.SetColour(7, 0);
  const std::string helpLine = S(texts::kFixHelpA) + S(texts::kFixHelpB);
  con.PrintAt(25, CentredColumn(static_cast<int>(helpLine.size())), helpLine);
  con.Blank(23, 47, kFixEntryWidth);
  con.Locate(23, 47, true);
  CuePrompt(p);
  s.dialogue.commandText = UpperCase(con.ReadLine(kFixEntryWidth));
  con.ShowCursor(false);
  if (const auto effect = MatchCommand(s.dialogue.commandText, kFixWords)) return Dispatch(p, *effect);
  if (const auto option = MatchCommand(s.dialogue.commandText, kOptionWords)) return FixOption(p, *option);
  CueError(p);
  return Place::FixPrompt;
}

}  // namespace screens
