// The command words of the form's prompt on row 7, in the order they are tested.
#pragma once

#include <array>

#include "screen/command_matcher.h"
#include "screen/texts.h"

namespace screens {

// What a word does at the form's prompt (the dispatch is in form/form_commands.cpp).
enum class FormEffect {
  // Option words, tested first.
  Flag, HorizonOn, HorizonOff, MilesFirst, Miles, Kilometres, Cables, DistanceOff, SoundOff,
  SoundOn, ExtendedOn, ExtendedOff, AlmanacYear, Notice,
  // Words tested after the note and help lines have been cleared.
  NewSight, StoreSight, Fix, Sextant, QuitDialog, CaptionOn, CaptionOff, Restart, Quit,
  PlainOn, PlainOff, OverlayFix, OverlayRecords, Help, HelpWords, HelpTime,
};

// Option words: they leave the note and help lines standing.
inline constexpr auto kFormOptionWords = std::to_array<CommandWord<FormEffect>>({
    {texts::kFlagOnWord, FormEffect::Flag},
    {texts::kFlagOffWord, FormEffect::Flag},
    {texts::kHorizonOnWord, FormEffect::HorizonOn},
    {texts::kHorizonOffWord, FormEffect::HorizonOff},
    {texts::kMilesWord, FormEffect::MilesFirst},
    {texts::kMilesWord2, FormEffect::Miles},
    {texts::kMilesWord3, FormEffect::Miles},
    {texts::kKilometresWord, FormEffect::Kilometres},
    {texts::kKilometresWord2, FormEffect::Kilometres},
    {texts::kCablesWord, FormEffect::Cables},
    {texts::kCablesWord2, FormEffect::Cables},
    {texts::kCablesWord3, FormEffect::Cables},
    {texts::kDistanceOffWord, FormEffect::DistanceOff},
    {texts::kSoundOffWord, FormEffect::SoundOff},
    {texts::kSoundOnWord, FormEffect::SoundOn},
    {texts::kExtendedOnWord, FormEffect::ExtendedOn},
    {texts::kExtendedOffWord, FormEffect::ExtendedOff},
    {texts::kAlmanacYearWord, FormEffect::AlmanacYear},
    {texts::kNoticeWord, FormEffect::Notice},
});

// Words tested once no option word matched and the note and help lines are cleared; a line
// that matches none of them computes the sight.
inline constexpr auto kFormLaterWords = std::to_array<CommandWord<FormEffect>>({
    {texts::kNewSightWord, FormEffect::NewSight},
    {texts::kStoreSightWord, FormEffect::StoreSight},
    {texts::kFixWord, FormEffect::Fix},
    {texts::kSextantWord, FormEffect::Sextant},
    {texts::kQuitDialogWord, FormEffect::QuitDialog},
    {texts::kCaptionOnWord, FormEffect::CaptionOn},
    {texts::kCaptionOffWord, FormEffect::CaptionOff},
    {texts::kRestartWord, FormEffect::Restart},
    {texts::kQuitWord, FormEffect::Quit},
    {texts::kPlainOnWord, FormEffect::PlainOn},
    {texts::kPlainOffWord, FormEffect::PlainOff},
    {texts::kOverlayFixWord, FormEffect::OverlayFix},
    {texts::kOverlayRecordsWord, FormEffect::OverlayRecords},
    {texts::kHelpWord, FormEffect::Help},
    {texts::kWordsHelpWord, FormEffect::HelpWords},
    {texts::kTimeHelpWord, FormEffect::HelpTime},
});

static_assert(WordsAreUpperCase(kFormOptionWords) && WordsAreUpperCase(kFormLaterWords));
static_assert(EveryWordReachable(kFormOptionWords) && EveryWordReachable(kFormLaterWords));
static_assert(NoWordShared(kFormOptionWords, kFormLaterWords));

}  // namespace screens
