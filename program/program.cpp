#include "program/program.h"

#include "screen/defaults.h"

#include "fixscreen/fix_prompt.h"
#include "screen/field_printers.h"
#include "screen/horizon.h"
#include "form/form_commands.h"
#include "form/form_entry.h"
#include "form/form_screen.h"
#include "dialogs/intro_pages.h"
#include "dialogs/start_screen.h"
#include "screen/texts.h"
#include "result/compute.h"
#include "result/results.h"

namespace screens {

// Start-up: the defaults, then the integrity check of the stored texts.
// Notes:
//  1. Texts that do not match their recorded checksum mean an altered or damaged program:
//     the screen says so and the program ends with status 3.
void StartUpSequence(Program& p) {
  SetStartupDefaults(p);
  if (!texts::TextsIntact()) {
    p.con.Clear();
    p.con.SetColour(15, 0);
    p.con.PrintAt(12, 10, "celnav: its stored texts do not match their checksum.");
    p.con.PrintAt(13, 10, "The program has been altered or damaged and will not run.");
    p.con.Wait(3.0);
    p.con.EndProgram(3);
  }
}

// Top of the main cycle: the form drawn afresh with every field's current value.
// Returns: the field entry, or the form's prompt (skipToPrompt), or the result screen
// without computing again (returnToResults); each flag is cleared when used.
Place MainCycleTop(Program& p) {
  State& s = p.s;
  s.dialogue.pages.shown = PageShown::None;
  p.con.SetColour(7, 0);
  p.con.Clear();
  s.dialogue.dateRefusalShown = false;
  if (s.form.distanceUnit != kDistanceOff) CancelHorizonForDistance(s);
  SetHemisphereLetters(s);
  if (!s.dialogue.plainLayout) DrawFormFrame(p);
  ShowFormHeader(p);
  ShowFormFields(p);
  // The store word's notice stands in the form's notice slot until the next command line.
  if (s.dialogue.storedNotice) {
    s.dialogue.storedNotice = false;
    p.con.SetColour(15, 0);
    p.con.PrintAt(10, 33, texts::kSightStoredNotice);
    p.con.SetColour(7, 0);
  }
  if (s.dialogue.skipToPrompt) {
    s.dialogue.skipToPrompt = false;
    return Place::FormPromptFull;  // a fresh screen needs the note and help lines too
  }
  if (s.dialogue.returnToResults) {
    s.dialogue.returnToResults = false;
    return Place::Results;
  }
  return Place::EntryAll;
}

// The map of the program: every screen says where to go next, and this loop goes there.
void RunProgram(Program& p) {
  Place at = Place::StartUp;
  for (;;) {
    switch (at) {
      case Place::StartUp:
        StartUpSequence(p);
        at = p.introPages ? Place::IntroPages : Place::FormTop;
        break;
      case Place::IntroPages: ShowIntroPages(p); at = Place::StartScreen; break;
      case Place::StartScreen: at = RunStartScreen(p, true); break;
      case Place::StartScreenPrompt: at = RunStartScreen(p, false); break;
      case Place::FormTop: at = MainCycleTop(p); break;
      case Place::EntryAll: at = EnterFormFields(p); break;
      case Place::EntryPositionGroup: at = EnterBodyGroup(p); break;
      case Place::EntryTimeGroup: at = EnterDateGroup(p); break;
      case Place::EntrySextantGroup:
      case Place::EntryEyeHeight:
      case Place::EntrySextantAltitude: at = EnterSextantGroup(p, at); break;
      case Place::FormPromptFull: at = FormPromptFull(p); break;
      case Place::FormPromptShort: at = FormPromptShort(p); break;
      case Place::Compute: at = ComputeSight(p); break;
      case Place::Results: at = ShowResults(p); break;
      case Place::ResultPromptFull: at = ResultPrompt(p, true); break;
      case Place::ResultPromptShort: at = ResultPrompt(p, false); break;
      case Place::FixPrompt: at = FixPrompt(p); break;
      case Place::End: return;
    }
  }
}

}  // namespace screens
