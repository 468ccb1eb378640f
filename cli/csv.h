// Comma-separated values as the command-line front ends read and write them: one record a
// line, fields optionally in double quotes ("" inside quotes is one quote).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Splits one line into its fields.
// Given: line, without its line end (a trailing carriage return is ignored).
// Returns: false when a quoted field is not closed; fields then holds what was read.
bool SplitCsvLine(std::string_view line, std::vector<std::string>& fields);

// A field written so that SplitCsvLine reads it back: quoted when it holds a comma, a quote
// or a line end.
std::string CsvField(std::string_view text);

// The columns of a header line, found by name (lower case, first occurrence wins).
class CsvHeader {
 public:
  explicit CsvHeader(const std::vector<std::string>& names);
  // Index of the column, or -1 when the header has none of that name.
  int Find(std::string_view name) const;

 private:
  std::vector<std::string> names_;
};

// The text with blanks removed at both ends.
std::string_view Trim(std::string_view text);
// A text of the input as a message may show it: control bytes as \xNN, and cut to its first
// kShownLength bytes followed by "..." when it is longer.
inline constexpr std::size_t kShownLength = 48;
std::string ShownText(std::string_view text);
// A refusal that quotes what was typed: 'TEXT' (as ShownText gives it) followed by the reason
// (which starts with a blank). Built by appending, one piece after the other.
std::string QuotedWhy(std::string_view text, std::string_view reason);

}  // namespace cli
