// The command words of the fix prompt on row 23, in the order they are tested.
#pragma once

#include <array>

#include "screen/command_matcher.h"
#include "screen/texts.h"

namespace screens {

// What a word does at the fix prompt (the dispatch is in fixscreen/fix_screen.cpp).
enum class FixEffect {
  Flag, CaptionOn, CaptionOff, Miles, Kilometres, Cables, DistanceOff, HorizonOn, HorizonOff,
  Leave, Restart, Quit, SoundOff, SoundOn, PlainOn, PlainOff, ExtendedOn, ExtendedOff,
  AlmanacYear, Notice, Help, HelpWords, HelpTime, Store, QuitDialog,
};

// The fix prompt's words; the empty word is Enter alone, which stores the second sight as the
// first of the next fix. A line that matches none of them plays the error cue.
inline constexpr auto kFixWords = std::to_array<CommandWord<FixEffect>>({
    {texts::kFlagOnWord, FixEffect::Flag},
    {texts::kFlagOffWord, FixEffect::Flag},
    {texts::kCaptionOnWord, FixEffect::CaptionOn},
    {texts::kCaptionOffWord, FixEffect::CaptionOff},
    {texts::kMilesWord, FixEffect::Miles},
    {texts::kMilesWord2, FixEffect::Miles},
    {texts::kMilesWord3, FixEffect::Miles},
    {texts::kKilometresWord, FixEffect::Kilometres},
    {texts::kKilometresWord2, FixEffect::Kilometres},
    {texts::kCablesWord, FixEffect::Cables},
    {texts::kCablesWord2, FixEffect::Cables},
    {texts::kCablesWord3, FixEffect::Cables},
    {texts::kDistanceOffWord, FixEffect::DistanceOff},
    {texts::kHorizonOnWord, FixEffect::HorizonOn},
    {texts::kHorizonOffWord, FixEffect::HorizonOff},
    {texts::kLeaveWord, FixEffect::Leave},
    {texts::kRestartWord, FixEffect::Restart},
    {texts::kQuitWord, FixEffect::Quit},
    {texts::kSoundOffWord, FixEffect::SoundOff},
    {texts::kSoundOnWord, FixEffect::SoundOn},
    {texts::kPlainOnWord, FixEffect::PlainOn},
    {texts::kPlainOffWord, FixEffect::PlainOff},
    {texts::kExtendedOnWord, FixEffect::ExtendedOn},
    {texts::kExtendedOffWord, FixEffect::ExtendedOff},
    {texts::kAlmanacYearWord, FixEffect::AlmanacYear},
    {texts::kNoticeWord, FixEffect::Notice},
    {texts::kHelpWord, FixEffect::Help},
    {texts::kWordsHelpWord, FixEffect::HelpWords},
    {texts::kTimeHelpWord, FixEffect::HelpTime},
    {"", FixEffect::Store},
    {texts::kFixStoreWord, FixEffect::Store},
    {texts::kQuitDialogWord, FixEffect::QuitDialog},
    {texts::kNorthLetter, FixEffect::QuitDialog},
});

static_assert(WordsAreUpperCase(kFixWords) && EveryWordReachable(kFixWords));

}  // namespace screens
