// The command words of the form's prompt on row 7, in the order they are tested.
#pragma once

#include <array>

#include "screen/command_matcher.h"
#include "screen/option_words.h"
#include "screen/texts.h"

namespace screens {

// What a word of its own does at the form's prompt (the dispatch is in form/form_commands.cpp);
// the shared option words (screen/option_words.h) are matched between the two stages.
enum class FormEffect {
  // Words tested first, with the option words: they leave the note and help lines standing.
  AlmanacYear, Notice,
  // Words tested after the note and help lines have been cleared.
  NewSight, StoreSight, Fix, Sextant, QuitDialog, Restart, Quit, OverlayFix, OverlayRecords,
  Help, HelpWords, HelpTime,
};

// The form's words of the first stage; the option words follow them, and those of the
// caption and the layout clear the note and help lines first, as the later words do.
inline constexpr auto kFormFirstWords = std::to_array<CommandWord<FormEffect>>({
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
    {texts::kRestartWord, FormEffect::Restart},
    {texts::kQuitWord, FormEffect::Quit},
    {texts::kOverlayFixWord, FormEffect::OverlayFix},
    {texts::kOverlayRecordsWord, FormEffect::OverlayRecords},
    {texts::kHelpWord, FormEffect::Help},
    {texts::kWordsHelpWord, FormEffect::HelpWords},
    {texts::kTimeHelpWord, FormEffect::HelpTime},
});

static_assert(WordsAreUpperCase(kFormFirstWords) && WordsAreUpperCase(kFormLaterWords));
static_assert(EveryWordReachable(kFormFirstWords) && EveryWordReachable(kFormLaterWords));
static_assert(NoWordShared(kFormFirstWords, kFormLaterWords));
static_assert(NoWordShared(kFormFirstWords, kOptionWords) && NoWordShared(kOptionWords, kFormLaterWords));

}  // namespace screens
