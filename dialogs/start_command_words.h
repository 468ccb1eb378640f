// The command words of the start screen's prompt on row 8, in the order they are tested.
#pragma once

#include <array>

#include "screen/command_matcher.h"
#include "screen/option_words.h"
#include "screen/texts.h"

namespace screens {

// What a word of its own does on the start screen (the dispatch is in dialogs/start_screen.cpp);
// the shared option words (screen/option_words.h) are matched after these.
enum class StartEffect {
  Restart, Quit, QuitDialog, Help, HelpWords, HelpTime, Notice, Leave,
};

// The start screen's own words. Enter alone leaves like the almanac-year word. Of the option
// words, the artificial-horizon-off word is no word here: it is refused like any other line
// that matches none.
inline constexpr auto kStartWords = std::to_array<CommandWord<StartEffect>>({
    {texts::kRestartWord, StartEffect::Restart},
    {texts::kQuitWord, StartEffect::Quit},
    {texts::kQuitDialogWord, StartEffect::QuitDialog},
    {texts::kHelpWord, StartEffect::Help},
    {texts::kWordsHelpWord, StartEffect::HelpWords},
    {texts::kTimeHelpWord, StartEffect::HelpTime},
    {texts::kNoticeWord, StartEffect::Notice},
    {texts::kAlmanacYearWord, StartEffect::Leave},
    {"", StartEffect::Leave},
});

static_assert(WordsAreUpperCase(kStartWords) && EveryWordReachable(kStartWords));
static_assert(NoWordShared(kStartWords, kOptionWords));

}  // namespace screens
