// Small helpers that lay texts out on the 80 columns: upper case, width, centring.
#pragma once

#include <string>
#include <string_view>

namespace screens {

// The text in upper case (ASCII letters), as every command line and answer is compared.
std::string UpperCase(std::string text);

// The text padded with spaces to `width` characters (a longer text is kept whole), so that a
// field shown again covers every cell of what stood in its slot before.
std::string PadRight(std::string_view text, int width);

// First column of a text of the given length centred on the 80 columns (centre 40.5).
int CentredColumn(int length);

}  // namespace screens
