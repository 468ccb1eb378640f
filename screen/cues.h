// Sound cues of the dialogue and the small screen-blanking helpers.
#pragma once

#include <string_view>

#include "screen/state.h"

namespace screens {

// Tone durations in milliseconds.
// Notes:
//  1. D1 (60 ms) is the common beep of five of the seven tones: long enough to be heard as a
//     pitch, short enough that the three-tone error cue (200 ms in all) never slows typing.
//  2. D2 (90 ms) lengthens the first tone of the message-box cue so that it reads as a call.
//  3. D3 (40 ms) is the shortest, for the prompt cue that sounds before every command line.
//  4. D4 (80 ms) holds the high middle tone of the error cue, the one that says "refused".
inline constexpr int kD1 = 60, kD2 = 90, kD3 = 40, kD4 = 80;

void CueAttention(Program& p);  // 600 Hz; silenced by soundOff
void CueDouble(Program& p);     // 600 then 800 Hz; always sounds
void CuePrompt(Program& p);     // 1000 Hz; silenced by soundOff
void CueError(Program& p);      // 1000, 1500, 500 Hz; always sounds

void ShowEntryWarning(Program& p);
// Where the reason of a refused date stands on row 24: the slot of row 24's notices.
inline constexpr int kDateReasonColumn = 5, kDateReasonWidth = 22;
// A refused date: the blinking mark after the date, the reason on row 24 from column 5 (at
// most 22 cells), and the error cue; dateRefusalShown set.
void RefuseDateEntry(Program& p, std::string_view reason);
// Takes the mark and the reason of a refused date away, if they stand (dateRefusalShown).
void ClearDateRefusal(Program& p);
void ClearZoneFields(Program& p);
void ClearMessageLines(Program& p);
void ClearRow7Field(Program& p);
void ClearRows17To20(Program& p);

}  // namespace screens
