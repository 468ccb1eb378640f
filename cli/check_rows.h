// The rows of the instrument checks (celnav compass, celnav sextant): values by column, as CSV
// or as one JSON object a line, quoted by the same rules as the rows of celnav reduce.
#pragma once

#include <string>
#include <string_view>

namespace cli {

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
