// The command words of the result prompt on row 23, in the order they are tested.
#pragma once

#include <array>

#include "screen/command_matcher.h"
#include "screen/texts.h"

namespace screens {

// What a word does at the result prompt (the dispatch is in result/result_prompt.cpp).
enum class ResultEffect {
  Flag, HideHelp, HorizonOn, HorizonOff, Edit, Quit, Restart, CaptionOn, CaptionOff, StoreSight,
  Fix, Miles, Kilometres, Cables, DistanceOff, LogOn, LogOff, NewSight, Redraw, SoundOff, SoundOn,
  ExtendedOn, PageOne, PageTwo, ConcisePage, OverlayFix, OverlayRecords, PlainOn, PlainOff,
  ExtendedOff, AlmanacYear, Notice, QuitDialog, Help, HelpWords, HelpTime,
};

// The result prompt's words; the empty word is Enter alone, which starts a new sight. A line
// that matches none of them plays the error cue.
inline constexpr auto kResultWords = std::to_array<CommandWord<ResultEffect>>({
    {texts::kFlagOnWord, ResultEffect::Flag},
    {texts::kFlagOffWord, ResultEffect::Flag},
    {texts::kHideHelpWord, ResultEffect::HideHelp},
    {texts::kHorizonOnWord, ResultEffect::HorizonOn},
    {texts::kHorizonOffWord, ResultEffect::HorizonOff},
    {texts::kEditWord, ResultEffect::Edit},
    {texts::kQuitWord, ResultEffect::Quit},
    {texts::kRestartWord, ResultEffect::Restart},
    {"", ResultEffect::NewSight},
    {texts::kCaptionOnWord, ResultEffect::CaptionOn},
    {texts::kCaptionOffWord, ResultEffect::CaptionOff},
    {texts::kStoreSightWord, ResultEffect::StoreSight},
    {texts::kFixWord, ResultEffect::Fix},
    {texts::kMilesWord, ResultEffect::Miles},
    {texts::kMilesWord2, ResultEffect::Miles},
    {texts::kMilesWord3, ResultEffect::Miles},
    {texts::kKilometresWord, ResultEffect::Kilometres},
    {texts::kKilometresWord2, ResultEffect::Kilometres},
    {texts::kCablesWord, ResultEffect::Cables},
    {texts::kCablesWord2, ResultEffect::Cables},
    {texts::kCablesWord3, ResultEffect::Cables},
    {texts::kDistanceOffWord, ResultEffect::DistanceOff},
    {texts::kLogOnWord, ResultEffect::LogOn},
    {texts::kLogOffWord, ResultEffect::LogOff},
    {texts::kNewSightWord, ResultEffect::NewSight},
    {texts::kRedrawWord, ResultEffect::Redraw},
    {texts::kSoundOffWord, ResultEffect::SoundOff},
    {texts::kSoundOnWord, ResultEffect::SoundOn},
    {texts::kExtendedOnWord, ResultEffect::ExtendedOn},
    {texts::kPageOneWord, ResultEffect::PageOne},
    {texts::kPageTwoWord, ResultEffect::PageTwo},
    {texts::kConcisePageWord, ResultEffect::ConcisePage},
    {texts::kOverlayFixWord, ResultEffect::OverlayFix},
    {texts::kOverlayRecordsWord, ResultEffect::OverlayRecords},
    {texts::kPlainOnWord, ResultEffect::PlainOn},
    {texts::kPlainOffWord, ResultEffect::PlainOff},
    {texts::kExtendedOffWord, ResultEffect::ExtendedOff},
    {texts::kAlmanacYearWord, ResultEffect::AlmanacYear},
    {texts::kNoticeWord, ResultEffect::Notice},
    {texts::kQuitDialogWord, ResultEffect::QuitDialog},
    {texts::kHelpWord, ResultEffect::Help},
    {texts::kWordsHelpWord, ResultEffect::HelpWords},
    {texts::kTimeHelpWord, ResultEffect::HelpTime},
});

static_assert(WordsAreUpperCase(kResultWords) && EveryWordReachable(kResultWords));

}  // namespace screens
