// What the instrument checks (celnav compass, celnav sextant) and celnav lunar share: their
// rows, values by column as CSV or as one JSON object a line, quoted by the same rules as the
// rows of celnav reduce; and the fault of a check written in the column of the kind of time.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "cli/sight_book.h"

namespace cli {

// Whether the row read last holds a word of the check column (amplitude, sun...) in the
// column kind, which in a sight book is the kind of time; the check would otherwise go
// unread (with a time stamp kind is not read at all) or be refused for a wrong reason.
// Given: book; words, the check column's words in upper case.
// Returns: true with the fault (column kind) that says where the word belongs.
bool CheckWordInKind(const SightBook& book, std::initializer_list<std::string_view> words, RowFault& fault);

// A row being appended to a line.
// Notes:
//  1. CSV: each value a field, a text quoted where it needs it (AppendCsvField). JSON: the
//     column names as keys, a text a string, a number bare, an absent value null.
class CheckRow {
 public:
  // Given: out, the line the row is appended to; json, the layout.
  CheckRow(std::string& out, bool json);
  // A text column; empty is an empty field, and in JSON null, or "" when kept (an id).
  void Text(std::string_view name, std::string_view text, bool keptEmpty = false);
  // A number column with the given decimals (never -0); absent (has false) is an empty
  // field, or null in JSON.
  void Number(std::string_view name, bool has, double value, int decimals);
  // Closes the row and ends its line.
  void Finish();

 private:
  // The comma before a value, and its key in JSON.
  void Key(std::string_view name);

  std::string& out_;
  bool json_, first_ = true;
};

}  // namespace cli
