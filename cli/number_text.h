// Numbers and texts appended to an output line of the command line: fixed decimals as printf
// gives them (never -0), and the quoting of CSV fields and JSON strings, without a string of
// their own for each value.
#pragma once

#include <cstddef>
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

// The room WriteFixed needs at its output: kFixedRoom bytes, whatever the number.
inline constexpr std::ptrdiff_t kFixedRoom = 32;

// Writes a number as AppendFixed appends it, into a buffer with kFixedRoom bytes of room.
// Given: out, the place to write at; value; decimals.
// Returns: the end of the text, or nullptr (nothing written) for a number outside the fast
//   path of AppendFixed (1e9 or more, more than 9 decimals), which AppendFixed then writes.
char* WriteFixed(char* out, double value, int decimals);

// Whether a text must be quoted as a CSV field: it holds a comma, a quote, a line end (a line
// feed or a carriage return, which the sight-book reader also takes alone as a line end) or
// a control character (see AppendCsvField).
bool NeedsCsvQuotes(std::string_view text);

// Appends a text as a CSV field: quoted, with each quote doubled, when NeedsCsvQuotes.
// Notes:
//  1. A control character is written as the text \xNN of each of its bytes, so that a field
//     copied from a sight book (an id) cannot send an escape sequence to the terminal that
//     shows the output: the bytes 0x00 to 0x1F other than the tab, the line feed and the
//     carriage return, the byte 0x7F, and the C1 controls U+0080 to U+009F in UTF-8 (C2 80
//     to C2 9F). The field is then always quoted.
//  2. A line feed and a carriage return stay as they are inside the quotes: the sight-book
//     reader reads them back as one field.
void AppendCsvField(std::string& out, std::string_view text);

// The length in bytes of the UTF-8 sequence that begins at text[at] (1 for ASCII), or 0 when
// the bytes there are no valid sequence.
// Notes:
//  1. Valid is what RFC 3629 allows: no overlong form, no surrogate (U+D800 to U+DFFF),
//     nothing above U+10FFFF.
std::size_t Utf8Length(std::string_view text, std::size_t at);

// Whether a text changes when written as a JSON string: it holds a quote, a backslash, a
// control byte or a byte outside valid UTF-8.
bool NeedsJsonEscapes(std::string_view text);

// Appends a text as a JSON string literal, always valid JSON: quote and backslash escaped,
// valid UTF-8 kept as it is, control bytes as \u00XX.
// Notes:
//  1. A byte that begins no valid UTF-8 sequence (a stray 0x80 to 0xFF, an overlong form, a
//     surrogate, a sequence cut short) is written as \u00XX of its own value, the character
//     that Latin-1 gives it, so that the output stays JSON and the byte can still be read.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace cli
