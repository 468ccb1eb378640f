// The option words that the prompts share, and the one change of the state each makes.
//
// A prompt matches its own words first (screen/command_matcher.h), then kOptionWords, and
// dispatches an option through a routine of its own: that routine says whether the prompt
// has the option, calls ApplyOption at its place among the prompt's screen work, and says
// where the program goes next.
#pragma once

#include <array>
#include <cstdint>

#include "screen/command_matcher.h"
#include "screen/state.h"
#include "screen/texts.h"

namespace screens {

// The shared options.
//   Flag          the flag words: nothing changes (the prompt is asked again)
//   HorizonOn     an artificial horizon, which ends a shore-line distance
//   HorizonOff    the sea horizon again
//   MilesFirst    the first of the miles words: miles, for which the form and the start
//                 screen also show the distance note
//   Miles, Kilometres, Cables, DistanceOff   the shore-line distance's unit, or none
//   SoundOff, SoundOn, ExtendedOn, ExtendedOff, CaptionOn, CaptionOff, PlainOn, PlainOff
enum class Option : std::uint8_t {
  Flag, HorizonOn, HorizonOff, MilesFirst, Miles, Kilometres, Cables, DistanceOff,
  SoundOff, SoundOn, ExtendedOn, ExtendedOff, CaptionOn, CaptionOff, PlainOn, PlainOff,
};

// The shared option words, each once.
inline constexpr auto kOptionWords = std::to_array<CommandWord<Option>>({
    {texts::kFlagOnWord, Option::Flag},
    {texts::kFlagOffWord, Option::Flag},
    {texts::kHorizonOnWord, Option::HorizonOn},
    {texts::kHorizonOffWord, Option::HorizonOff},
    {texts::kMilesWord, Option::MilesFirst},
    {texts::kMilesWord2, Option::Miles},
    {texts::kMilesWord3, Option::Miles},
    {texts::kKilometresWord, Option::Kilometres},
    {texts::kKilometresWord2, Option::Kilometres},
    {texts::kCablesWord, Option::Cables},
    {texts::kCablesWord2, Option::Cables},
    {texts::kCablesWord3, Option::Cables},
    {texts::kDistanceOffWord, Option::DistanceOff},
    {texts::kSoundOffWord, Option::SoundOff},
    {texts::kSoundOnWord, Option::SoundOn},
    {texts::kExtendedOnWord, Option::ExtendedOn},
    {texts::kExtendedOffWord, Option::ExtendedOff},
    {texts::kCaptionOnWord, Option::CaptionOn},
    {texts::kCaptionOffWord, Option::CaptionOff},
    {texts::kPlainOnWord, Option::PlainOn},
    {texts::kPlainOffWord, Option::PlainOff},
});

static_assert(WordsAreUpperCase(kOptionWords) && EveryWordReachable(kOptionWords));

// Sets an option in the state.
// Changes: the option's field of the state (for the horizon words, as ArtificialHorizonOn
//   and ArtificialHorizonOff change it); nothing is drawn.
void ApplyOption(Program& p, Option option);

}  // namespace screens
