// The texts of the fourteen help pages.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace screens {

namespace help {

inline constexpr int kPageCount = 14;

// The prompts at which a command word can be typed, as bits.
inline constexpr unsigned kAtForm = 1, kAtResult = 2, kAtFix = 4, kAtStart = 8;

// A command word that a page names, and the prompts at which the page says it works.
struct WordClaim {
  int page;            // 1 to 14
  unsigned prompts;    // kAtForm | kAtResult | ...
  std::string word;    // as typed (upper case); empty is Enter alone
};

struct HelpPage {
  std::string title;               // in the title rule of row 1
  std::vector<std::string> lines;  // from row 2 down, one a row
  std::string mark;                // at (25, 78)
};

struct HelpBook {
  std::array<HelpPage, kPageCount> pages;
  // Two pieces that follow the nineteen lines of page 7 while the form's topic is open.
  std::array<std::string, 2> formTopicPieces;
  // The key hint of row 25, made for each page from what its keys do there: each key that
  // does something, with its effect ("Enter:next B:back G:12-14 E:end").
  struct KeyHintTexts {
    std::string forward, back, appendix, end;  // the keys: "Enter:", "B:", "G:", "E:"
    std::string next, before, leave, visit;    // "next", "back", "end", "12-14"
    std::string returnFormat;                  // "page %d", back to the page a visit began
  } hint;
  std::string closingMark;  // the mark of page 14, at (25, 70)
  std::vector<WordClaim> claims;
};

// The help as the program shows it, built once from the program's own words and tables.
const HelpBook& Book();

}  // namespace help

}  // namespace screens
