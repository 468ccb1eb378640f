// The shared state of the main flow and the program context that every screen routine takes.
//
// Angles are decimal degrees (latitude and declination positive north, longitude positive
// west), times decimal hours unless stated.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "almanac/body.h"
#include "console/console.h"
#include "nav/running_fix.h"
#include "nav/sight.h"
#include "nav/time_reduction.h"
#include "screen/page_flags.h"

namespace screens {

// Values of distanceUnit: no shore-line distance, or the unit of horizonDistance.
using nav::DistanceUnit;
inline constexpr DistanceUnit kDistanceOff = DistanceUnit::Off, kDistanceMiles = DistanceUnit::Miles,
                              kDistanceKilometres = DistanceUnit::Kilometres,
                              kDistanceCables = DistanceUnit::Cables;

// A sight as kept for the two-sight fix: its line of position (DR position, GHA,
// declination, azimuth and Ho), and what the screens show of it.
struct SightRecord : nav::LineOfPosition {
  double interceptSize = 0;
  std::string directionText;
  double utHours = 0, utMinutes = 0, utSeconds = 0;
  std::string methodText, methodTag, bodyName;
};

// How far a field entry goes: the whole form from the group it starts at, or only the time
// group (the store-sight word of the form) or only the position group (its fix word).
enum class GroupEdit : std::uint8_t { Whole, TimeGroupOnly, PositionGroupOnly };

// The prompt that opened the quit dialog, which its negative answer returns to.
enum class QuitFrom : std::uint8_t {
  None,
  Form,     // the form's command prompt (row 7)
  Results,  // the result prompt (row 23), shown in full again
  Fix,      // the fix prompt (row 23), over the fix screen
  Start,    // the start screen's prompt (row 8)
};

// What the fix screen shows: all of it, the fix box only, or the records of the two sights
// only (the last two as overlays that wait for Enter).
enum class FixScreenMode : std::uint8_t { Full, FixBox, Records };

// The form's values: what the navigator typed, as the values it means, built once from the
// entries (each field is the one the entry and the form's printers name).
//   body                   the catalogue's body of the recognised name
//   method                 A/P (assumed position), or C: the DR and the concise tables
//   drLatitude             degrees, north positive
//   drLongitude            degrees, west positive
//   eyeHeight              metres
//   packedWatchTime        hours x 10000 + minutes x 100 + seconds, as entered
//   watchTime              the same in hours
//   sextantAltitude        Hs, degrees
//   watchCorrection        seconds, as entered; watchCorrectionHours the same in hours
//   packedIndexCorrection  degrees x 100 + minutes, as entered; indexCorrection in degrees
//   timeKind               zone, daylight or universal time
//   localDay, month        the date, typed as day x 100 + month
//   year                   the year of the sight
//   artificialHorizon      the reading is twice the altitude, without dip
//   distanceUnit           the unit of horizonDistance, or off (the sea horizon)
//   horizonDistance        the shore-line distance in that unit
//   savedEyeHeight         the height of eye that an artificial horizon put aside
//   refractionFactor       (P / 1010) x (283 / (273 + T)) of the air; 1 is standard
struct FormValues {
  const almanac::Body* body = &almanac::kAriesBody;
  nav::Method method = nav::Method::AssumedPosition;
  double drLatitude = 0, drLongitude = 0;
  double eyeHeight = 0;
  double packedWatchTime = 0, watchTime = 0;
  double sextantAltitude = 0;
  double watchCorrection = 0, watchCorrectionHours = 0;
  double packedIndexCorrection = 0, indexCorrection = 0;
  nav::TimeKind timeKind = nav::TimeKind::Zone;
  int localDay = 0, month = 0;
  int year = 0;
  bool artificialHorizon = false;
  DistanceUnit distanceUnit = kDistanceOff;
  double horizonDistance = 0;
  double savedEyeHeight = 0;
  double refractionFactor = 1.0;
};

// The dialogue: the options in force and where the screens stand.
struct Dialogue {
  // The year in force, which the almanac-year word restores.
  int almanacYear = 0;
  // Options of the prompts.
  bool plainLayout = false, soundOff = false;
  bool captionOn = false;
  std::string caption, captionEraser;
  bool extendedLines = false, printerLog = false;
  bool logPhase = true;  // the next log line is the first of its pair
  // The form: the hemisphere letters shown, how far an entry goes, and what the next drawing
  // of the form does.
  std::string latitudeLetter, longitudeLetter;
  GroupEdit groupEdit = GroupEdit::Whole;
  bool skipToPrompt = false, returnToResults = false;
  bool storedNotice = false;  // the next drawing of the form tells that a sight was stored
  // True while a refused date stands marked on the form (the mark after the date and the
  // reason on row 24), until an entry is accepted or the sight is computed.
  bool dateRefusalShown = false;
  bool eyeHeightRefused = false;  // the height of eye just typed is outside the distance's range
  std::string commandText;        // the word typed at the prompt
  // The result screen and its pages.
  PageFlags pages;             // the worksheet page current, and which of 1 and 2 was drawn
  bool pageThreeMode = false;  // the concise method: the result screen leads on to page 3
  // The fix screen.
  FixScreenMode fixScreenMode = FixScreenMode::Full;
  bool recordsFromForm = false;  // while the form's prompt shows an overlay
  // The quit dialog.
  QuitFrom quitMode = QuitFrom::None;  // which prompt opened the quit dialog
};

// The state of the interactive program: the form's values, the dialogue, and the latest sight
// worked with the two-sight fix.
struct State {
  FormValues form;   // set to their defaults at every start-up
  Dialogue dialogue;

  // The time of the sight, as the last time reduction gave it.
  nav::ReducedTime time;

  // The latest sight worked: its almanac values, hour-circle angles, corrections and
  // reduction, as the core gave them; the result screen and the pages only read it.
  nav::SightWork result;
  SightRecord sightRecord;  // what the fix keeps of it

  // The two-sight fix (kept across a restart).
  SightRecord storedSight;  // the first sight; its GHA is 0 while none is stored
  double shownAzimuth = 0;  // the stored sight's azimuth as it was shown
  nav::Fix fix;             // the last fix: west positive; miles from the second DR
};

// Places the program can go next; RunProgram is the loop over them.
enum class Place {
  StartUp,             // defaults, then the introduction pages (or the main cycle)
  IntroPages,          // the four introduction pages, then the start screen
  StartScreen,         // the start screen drawn afresh, then its prompt
  StartScreenPrompt,   // the start screen's prompt on the screen as it stands
  FormTop,             // clear, draw the form and its fields
  EntryAll,            // field entry from the method field
  EntryPositionGroup,  // from the body name
  EntryTimeGroup,      // from the date
  EntrySextantGroup,   // from the shore-line distance / height of eye
  EntryEyeHeight,      // sextant group, from the height of eye
  EntrySextantAltitude,// sextant group, from the sextant altitude
  FormPromptFull,
  FormPromptShort,
  Compute,
  Results,             // result screen, then its prompt
  ResultPromptFull,
  ResultPromptShort,
  FixPrompt,           // the prompt under the fix screen
  End,
};

// The program context: the shared state and the console it draws on.
// What became of a computed sight's row of the sight log: written; held back, to be written
// with a later row or at the end (the disk is full, say); or lost.
enum class SightLogOutcome { Written, Held, Lost };

struct Program {
  explicit Program(console::Console& c) : con(c) {}
  console::Console& con;
  State s;
  // False: start-up and restart go straight to the first form, past the introduction pages
  // and the start screen (the command line's --no-intro, and the key-script tests).
  bool introPages = true;
  // The year in force chosen on the command line (--year); 0: the year of the computer's
  // clock, or the carried year nearest to it.
  int chosenYear = 0;
  // Called with the state of every sight computed, when the command line asked for a sight
  // log (--sight-log); empty otherwise. Gives what became of the sight's row.
  std::function<SightLogOutcome(const State&)> sightLog;
  // The one saved screen of SaveScreen and RestoreScreen.
  console::Cells screenBuffer{};
  int savedCursorRow = 1, savedCursorColumn = 1;
};

}  // namespace screens
