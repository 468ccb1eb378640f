#include "dialogs/start_screen.h"

#include <string>

#include "dialogs/quit_dialog.h"
#include "help/help_pages.h"
#include "dialogs/intro_pages.h"
#include "screen/defaults.h"
#include "dialogs/start_command_words.h"
#include "screen/text_layout.h"
#include "screen/texts.h"
#include "screen/frames.h"
#include "screen/cues.h"
#include "screen/horizon.h"
#include "screen/notice.h"

namespace screens {

namespace {

// The list of the second box.
constexpr std::array<TextSlot, 5> kListSlots = {{{15, 36, 12}, {16, 34, 14}, {17, 36, 12}, {18, 36, 10}, {19, 36, 6}}};
static_assert(LinesFitSlots(texts::kStartListLines, kListSlots, false));
static_assert(texts::kStartBoxTitle.size() <= 24 && texts::kStartHeading.size() <= 20);
static_assert(texts::kStartListBoxTitle.size() <= 18 && texts::kStartListHeading.size() <= 14);
static_assert(texts::kStartLine1.size() <= 60 && texts::kStartLine2.size() <= 60);
static_assert(texts::kStartBlank.size() <= 22 && texts::kStartHint.size() <= 66);
// The prompt wipes the entry, a notice and the quit question at (8, 44) standing after it.
static_assert(texts::kStartPrompt.size() == 38);

// Where the entry is read, and its longest (that of the longest command word).
constexpr int kEntryColumn = 38;
constexpr int kEntryLength = 6;

// The two boxes (unless the layout is plain), the heading, the two lines and the list.
void DrawStartScreen(Program& p) {
  console::Console& con = p.con;
  con.SetColour(7, 0);
  con.Clear();
  con.ShowCursor(false);
  if (!p.s.dialogue.plainLayout) {
    DrawBox(con, 2, 72, 9, std::string(texts::kStartBoxTitle));
    DrawBox(con, 13, 30, 9, std::string(texts::kStartListBoxTitle));
  }
  con.PrintAt(2, 32, texts::kStartHeading);
  con.PrintAt(4, 12, texts::kStartLine1);
  con.PrintAt(6, 12, texts::kStartLine2);
  con.PrintAt(13, 34, texts::kStartListHeading);
  PrintSlots(con, texts::kStartListLines, kListSlots);
}

// The prompt of row 8 and the hint of row 24; returns the entry in upper case.
std::string ReadStartEntry(Program& p) {
  console::Console& con = p.con;
  con.Locate(8, 25, false);
  con.PrintLine(texts::kStartBlank);
  con.Locate(8, 25, false);
  con.PrintLine(texts::kStartPrompt);
  con.PrintAt(24, 8, texts::kStartHint);
  con.Locate(8, kEntryColumn, true);
  CuePrompt(p);
  std::string entry = UpperCase(con.ReadLine(kEntryLength));
  con.ShowCursor(false);
  return entry;
}

// The effect of one word on the start screen. Returns the place to go, or StartScreenPrompt
// to ask again on the screen as it stands.
Place Dispatch(Program& p, StartEffect effect) {
  State& s = p.s;
  switch (effect) {
    case StartEffect::Restart: return RestartProgram(p);
    case StartEffect::Quit: p.con.Clear(); return Place::End;
    case StartEffect::QuitDialog: s.dialogue.quitMode = QuitFrom::Start; return QuitDialog(p);
    case StartEffect::Help: OpenHelp(p, kHelpWhole); break;
    case StartEffect::HelpWords: OpenHelp(p, kHelpWords); break;
    case StartEffect::HelpTime: OpenHelp(p, kHelpAppendix); break;
    case StartEffect::Notice: ShowNotice(p, 8, 44); break;
    case StartEffect::Leave: return Place::FormTop;
  }
  return Place::StartScreenPrompt;
}

// An option word on the start screen. Returns the place to go, or StartScreenPrompt to ask
// again on the screen as it stands.
// Notes:
//  1. The artificial-horizon-off word is refused here, with the error cue.
//  2. A shore-line distance that an artificial horizon or the distance-off word ends takes
//     its note on row 24 with it.
Place StartOption(Program& p, Option option) {
  switch (option) {
    case Option::HorizonOff: CueError(p); return Place::StartScreenPrompt;
    case Option::HorizonOn:
      if (p.s.form.distanceUnit != kDistanceOff) p.con.Blank(24, 5, 70);
      break;
    case Option::DistanceOff: p.con.Blank(24, 5, 70); break;
    default: break;
  }
  ApplyOption(p, option);
  switch (option) {
    case Option::MilesFirst: ShowDistanceNote(p); break;
    case Option::PlainOn:
    case Option::PlainOff: return Place::StartScreen;
    default: break;
  }
  return Place::StartScreenPrompt;
}

}  // namespace

// The start screen and its command loop.
// Notes:
//  1. The entry is compared in upper case with each word in full, the first match winning;
//     a word that matches none plays the error cue and is asked again, changing nothing.
//  2. Options set here hold into the main cycle; the first form follows on Enter alone or
//     the almanac-year word.
Place RunStartScreen(Program& p, bool draw) {
  if (draw) DrawStartScreen(p);
  for (;;) {
    p.s.dialogue.commandText = ReadStartEntry(p);
    Place next = Place::StartScreenPrompt;
    if (const auto effect = MatchCommand(p.s.dialogue.commandText, kStartWords)) {
      next = Dispatch(p, *effect);
    } else if (const auto option = MatchCommand(p.s.dialogue.commandText, kOptionWords)) {
      next = StartOption(p, *option);
    } else {
      CueError(p);
      continue;
    }
    if (next != Place::StartScreenPrompt) return next;
  }
}

}  // namespace screens
