// The words of a sight that the form shows and the sight books and their results spell alike:
// the letters of the kinds of time, the texts of the methods, and the direction of a line.
#pragma once

#include <string_view>

#include "nav/sight.h"

namespace nav {

// The kinds of time by their letters: zone time is S (standard time), daylight time D,
// universal time U.
inline constexpr std::string_view kZoneTimeLetter = "S";
inline constexpr std::string_view kDaylightTimeLetter = "D";
inline constexpr std::string_view kUniversalTimeLetter = "U";

// The kind of time of a letter: universal, daylight, or any other zone time.
constexpr TimeKind TimeKindOfText(std::string_view letter) {
  if (letter == kUniversalTimeLetter) return TimeKind::Universal;
  if (letter == kDaylightTimeLetter) return TimeKind::Daylight;
  return TimeKind::Zone;
}

// The methods by their texts: from an assumed position (A/P), or by the concise table from the
// DR (C).
inline constexpr std::string_view kAssumedPositionText = "A/P";
inline constexpr std::string_view kConciseTableText = "C";

// The directions of a line of position from the position of the reduction.
inline constexpr std::string_view kAwayWord = "AWAY";
inline constexpr std::string_view kTowardWord = "TOWARD";

// The word of a line's direction: AWAY or TOWARD.
constexpr std::string_view DirectionWord(Direction d) {
  return d == Direction::Away ? kAwayWord : kTowardWord;
}

}  // namespace nav
