#include "cli/sight_book.h"

namespace cli {

// The next line with content; blank lines and # comments are counted and skipped.
bool SightBook::NextLine() {
  while (std::getline(in_, line_)) {
    ++row_;
    const std::string_view t = Trim(line_);
    if (t.empty() || t == "\r" || t[0] == '#') continue;
    return true;
  }
  return false;
}

// The header line and the columns it names.
bool SightBook::ReadHeader(std::string& why) {
  if (!NextLine()) {
    why = "no header line (the first line names the columns, e.g. body,ut,lat,lon,he,hs)";
    return false;
  }
  if (!SplitCsvLine(line_, fields_)) {
    why = "the header has an unclosed quote";
    return false;
  }
  columns_ = std::make_unique<SightColumns>(CsvHeader(fields_));
  const std::string missing = columns_->Missing();
  if (!missing.empty()) {
    why = "the header has no column " + missing;
    return false;
  }
  return true;
}

// The next row read as a sight.
SightBook::Step SightBook::Next(SightInput& sight, RowFault& fault) {
  if (!NextLine()) return Step::End;
  if (!SplitCsvLine(line_, fields_)) {
    fault = {"", "unclosed quote"};
    return Step::Fault;
  }
  return columns_->Read(fields_, sight, fault) ? Step::Sight : Step::Fault;
}

}  // namespace cli
