// The paged help: fourteen full-screen pages, paged with single keys, opened at a topic.
#pragma once

#include "screen/state.h"

namespace screens {

// Topics of the help: the page it opens at, and whether it closes at the end of the topic.
inline constexpr Flag kHelpWhole = 0;      // from page 1, the whole help
inline constexpr Flag kHelpWords = 5;      // page 6 framed: the command words
inline constexpr Flag kHelpForm = 6;       // page 7: the form's prompt
inline constexpr Flag kHelpResults = 7;    // pages 8 and 9: the result prompt and the fix
inline constexpr Flag kHelpAppendix = 13;  // page 12 on: the almanac, the stars, the signs

// Opens the help at a topic over the saved screen, and gives the screen back as it was.
// Given: topic, one of the topics above (any other value opens the whole help).
// Changes: helpTopic is the topic while the help runs and 0 afterwards; the screen and the
//   cursor position are restored cell for cell.
void OpenHelp(Program& p, Flag topic);

// Shows the help pages until the user leaves them; the screen is cleared on leaving.
// Given: helpTopic, the topic to open at. Changes: helpTopic becomes 0 once page 1 is shown.
void ShowHelp(Program& p, Flag& helpTopic);

}  // namespace screens
