// The paged help: fourteen full-screen pages, paged with single keys, opened at a topic.
#pragma once

#include "screen/state.h"

namespace screens {

// Topics of the help: the page it opens at, and whether it closes at the end of the topic.
using HelpTopic = int;
inline constexpr HelpTopic kHelpWhole = 0;      // from page 1, the whole help
inline constexpr HelpTopic kHelpWords = 5;      // page 6 framed: the command words
inline constexpr HelpTopic kHelpForm = 6;       // page 7: the form's prompt
inline constexpr HelpTopic kHelpResults = 7;    // pages 8 and 9: the result prompt and the fix
inline constexpr HelpTopic kHelpAppendix = 13;  // page 12 on: the almanac, the stars, the signs

// Opens the help at a topic over the saved screen, and gives the screen back as it was.
// Given: topic, one of the topics above (any other value opens the whole help).
// Changes: nothing of the state; the screen and the cursor position are restored cell for cell.
void OpenHelp(Program& p, HelpTopic topic);

// Shows the help pages until the user leaves them; the screen is cleared on leaving.
// Given: helpTopic, the topic to open at. Changes: helpTopic becomes 0 once page 1 is shown.
void ShowHelp(Program& p, HelpTopic& helpTopic);

}  // namespace screens
