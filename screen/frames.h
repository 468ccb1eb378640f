// Framed boxes and titled rules, centred on the 80-column screen.
#pragma once

#include <string>

#include "console/console.h"

namespace screens {

// Code page 437 frame pieces.
namespace pieces {
// Style A: single lines.
inline constexpr char kCornerA1 = '\xDA', kCornerA2 = '\xBF', kCornerA3 = '\xC0', kCornerA4 = '\xD9';
inline constexpr char kHorizontalA = '\xC4', kVerticalA = '\xB3';
// Style B: double sides and bottom under a single top edge.
inline constexpr char kEndB1 = '\xD6', kEndB2 = '\xB7', kCornerB3 = '\xC8', kCornerB4 = '\xBC';
inline constexpr char kVerticalB = '\xBA', kHorizontalB = '\xCD';
}  // namespace pieces

void DrawBox(console::Console& con, const int& top, const int& width, const int& height,
             const std::string& title);
void DrawAltBox(console::Console& con, const int& top, const int& width, const int& height,
                const std::string& title);
void DrawTitleRule(console::Console& con, const int& row, const int& width, const std::string& title);

// Form frame pieces (code page 437).
namespace formpieces {
inline constexpr char kHorizontal = '\xC4', kTopJunction = '\xC2', kVertical = '\xB3';
inline constexpr char kRow6Left = '\xC3', kRow6Right = '\xB4', kCrossing = '\xC5',
                      kBottomJunction = '\xC1';
}  // namespace formpieces

}  // namespace screens
