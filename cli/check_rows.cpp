#include "cli/check_rows.h"

#include "cli/number_text.h"

namespace cli {

CheckRow::CheckRow(std::string& out, bool json) : out_(out), json_(json) {
  if (json_) out_ += '{';
}

void CheckRow::Key(std::string_view name) {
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
