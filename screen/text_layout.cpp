#include "screen/text_layout.h"

#include <cctype>
#include <cmath>

namespace screens {

// The text in upper case (ASCII letters only).
std::string UpperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The text padded with spaces to the width of its slot.
// Given: text; width, the slot's width in columns. Returns: the text followed by spaces up to
// width characters; a text as long or longer is returned unchanged.
std::string PadRight(std::string_view text, int width) {
  std::string out(text);
  if (static_cast<int>(out.size()) < width) out.append(static_cast<std::size_t>(width) - out.size(), ' ');
  return out;
}

// First column of a centred text: the nearest integer to the centre (40.5) minus half the
// length, halves rounding up.
int CentredColumn(int length) { return static_cast<int>(std::floor(40.5 - length / 2.0 + 0.5)); }

}  // namespace screens
