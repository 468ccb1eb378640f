#include "main/form_commands.h"

#include <array>

#include "entry/time_reduction.h"
#include "main/form_screen.h"
#include "main/program.h"
#include "main/screen_save.h"
#include "main/texts.h"
#include "sight/compute.h"
#include "sight/cues.h"
#include "sight/distance_caption.h"

namespace {

enum class Command {
  Flag, HorizonOn, HorizonOff, MilesFirst, Miles, Kilometres, Cables, DistanceOff, SoundOff,
  SoundOn, ExtendedOn, ExtendedOff, AlmanacYear, Notice,
  // Words from here on first clear the note and help lines.
  NewSight, StoreSight, Fix, Sextant, QuitDialog, CaptionOn, CaptionOff, Restart, Quit, PlainOn,
  PlainOff, OverlayFix, OverlayRecords, Help, Help2, HelpTime,
};

struct Word {
  std::string_view text;
  Command command;
};

// The form's command words in the order they are tested.
constexpr std::array<Word, 35> kFormWords = {{
    {texts::kFlagOnWord, Command::Flag},          {texts::kFlagOffWord, Command::Flag},
    {texts::kHorizonOnWord, Command::HorizonOn},  {texts::kHorizonOffWord, Command::HorizonOff},
    {texts::kMilesWord, Command::MilesFirst},     {texts::kMilesWord2, Command::Miles},
    {texts::kMilesWord3, Command::Miles},         {texts::kKilometresWord, Command::Kilometres},
    {texts::kKilometresWord2, Command::Kilometres}, {texts::kCablesWord, Command::Cables},
    {texts::kCablesWord2, Command::Cables},       {texts::kCablesWord3, Command::Cables},
    {texts::kDistanceOffWord, Command::DistanceOff}, {texts::kSoundOffWord, Command::SoundOff},
    {texts::kSoundOnWord, Command::SoundOn},      {texts::kExtendedOnWord, Command::ExtendedOn},
    {texts::kExtendedOffWord, Command::ExtendedOff}, {texts::kAlmanacYearWord, Command::AlmanacYear},
    {texts::kNoticeWord, Command::Notice},        {texts::kNewSightWord, Command::NewSight},
    {texts::kStoreSightWord, Command::StoreSight}, {texts::kFixWord, Command::Fix},
    {texts::kSextantWord, Command::Sextant},      {texts::kQuitDialogWord, Command::QuitDialog},
    {texts::kCaptionOnWord, Command::CaptionOn},  {texts::kCaptionOffWord, Command::CaptionOff},
    {texts::kRestartWord, Command::Restart},      {texts::kQuitWord, Command::Quit},
    {texts::kPlainOnWord, Command::PlainOn},      {texts::kPlainOffWord, Command::PlainOff},
    {texts::kOverlayFixWord, Command::OverlayFix}, {texts::kOverlayRecordsWord, Command::OverlayRecords},
    {texts::kHelpWord, Command::Help},            {texts::kHelpWord2, Command::Help2},
    {texts::kTimeHelpWord, Command::HelpTime},
}};

// A distance-unit word: the unit, its display, then the sextant group (which opens the entry).
Place SetDistanceUnit(Program& p, int unit, bool withNote) {
  p.s.distanceUnit = static_cast<Flag>(unit);
  ShowDistance(p);
  ClearRow7Field(p);
  if (withNote) ShowDistanceNote(p);
  return Place::EntrySextantGroup;
}

// The almanac-year word: the year back to the almanac year, the time reduced again, and the
// almanac stamp and notice shown bright.
void ConfirmAlmanacYear(Program& p) {
  State& s = p.s;
  p.con.SetColour(15, 0);
  s.logPhase = 0;
  s.year = kAlmanacYear;
  TimeReduction(p);
  p.con.Locate(2, 59, false);
  p.con.PrintLine(s.almanacStamp);
  p.con.Locate(4, 18, false);
  p.con.PrintLine(texts::kAlmanacNotice);
  p.con.SetColour(7, 0);
}

// The effect of one command word on the form, and where the program goes next.
Place Dispatch(Program& p, Command command) {
  State& s = p.s;
  switch (command) {
    case Command::Flag: return Place::FormPromptShort;
    case Command::HorizonOn:
      ArtificialHorizonOn(p);
      ClearRow7Field(p);
      ShowFieldAlone(p, ShowEyeHeightBlock);
      return Place::EntrySextantAltitude;
    case Command::HorizonOff:
      ArtificialHorizonOff(p);
      ClearRow7Field(p);
      ShowFieldAlone(p, ShowEyeHeightBlock);
      return Place::EntryEyeHeight;
    case Command::MilesFirst: return SetDistanceUnit(p, 1, true);
    case Command::Miles: return SetDistanceUnit(p, 1, false);
    case Command::Kilometres: return SetDistanceUnit(p, 2, false);
    case Command::Cables: return SetDistanceUnit(p, 3, false);
    case Command::DistanceOff:
      p.con.Blank(3, 56, 23);
      p.con.Blank(24, 5, 70);
      s.distanceUnit = 0;
      return Place::FormPromptShort;
    case Command::SoundOff: s.soundOff = 1; return Place::FormPromptFull;
    case Command::SoundOn: s.soundOff = 0; return Place::FormPromptFull;
    case Command::ExtendedOn: s.extendedLines = 1; return Place::FormPromptFull;
    case Command::ExtendedOff: s.extendedLines = 0; return Place::FormPromptFull;
    case Command::AlmanacYear: ConfirmAlmanacYear(p); return Place::FormPromptFull;
    case Command::Notice: ShowNotice(p, 10, 33); return Place::FormPromptFull;
    case Command::NewSight: ClearRow7Field(p); return Place::EntryAll;
    case Command::StoreSight: ClearRow7Field(p); s.groupEdit = 1; return Place::EntryTimeGroup;
    case Command::Fix: ClearRow7Field(p); s.groupEdit = 2; return Place::EntryPositionGroup;
    case Command::Sextant: ClearRow7Field(p); return Place::EntrySextantGroup;
    case Command::QuitDialog: return Place::FormPromptFull;  // the dialog comes with its screen
    case Command::CaptionOn: s.captionOn = 1; EnterCaption(p); return Place::FormPromptFull;
    case Command::CaptionOff: s.captionOn = 0; p.con.Blank(2, 18, 7); return Place::FormPromptFull;
    case Command::Restart: return Place::StartUp;
    case Command::Quit: p.con.Clear(); return Place::End;
    case Command::PlainOn:
    case Command::PlainOff:
      s.plainLayout = command == Command::PlainOn ? 1 : 0;
      s.skipToPrompt = 1;
      return Place::FormTop;
    case Command::OverlayFix:
    case Command::OverlayRecords:
      SaveScreen(p);
      RestoreScreen(p);
      return Place::FormPromptShort;
    case Command::Help:
    case Command::Help2:
    case Command::HelpTime: return Place::FormPromptFull;  // help pages come with their screens
  }
  return Place::FormPromptShort;
}

}  // namespace

// The form's command prompt on row 7.
// Notes:
//  1. The line is compared in upper case with each word in full; the first match wins. An
//     empty line asks again; any other line computes the sight.
Place FormPrompt(Program& p, bool full) {
  State& s = p.s;
  console::Console& con = p.con;
  if (full) {
    if (s.distanceUnit != 0) ShowDistanceNote(p);
    const std::string helpLine = std::string(texts::kFormHelpLineA) + std::string(texts::kFormHelpLineB);
    con.PrintAt(25, CentredColumn(static_cast<int>(helpLine.size())), helpLine);
  }
  for (;;) {
    con.SetColour(15, 0);
    con.SetBorder(1);
    s.groupEdit = 0;
    con.Locate(7, 34, false);
    con.PrintLine(texts::kFormPromptText);
    con.SetColour(7, 0);
    con.Locate(7, 46, true);
    CuePrompt(p);
    s.commandText = UpperCase(con.ReadLine(8));
    con.ShowCursor(false);
    con.Blank(10, 33, 18);
    if (!s.commandText.empty()) break;
  }
  for (const Word& word : kFormWords) {
    if (s.commandText != word.text) continue;
    if (word.command >= Command::NewSight) ClearMessageLines(p);
    return Dispatch(p, word.command);
  }
  ClearMessageLines(p);
  return Place::Compute;
}
