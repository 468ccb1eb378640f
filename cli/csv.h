// Comma-separated values as the command-line front ends read and write them: one record a
// line (a quoted field may carry it over several), fields optionally in double quotes (""
// inside quotes is one quote).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Splits one line into its fields.
// Given: line, without its line end (a trailing carriage return is ignored).
// Returns: false when a quoted field is not closed; fields then holds what was read.
bool SplitCsvLine(std::string_view line, std::vector<std::string>& fields);

// The fields of one line, split as SplitCsvLine splits them, held in buffers that the next
// line reuses: a row of a long file costs no allocation once the buffers have grown. A field
// is a view of the line itself when it has no quotes, so the line must outlive its use.
class CsvRow {
 public:
  CsvRow() = default;
  // The views point into the row's own text, so a row is neither copied nor moved.
  CsvRow(const CsvRow&) = delete;
  CsvRow& operator=(const CsvRow&) = delete;
  // Splits the line (as SplitCsvLine). Returns false when a quoted field is not closed.
  bool Split(std::string_view line);
  std::size_t Size() const { return fields_.size(); }
  // The fields, valid until the next Split and while the line is.
  const std::vector<std::string_view>& Fields() const { return fields_; }

 private:
  // A quoted field: its index and where its text lies in text_.
  struct Copied {
    std::size_t field, begin, size;
  };
  std::string text_;  // the texts of the quoted fields, one after the other
  std::vector<Copied> copied_;
  std::vector<std::string_view> fields_;
};

// A field written so that SplitCsvLine reads it back: quoted when it holds a comma, a quote
// or a line end.
std::string CsvField(std::string_view text);

// The columns of a header line, found by name (lower case, first occurrence wins).
class CsvHeader {
 public:
  explicit CsvHeader(const std::vector<std::string>& names);
  // Index of the column, or -1 when the header has none of that name.
  int Find(std::string_view name) const;
  // Whether a name (not empty) stands twice: first and second are then the indices of its
  // first two places.
  bool Repeated(std::size_t& first, std::size_t& second) const;

 private:
  std::vector<std::string> names_;
};

// The text with blanks and tabs removed at both ends.
inline std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The text in upper case (ASCII letters), as body names and the words of a column are
// compared.
inline std::string UpperCase(std::string_view text) {
  std::string s(text);
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// A text of the input as a message may show it: control bytes as \xNN, and cut to its first
// kShownLength bytes followed by "..." when it is longer.
inline constexpr std::size_t kShownLength = 48;
std::string ShownText(std::string_view text);
// A refusal that quotes what was typed: 'TEXT' (as ShownText gives it) followed by the reason
// (which starts with a blank). Built by appending, one piece after the other.
std::string QuotedWhy(std::string_view text, std::string_view reason);

}  // namespace cli
