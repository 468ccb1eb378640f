// Which worksheet page the dialogue is on, shared by the pages and the result prompt.
#pragma once

#include <cstdint>

namespace screens {

// The worksheet page that is current: none (the result screen), page 1 (cosine-haversine),
// page 2 (the A and B tables) or page 3 (the concise tables).
enum class PageShown : std::uint8_t { None, One, Two, Three };

// Which of pages 1 and 2 was drawn last, so that the result prompt can take it down; page 3
// is not counted.
enum class PageDrawn : std::uint8_t { None, One, Two };

// The page flags of the dialogue that a page sets.
//   shown  the page that is current (pageOneShown, pageTwoShown, pageThreeShown)
//   drawn  which of pages 1 and 2 was drawn last (pageOneDrawn, pageTwoDrawn)
struct PageFlags {
  PageShown shown = PageShown::None;
  PageDrawn drawn = PageDrawn::None;
};

}  // namespace screens
