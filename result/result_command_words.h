// The command words of the result prompt on row 23, in the order they are tested.
#pragma once

#include <array>

#include "screen/command_matcher.h"
#include "screen/option_words.h"
#include "screen/texts.h"

namespace screens {

// What a word of its own does at the result prompt (the dispatch is in
// result/result_prompt.cpp); the shared option words (screen/option_words.h) are matched after
// these.
enum class ResultEffect {
  HideHelp, Edit, Quit, Restart, StoreSight, Fix, LogOn, LogOff, NewSight, Redraw, PageOne,
  PageTwo, ConcisePage, OverlayFix, OverlayRecords, AlmanacYear, Notice, QuitDialog, Help,
  HelpWords, HelpTime,
};

// The result prompt's own words; the empty word is Enter alone, which starts a new sight. A
// line that matches none of them nor an option word plays the error cue.
inline constexpr auto kResultWords = std::to_array<CommandWord<ResultEffect>>({
    {texts::kHideHelpWord, ResultEffect::HideHelp},
    {texts::kEditWord, ResultEffect::Edit},
    {texts::kQuitWord, ResultEffect::Quit},
    {texts::kRestartWord, ResultEffect::Restart},
    {"", ResultEffect::NewSight},
    {texts::kStoreSightWord, ResultEffect::StoreSight},
    {texts::kFixWord, ResultEffect::Fix},
    {texts::kLogOnWord, ResultEffect::LogOn},
    {texts::kLogOffWord, ResultEffect::LogOff},
    {texts::kNewSightWord, ResultEffect::NewSight},
    {texts::kRedrawWord, ResultEffect::Redraw},
    {texts::kPageOneWord, ResultEffect::PageOne},
    {texts::kPageTwoWord, ResultEffect::PageTwo},
    {texts::kConcisePageWord, ResultEffect::ConcisePage},
    {texts::kOverlayFixWord, ResultEffect::OverlayFix},
    {texts::kOverlayRecordsWord, ResultEffect::OverlayRecords},
    {texts::kAlmanacYearWord, ResultEffect::AlmanacYear},
    {texts::kNoticeWord, ResultEffect::Notice},
    {texts::kQuitDialogWord, ResultEffect::QuitDialog},
    {texts::kHelpWord, ResultEffect::Help},
    {texts::kWordsHelpWord, ResultEffect::HelpWords},
    {texts::kTimeHelpWord, ResultEffect::HelpTime},
});

static_assert(WordsAreUpperCase(kResultWords) && EveryWordReachable(kResultWords));
static_assert(NoWordShared(kResultWords, kOptionWords));

}  // namespace screens
