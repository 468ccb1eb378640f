#include "fixscreen/fix_screen.h"
#include "pages/page_calls.h"
#include "dialogs/quit_dialog.h"
#include "fixscreen/two_sight_fix.h"
#include "help/help_pages.h"
#include "screen/almanac_year.h"
#include "screen/caption.h"
#include "screen/defaults.h"
#include "screen/screen_save.h"
#include "screen/texts.h"
#include "screen/text_layout.h"
#include "screen/frames.h"
#include "screen/cues.h"
#include "screen/form_sight.h"
#include "screen/horizon.h"
#include "screen/notice.h"
#include "result/result_command_words.h"
#include "result/results.h"

namespace screens {

namespace {

bool PageCurrent(const State& s) { return s.dialogue.pages.shown != PageShown::None; }

// The current worksheet page drawn again (after the plain words); with none current, the
// form and the result screen.
Place RedrawPage(Program& p) {
  State& s = p.s;
  if (s.dialogue.pages.shown == PageShown::One) {
    OpenPageOne(p);
  } else if (s.dialogue.pages.shown == PageShown::Two) {
    OpenPageTwo(p);
  } else if (s.dialogue.pages.shown == PageShown::Three) {
    OpenPageThree(p);
  } else {
    s.dialogue.returnToResults = true;
    return Place::FormTop;
  }
  return Place::ResultPromptFull;
}

// After the extended-off word: page 2 or page 1, whichever was drawn, drawn once more.
void ReopenDrawnPage(Program& p) {
  State& s = p.s;
  if (s.dialogue.pages.drawn == PageDrawn::Two) {
    OpenPageTwo(p);
    s.dialogue.pages.drawn = PageDrawn::None;
  } else if (s.dialogue.pages.drawn == PageDrawn::One) {
    OpenPageOne(p);
    s.dialogue.pages.drawn = PageDrawn::None;
  }
}

// Wipes the typed word from the prompt, for the words that go on to another entry or a pause
// while the prompt stays on the screen.
void ClearTypedWord(Program& p) { p.con.Blank(23, 35, static_cast<int>(p.s.dialogue.commandText.size())); }

// The effect of one command word at the result prompt, and where the program goes next.
Place Dispatch(Program& p, ResultEffect command) {
  State& s = p.s;
  switch (command) {
    case ResultEffect::HideHelp: ClearMessageLines(p); return Place::ResultPromptShort;
    case ResultEffect::Edit: return Place::FormTop;
    case ResultEffect::Quit: p.con.Clear(); return Place::End;
    case ResultEffect::Restart: ClearSightValues(p); return RestartProgram(p);
    case ResultEffect::StoreSight: return StoreSightWord(p);
    case ResultEffect::Fix: return FixWord(p);
    case ResultEffect::LogOn: s.dialogue.printerLog = true; return Place::ResultPromptFull;
    case ResultEffect::LogOff: s.dialogue.printerLog = false; return Place::ResultPromptFull;
    case ResultEffect::NewSight: ClearSightValues(p); return Place::FormTop;
    case ResultEffect::Redraw: s.dialogue.returnToResults = true; return Place::FormTop;
    case ResultEffect::PageOne:
      OpenPageOne(p);
      return s.dialogue.returnToResults ? Place::FormTop : Place::ResultPromptFull;
    case ResultEffect::PageTwo: OpenPageTwo(p); return Place::ResultPromptFull;
    case ResultEffect::ConcisePage: OpenPageThree(p); return Place::ResultPromptFull;
    case ResultEffect::OverlayFix: ShowFixOverlay(p, FixScreenMode::FixBox, false); return Place::ResultPromptFull;
    case ResultEffect::OverlayRecords: ShowFixOverlay(p, FixScreenMode::Records, false); return Place::ResultPromptFull;
    case ResultEffect::AlmanacYear:
      // A date that the year in force lacks (29 February) refuses the word.
      if (!ReturnToAlmanacYear(p)) {
        CueError(p);
        return Place::ResultPromptFull;
      }
      if (s.dialogue.pages.shown != PageShown::One && s.dialogue.pages.shown != PageShown::Two) {
        p.con.SetColour(15, 0);
        p.con.PrintAt(2, 59, AlmanacStampText(s));
        p.con.PrintAt(4, 18, AlmanacNoticeText(s));
        p.con.SetColour(7, 0);
      }
      return Place::ResultPromptFull;
    case ResultEffect::Notice:
      ClearTypedWord(p);
      ShowNotice(p, 21, 33);
      return Place::ResultPromptFull;
    case ResultEffect::QuitDialog: s.dialogue.quitMode = QuitFrom::Results; return QuitDialog(p);
    case ResultEffect::Help: OpenHelp(p, kHelpResults); return Place::ResultPromptFull;
    case ResultEffect::HelpWords: OpenHelp(p, kHelpWords); return Place::ResultPromptFull;
    case ResultEffect::HelpTime: OpenHelp(p, kHelpAppendix); return Place::ResultPromptFull;
  }
  return Place::ResultPromptFull;
}

// An option word at the result prompt, and where the program goes next.
// Notes:
//  1. The caption and the extended lines are drawn on the result screen only, not over a
//     worksheet page; a new layout draws the current page (or the result screen) again.
Place ResultOption(Program& p, Option option) {
  State& s = p.s;
  ApplyOption(p, option);
  switch (option) {
    case Option::Flag:
    case Option::HorizonOn:
    case Option::HorizonOff: return Place::ResultPromptShort;
    case Option::CaptionOn:
      if (!PageCurrent(s)) {
        ClearTypedWord(p);
        EnterCaption(p);
      }
      break;
    case Option::CaptionOff:
      if (!PageCurrent(s)) p.con.Blank(2, 18, 7);
      break;
    case Option::DistanceOff:
      p.con.Blank(3, 56, 23);
      // The concise page's rule under its heading is mended where the note stood.
      if (s.dialogue.pages.shown == PageShown::Three && !s.dialogue.plainLayout) p.con.PrintAt(3, 56, std::string(23, pieces::kHorizontalB));
      p.con.Blank(24, 5, 70);
      break;
    case Option::ExtendedOn:
      if (!PageCurrent(s)) ShowExtendedBlock(p);
      break;
    case Option::ExtendedOff:
      if (s.dialogue.pages.shown == PageShown::Three) break;
      ClearRows17To20(p);
      ReopenDrawnPage(p);
      break;
    case Option::PlainOn:
    case Option::PlainOff: return RedrawPage(p);
    case Option::MilesFirst:
    case Option::Miles:
    case Option::Kilometres:
    case Option::Cables:
    case Option::SoundOff:
    case Option::SoundOn: break;
  }
  return Place::ResultPromptFull;
}

// The concise-table continue prompt: only an empty line leads on, to the concise page.
Place ContinuePrompt(Program& p) {
  for (;;) {
    p.con.Locate(23, 31, false);
    CuePrompt(p);
    p.con.SetColour(15, 0);
    p.con.Print(texts::kContinueText);
    p.con.SetColour(7, 0);
    p.con.Locate(23, 38, true);
    const std::string entry = p.con.ReadLine(20);
    p.con.ShowCursor(false);
    if (entry.empty()) break;
    p.con.Blank(23, 38, static_cast<int>(entry.size()));
  }
  p.s.dialogue.pageThreeMode = false;
  OpenPageThree(p);
  return Place::ResultPromptFull;
}

}  // namespace

// The result prompt on row 23.
// Notes:
//  1. The entry is compared in upper case with each word in full, the first match winning; an
//     empty entry is the new-sight word, and an unknown word plays the error cue.
Place ResultPrompt(Program& p, bool full) {
  State& s = p.s;
  console::Console& con = p.con;
  const std::string promptLine = std::string(texts::kResultPromptA) + std::string(texts::kResultPromptB);
  const std::string helpLine = std::string(texts::kResultHelpA) + std::string(texts::kResultHelpB);
  if (full) {
    if (s.form.distanceUnit != kDistanceOff) ShowDistanceNote(p);
    if (!s.dialogue.pageThreeMode) con.PrintAt(25, CentredColumn(static_cast<int>(helpLine.size())), helpLine);
  }
  if (s.dialogue.pageThreeMode) return ContinuePrompt(p);
  con.SetColour(15, 0);
  con.PrintAt(23, CentredColumn(static_cast<int>(promptLine.size())), promptLine);
  con.SetColour(7, 0);
  con.Locate(23, 35, true);
  CuePrompt(p);
  s.dialogue.commandText = UpperCase(con.ReadLine(static_cast<int>(texts::kResultPromptB.size())));
  con.ShowCursor(false);
  if (const auto effect = MatchCommand(s.dialogue.commandText, kResultWords)) return Dispatch(p, *effect);
  if (const auto option = MatchCommand(s.dialogue.commandText, kOptionWords)) return ResultOption(p, *option);
  CueError(p);
  return Place::ResultPromptFull;
}

}  // namespace screens
