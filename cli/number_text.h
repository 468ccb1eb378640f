// Numbers and texts appended to an output line of the command line: fixed decimals as printf
// gives them (never -0), and the quoting of CSV fields and JSON strings, without a string of
// their own for each value.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// Appends a number with a fixed count of decimals: the text of printf's %.*f, without the
// sign when the number shows as zero.
// Given: out, the line; value (a value that is not finite is written as 0); decimals.
// Notes:
//  1. Both printf and the fast path round the exact binary value, a tie to the even digit.
//  2. The fast path covers the values of the commands (below 1e9, up to 9 decimals); any
//     other goes through std::to_chars.
void AppendFixed(std::string& out, double value, int decimals);

// Whether a text must be quoted as a CSV field: it holds a comma, a quote or a line end.
bool NeedsCsvQuotes(std::string_view text);

// Appends a text as a CSV field: quoted, with each quote doubled, when NeedsCsvQuotes.
void AppendCsvField(std::string& out, std::string_view text);

// Whether a text changes when written as a JSON string: it holds a quote, a backslash or a
// control byte.
bool NeedsJsonEscapes(std::string_view text);

// Appends a text as a JSON string literal, every byte kept: quote and backslash escaped,
// control bytes as \u00XX.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace cli
