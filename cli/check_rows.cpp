/*
 * Builds one CSV or JSON row in the caller's string; Text and Number both go through Key first, so
 * values stand in call order and Finish must come last.
 */
#include "cli/check_rows.h"

#include "cli/csv.h"
#include "cli/number_text.h"

namespace cli {

bool CheckWordInKind(const SightBook& book, std::initializer_list<std::string_view> words, RowFault& fault) {
  const std::string_view text = book.Field(book.Column("kind"));
  const std::string word = UpperCase(text);
  // The whole word must match, in either letter case; with no match, fault is left untouched.
  for (const std::string_view w : words) {
    if (word != w) continue;
    fault = {"kind", QuotedWhy(text, " is a check: write it in the column check (kind is the kind of time, ZT, DT or UT)")};
    return true;
  }
  return false;
}

CheckRow::CheckRow(std::string& out, bool json) : out_(out), json_(json) {
  if (json_) out_ += '{';
}

void CheckRow::Key(std::string_view name) {
  // A second column b adds ,"b": in JSON but only the comma in CSV, which keeps an empty field's
  // place.
  if (!first_) out_ += ',';
  first_ = false;
  if (!json_) return;
  out_ += '"';
  out_.append(name);
  out_ += "\":";
}

void CheckRow::Text(std::string_view name, std::string_view text, bool keptEmpty) {
  Key(name);
  if (!json_) {
    AppendCsvField(out_, text);
  } else if (text.empty() && !keptEmpty) {
    out_ += "null";
  } else {
    AppendJsonString(out_, text);
  }
}

void CheckRow::Number(std::string_view name, bool has, double value, int decimals) {
  Key(name);
  if (has) {
    AppendFixed(out_, value, decimals);
  } else if (json_) {
    out_ += "null";
  }
}

void CheckRow::Finish() {
  if (json_) out_ += '}';
  out_ += '\n';
}

}  // namespace cli
