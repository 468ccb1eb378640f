#include "cli/csv.h"

#include <cctype>
#include <cstdio>

namespace cli {

// Fields of one CSV line.
// Notes:
//  1. Blanks around an unquoted field are kept here; the readers of the values trim them.
bool SplitCsvLine(std::string_view line, std::vector<std::string>& fields) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  fields.clear();
  fields.emplace_back();
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c != '"') {
        fields.back() += c;
      } else if (i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return !quoted;
}

// The field, quoted only when it must be.
std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

// The header's names, trimmed and in lower case.
CsvHeader::CsvHeader(const std::vector<std::string>& names) {
  for (const std::string& n : names) {
    std::string lower(Trim(n));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    names_.push_back(lower);
  }
}

// The first column of the name.
int CsvHeader::Find(std::string_view name) const {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// Blanks and tabs off both ends.
std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The text made safe and short for a message on a terminal.
// Notes:
//  1. A damaged or binary file can hold escape sequences that would change the terminal's
//     colours, title or contents if written to standard error as they are.
//  2. The cut is made at the start of a UTF-8 character, so a degree sign is never split.
std::string ShownText(std::string_view text) {
  const auto continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
  std::size_t end = text.size();
  if (end > kShownLength) {
    end = kShownLength;
    while (end > 0 && continuation(text[end])) --end;
  }
  std::string shown;
  for (std::size_t i = 0; i < end; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      shown.append(escaped);
    } else {
      shown.append(1, static_cast<char>(c));
    }
  }
  if (end < text.size()) shown.append("...");
  return shown;
}

// The quoted text and the reason, appended into one string.
// Notes:
//  1. Appending instead of a chain of + keeps GCC 12 at -O3 from a false -Wrestrict warning
//     about the inlined copies.
std::string QuotedWhy(std::string_view text, std::string_view reason) {
  const std::string shown = ShownText(text);
  std::string why;
  why.reserve(shown.size() + reason.size() + 2);
  why.append(1, '\'').append(shown).append(1, '\'').append(reason);
  return why;
}

}  // namespace cli
