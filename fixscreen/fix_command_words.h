// The command words of the fix prompt on row 23, in the order they are tested.
#pragma once

#include <array>

#include "screen/command_matcher.h"
#include "screen/option_words.h"
#include "screen/texts.h"

namespace screens {

// What a word of its own does at the fix prompt (the dispatch is in fixscreen/fix_prompt.cpp);
// the shared option words (screen/option_words.h) are matched after these.
enum class FixEffect {
  Leave, Restart, Quit, AlmanacYear, Notice, Help, HelpWords, HelpTime, Store, QuitDialog,
};

// The fix prompt's own words; the empty word is Enter alone, which stores the second sight as
// the first of the next fix. A line that matches none of them nor an option word plays the
// error cue.
inline constexpr auto kFixWords = std::to_array<CommandWord<FixEffect>>({
    {texts::kLeaveWord, FixEffect::Leave},
    {texts::kRestartWord, FixEffect::Restart},
    {texts::kQuitWord, FixEffect::Quit},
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
static_assert(NoWordShared(kFixWords, kOptionWords));

}  // namespace screens
