#include "main/program.h"

#include "entry/fix_screen.h"
#include "main/field_printers.h"
#include "main/form_commands.h"
#include "main/form_entry.h"
#include "main/form_screen.h"
#include "main/intro_pages.h"
#include "main/start_screen.h"
#include "main/texts.h"
#include "sight/compute.h"
#include "sight/results.h"

// The form's values at start-up and at every restart; other state is left as it is.
void SetStartupDefaults(Program& p) {
  State& s = p.s;
  s.bodyName = kDefaultBody;
  s.methodText = std::string(texts::kAssumedPositionText);
  s.drLatitude = kDefaultLatitude;
  s.drLongitude = kDefaultLongitude;
  s.eyeHeight = 10;
  s.packedWatchTime = kDefaultPackedTime;
  s.watchTime = PackedTimeToHours(s.packedWatchTime);
  s.sextantAltitude = kDefaultSextantAltitude;
  s.watchCorrection = 0;
  s.packedIndexCorrection = 0;
  s.timeKind = std::string(texts::kZoneTimeText);
  s.dateNumber = kDefaultDateNumber;
  s.year = kAlmanacYear;
  s.logPhase = 1;
  s.artificialHorizon = 0;
  s.distanceUnit = kDistanceOff;
  s.horizonDistance = kDefaultHorizonDistance;
  s.plainLayout = 0;
  s.soundOff = 0;
  s.captionOn = 0;
  s.caption = std::string(texts::kStartingCaption);
  p.con.SetColour(7, 0);
}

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
  s.pageOneShown = s.pageTwoShown = s.pageThreeShown = 0;
  p.con.SetColour(7, 0);
  p.con.Clear();
  if (s.plainLayout != 1) DrawFormFrame(p);
  ShowFormHeader(p);
  ShowFormFields(p);
  if (s.skipToPrompt == 1) {
    s.skipToPrompt = 0;
    return Place::FormPromptFull;  // a fresh screen needs the note and help lines too
  }
  if (s.returnToResults == 1) {
    s.returnToResults = 0;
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
