#include "cli/csv.h"

#include <bit>
#include <cctype>
#include <cstdio>

#include "cli/number_text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cli {

// Fields of one CSV line, as strings of their own.
bool SplitCsvLine(std::string_view line, std::vector<std::string>& fields) {
  CsvRow row;
  const bool closed = row.Split(line);
  fields.assign(row.Fields().begin(), row.Fields().end());
  return closed;
}

namespace {

// The first comma or quote of the line at or after i, or the line's size.
// Notes:
//  1. Sixteen bytes are looked at in one step where the processor has SSE2 and sixteen are
//     left, so that a field costs one step instead of a test and a branch a byte.
std::size_t NextCommaOrQuote(std::string_view line, std::size_t i) {
  const std::size_t n = line.size();
#if defined(__SSE2__)
  const __m128i comma = _mm_set1_epi8(','), quote = _mm_set1_epi8('"');
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + i));
    const unsigned mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, comma), _mm_cmpeq_epi8(v, quote))));
    if (mask != 0) return i + static_cast<std::size_t>(std::countr_zero(mask));
  }
#endif
  while (i < n && line[i] != ',' && line[i] != '"') ++i;
  return i;
}

}  // namespace

// Fields of one CSV line: an unquoted field is a view of the line, a quoted one is copied
// run by run into the row's text.
// Notes:
//  1. Blanks around an unquoted field are kept here; the readers of the values trim them.
//  2. Text outside quotes and text inside them join into one field ("a"b is ab); "" inside
//     quotes is one quote.
//  3. The views of quoted fields are made once the text is complete, so that its growing
//     moves none of them.
//  4. A field that is one quoted text with no quote inside, ended by a comma or the line's
//     end, is a view of the line between its quotes, copied nowhere.
bool CsvRow::Split(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  text_.clear();
  copied_.clear();
  fields_.clear();
  const std::size_t n = line.size();
  std::size_t i = 0;
  bool quoted = false;
  for (;;) {
    std::size_t j = NextCommaOrQuote(line, i);
    if (j == n || line[j] == ',') {
      fields_.emplace_back(line.data() + i, j - i);
      if (j == n) break;
      i = j + 1;
      continue;
    }
    // A field that is one quoted text without a quote inside ("33 54.0 S"): a view of it.
    if (j == i) {
      std::size_t q = NextCommaOrQuote(line, i + 1);
      while (q != n && line[q] != '"') q = NextCommaOrQuote(line, q + 1);
      if (q == n) q = std::string_view::npos;
      if (q != std::string_view::npos && (q + 1 == n || line[q + 1] == ',')) {
        fields_.emplace_back(line.data() + i + 1, q - i - 1);
        if (q + 1 == n) break;
        i = q + 2;
        continue;
      }
    }
    // A field with quotes, up to the first comma outside them or the line's end.
    const std::size_t begin = text_.size();
    text_.append(line.substr(i, j - i));
    quoted = true;
    i = j + 1;
    while (i < n) {
      if (quoted) {
        const std::size_t q = line.find('"', i);
        if (q == std::string_view::npos) {
          text_.append(line.substr(i));
          i = n;
          break;
        }
        text_.append(line.substr(i, q - i));
        if (q + 1 < n && line[q + 1] == '"') {
          text_ += '"';
          i = q + 2;
        } else {
          quoted = false;
          i = q + 1;
        }
      } else if (line[i] == ',') {
        break;
      } else if (line[i] == '"') {
        quoted = true;
        ++i;
      } else {
        j = i;
        while (j < n && line[j] != ',' && line[j] != '"') ++j;
        text_.append(line.substr(i, j - i));
        i = j;
      }
    }
    copied_.push_back({fields_.size(), begin, text_.size() - begin});
    fields_.emplace_back();
    if (i >= n) break;
    ++i;
  }
  for (const Copied& c : copied_) fields_[c.field] = std::string_view(text_).substr(c.begin, c.size);
  return !quoted;
}

// The field, quoted only when it must be.
std::string CsvField(std::string_view text) {
  std::string out;
  AppendCsvField(out, text);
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

// The first name that stands again, by a search of the pairs (a header has a few names).
bool CsvHeader::Repeated(std::size_t& first, std::size_t& second) const {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (names_[i].empty()) continue;
    for (std::size_t j = i + 1; j < names_.size(); ++j) {
      if (names_[i] != names_[j]) continue;
      first = i;
      second = j;
      return true;
    }
  }
  return false;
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
