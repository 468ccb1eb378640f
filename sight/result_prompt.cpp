#include <array>

#include "main/program.h"
#include "main/screen_save.h"
#include "main/texts.h"
#include "sight/cues.h"
#include "sight/distance_caption.h"
#include "sight/results.h"

namespace {

enum class Command {
  Flag, HideHelp, HorizonOn, HorizonOff, Edit, Quit, Restart, CaptionOn, CaptionOff, StoreSight,
  Fix, Miles, Kilometres, Cables, DistanceOff, LogOn, LogOff, NewSight, Redraw, SoundOff, SoundOn,
  ExtendedOn, PageOne, PageTwo, ConcisePage, OverlayFix, OverlayRecords, PlainOn, PlainOff,
  ExtendedOff, AlmanacYear, Notice, QuitDialog, Help, Help2, HelpTime,
};

struct Word {
  std::string_view text;
  Command command;
};

// The result prompt's words in the order they are tested; an empty entry is the new-sight word.
constexpr std::array<Word, 43> kResultWords = {{
    {texts::kFlagOnWord, Command::Flag},           {texts::kFlagOffWord, Command::Flag},
    {texts::kHideHelpWord, Command::HideHelp},     {texts::kHorizonOnWord, Command::HorizonOn},
    {texts::kHorizonOffWord, Command::HorizonOff}, {texts::kEditWord, Command::Edit},
    {texts::kQuitWord, Command::Quit},             {texts::kRestartWord, Command::Restart},
    {"", Command::NewSight},                       {texts::kCaptionOnWord, Command::CaptionOn},
    {texts::kCaptionOffWord, Command::CaptionOff}, {texts::kStoreSightWord, Command::StoreSight},
    {texts::kFixWord, Command::Fix},               {texts::kMilesWord, Command::Miles},
    {texts::kMilesWord2, Command::Miles},          {texts::kMilesWord3, Command::Miles},
    {texts::kKilometresWord, Command::Kilometres}, {texts::kKilometresWord2, Command::Kilometres},
    {texts::kCablesWord, Command::Cables},         {texts::kCablesWord2, Command::Cables},
    {texts::kCablesWord3, Command::Cables},        {texts::kDistanceOffWord, Command::DistanceOff},
    {texts::kLogOnWord, Command::LogOn},           {texts::kLogOffWord, Command::LogOff},
    {texts::kNewSightWord, Command::NewSight},     {texts::kRedrawWord, Command::Redraw},
    {texts::kSoundOffWord, Command::SoundOff},     {texts::kSoundOnWord, Command::SoundOn},
    {texts::kExtendedOnWord, Command::ExtendedOn}, {texts::kPageOneWord, Command::PageOne},
    {texts::kPageTwoWord, Command::PageTwo},       {texts::kConcisePageWord, Command::ConcisePage},
    {texts::kOverlayFixWord, Command::OverlayFix}, {texts::kOverlayRecordsWord, Command::OverlayRecords},
    {texts::kPlainOnWord, Command::PlainOn},       {texts::kPlainOffWord, Command::PlainOff},
    {texts::kExtendedOffWord, Command::ExtendedOff}, {texts::kAlmanacYearWord, Command::AlmanacYear},
    {texts::kNoticeWord, Command::Notice},         {texts::kQuitDialogWord, Command::QuitDialog},
    {texts::kHelpWord, Command::Help},             {texts::kHelpWord2, Command::Help2},
    {texts::kTimeHelpWord, Command::HelpTime},
}};

bool PageCurrent(const State& s) { return s.pageOneShown || s.pageTwoShown || s.pageThreeShown; }

// The effect of one command word at the result prompt, and where the program goes next.
Place Dispatch(Program& p, Command command) {
  State& s = p.s;
  switch (command) {
    case Command::Flag: return Place::ResultPromptShort;
    case Command::HideHelp: ClearMessageLines(p); return Place::ResultPromptShort;
    case Command::HorizonOn: ArtificialHorizonOn(p); return Place::ResultPromptShort;
    case Command::HorizonOff: ArtificialHorizonOff(p); return Place::ResultPromptShort;
    case Command::Edit: return Place::FormTop;
    case Command::Quit: p.con.Clear(); return Place::End;
    case Command::Restart: ClearSightValues(p); return Place::StartUp;
    case Command::CaptionOn:
      s.captionOn = 1;
      if (!PageCurrent(s)) EnterCaption(p);
      return Place::ResultPromptFull;
    case Command::CaptionOff:
      s.captionOn = 0;
      if (!PageCurrent(s)) p.con.Blank(2, 18, 7);
      return Place::ResultPromptFull;
    // Storing a sight and the two-sight fix come with their own screens.
    case Command::StoreSight:
    case Command::Fix: return Place::ResultPromptFull;
    case Command::Miles: s.distanceUnit = 1; return Place::ResultPromptFull;
    case Command::Kilometres: s.distanceUnit = 2; return Place::ResultPromptFull;
    case Command::Cables: s.distanceUnit = 3; return Place::ResultPromptFull;
    case Command::DistanceOff:
      p.con.Blank(3, 56, 23);
      if (s.pageThreeShown) p.con.PrintAt(3, 56, std::string(23, '\xC4'));
      p.con.Blank(24, 5, 70);
      s.distanceUnit = 0;
      return Place::ResultPromptFull;
    case Command::LogOn: s.printerLog = 1; return Place::ResultPromptFull;
    case Command::LogOff: s.printerLog = 0; return Place::ResultPromptFull;
    case Command::NewSight: ClearSightValues(p); return Place::FormTop;
    case Command::Redraw: s.returnToResults = 1; return Place::FormTop;
    case Command::SoundOff: s.soundOff = 1; return Place::ResultPromptFull;
    case Command::SoundOn: s.soundOff = 0; return Place::ResultPromptFull;
    case Command::ExtendedOn:
      s.extendedLines = 1;
      if (!PageCurrent(s)) ShowExtendedBlock(p);
      return Place::ResultPromptFull;
    // The worksheet pages come with their own screens.
    case Command::PageOne: return s.returnToResults == 1 ? Place::FormTop : Place::ResultPromptFull;
    case Command::PageTwo:
    case Command::ConcisePage: return Place::ResultPromptFull;
    case Command::OverlayFix:
    case Command::OverlayRecords:
      SaveScreen(p);
      RestoreScreen(p);
      return Place::ResultPromptFull;
    case Command::PlainOn:
    case Command::PlainOff:
      s.plainLayout = command == Command::PlainOn ? 1 : 0;
      s.returnToResults = 1;
      return Place::FormTop;
    case Command::ExtendedOff:
      s.extendedLines = 0;
      if (s.pageThreeShown) return Place::ResultPromptFull;
      ClearRows17To20(p);
      s.pageOneDrawn = s.pageTwoDrawn = 0;
      return Place::ResultPromptFull;
    case Command::AlmanacYear:
      s.logPhase = 0;
      s.year = kAlmanacYear;
      if (!s.pageOneShown && !s.pageTwoShown) {
        p.con.SetColour(15, 0);
        p.con.PrintAt(2, 59, s.almanacStamp);
        p.con.PrintAt(4, 18, texts::kAlmanacNotice);
        p.con.SetColour(7, 0);
      }
      return Place::ResultPromptFull;
    case Command::Notice: ShowNotice(p, 21, 33); return Place::ResultPromptFull;
    // The quit dialog and the help pages come with their own screens.
    case Command::QuitDialog:
    case Command::Help:
    case Command::Help2:
    case Command::HelpTime: return Place::ResultPromptFull;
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
  p.s.pageThreeMode = 0;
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
    if (s.distanceUnit != 0) ShowDistanceNote(p);
    if (s.pageThreeMode != 1) con.PrintAt(25, CentredColumn(static_cast<int>(helpLine.size())), helpLine);
  }
  if (s.pageThreeMode == 1) return ContinuePrompt(p);
  con.SetColour(15, 0);
  con.PrintAt(23, CentredColumn(static_cast<int>(promptLine.size())), promptLine);
  con.SetColour(7, 0);
  con.Locate(23, 35, true);
  CuePrompt(p);
  s.commandText = UpperCase(con.ReadLine(static_cast<int>(texts::kResultPromptB.size())));
  con.ShowCursor(false);
  for (const Word& word : kResultWords) {
    if (s.commandText == word.text) return Dispatch(p, word.command);
  }
  CueError(p);
  return Place::ResultPromptFull;
}
