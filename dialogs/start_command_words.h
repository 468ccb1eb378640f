// The command words of the start screen's prompt on row 8, in the order they are tested.
#pragma once

#include <array>

#include "screen/command_matcher.h"
#include "screen/texts.h"

namespace screens {

// What a word does on the start screen (the dispatch is in dialogs/start_screen.cpp).
enum class StartEffect {
  HorizonOn, Flag, ExtendedOn, ExtendedOff, SoundOff, SoundOn, Restart, Quit, QuitDialog,
  PlainOn, PlainOff, Help, HelpWords, HelpTime, Notice, Leave, CaptionOn, CaptionOff, MilesFirst,
  Miles, Kilometres, Cables, DistanceOff,
};

// Enter alone leaves like the almanac-year word. The artificial-horizon-off word is no word
// here: it is refused like any other line that matches none.
inline constexpr auto kStartWords = std::to_array<CommandWord<StartEffect>>({
    {texts::kHorizonOnWord, StartEffect::HorizonOn},
    {texts::kFlagOnWord, StartEffect::Flag},
    {texts::kFlagOffWord, StartEffect::Flag},
    {texts::kExtendedOnWord, StartEffect::ExtendedOn},
    {texts::kExtendedOffWord, StartEffect::ExtendedOff},
    {texts::kSoundOffWord, StartEffect::SoundOff},
    {texts::kSoundOnWord, StartEffect::SoundOn},
    {texts::kRestartWord, StartEffect::Restart},
    {texts::kQuitWord, StartEffect::Quit},
    {texts::kQuitDialogWord, StartEffect::QuitDialog},
    {texts::kPlainOnWord, StartEffect::PlainOn},
    {texts::kPlainOffWord, StartEffect::PlainOff},
    {texts::kHelpWord, StartEffect::Help},
    {texts::kWordsHelpWord, StartEffect::HelpWords},
    {texts::kTimeHelpWord, StartEffect::HelpTime},
    {texts::kNoticeWord, StartEffect::Notice},
    {texts::kAlmanacYearWord, StartEffect::Leave},
    {"", StartEffect::Leave},
    {texts::kCaptionOnWord, StartEffect::CaptionOn},
    {texts::kCaptionOffWord, StartEffect::CaptionOff},
    {texts::kMilesWord, StartEffect::MilesFirst},
    {texts::kMilesWord2, StartEffect::Miles},
    {texts::kMilesWord3, StartEffect::Miles},
    {texts::kKilometresWord, StartEffect::Kilometres},
    {texts::kKilometresWord2, StartEffect::Kilometres},
    {texts::kCablesWord, StartEffect::Cables},
    {texts::kCablesWord2, StartEffect::Cables},
    {texts::kCablesWord3, StartEffect::Cables},
    {texts::kDistanceOffWord, StartEffect::DistanceOff},
});

static_assert(WordsAreUpperCase(kStartWords) && EveryWordReachable(kStartWords));

}  // namespace screens
