#include "cli/sight_book.h"

#include <string_view>

#include "cli/csv.h"

namespace cli {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Whether every field of a row is blank: a spreadsheet's empty row saved as ",,,,".
bool AllBlank(const std::vector<std::string_view>& fields) {
  for (const std::string_view f : fields) {
    if (!Trim(f).empty()) return false;
  }
  return true;
}

}  // namespace

// The next line with content; blank lines and # comments are counted and skipped.
// Notes:
//  1. A UTF-8 byte-order mark before the first line (spreadsheets write one in "CSV UTF-8")
//     is not part of the first column's name.
bool SightBook::NextLine() {
  while (std::getline(in_, line_)) {
    ++row_;
    if (row_ == 1 && line_.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) {
      line_.erase(0, kByteOrderMark.size());
    }
    const std::string_view t = Trim(line_);
    if (t.empty() || t == "\r" || t[0] == '#') continue;
    return true;
  }
  return false;
}

// The header line and the columns it names.
bool SightBook::ReadHeader(std::string& why) {
  if (!NextLine()) {
    // A directory, for one, opens as a file and fails at the first read.
    why = in_.bad() ? "the input cannot be read"
                    : "no header line (the first line names the columns, e.g. body,ut,lat,lon,he,hs)";
    return false;
  }
  if (!fields_.Split(line_)) {
    why = "the header has an unclosed quote";
    return false;
  }
  const std::vector<std::string> names(fields_.Fields().begin(), fields_.Fields().end());
  columns_ = std::make_unique<SightColumns>(CsvHeader(names));
  const std::string missing = columns_->Missing();
  if (!missing.empty()) {
    why = "the header has no column " + missing;
    // Spreadsheets of countries with a decimal comma part their columns by semicolons.
    if (fields_.Size() == 1 && line_.find(';') != std::string::npos) {
      why += " (its names are parted by ';': save the sight book with commas)";
    }
    return false;
  }
  return true;
}

// The next row read as a sight; rows of blank fields are skipped like blank lines.
SightBook::Step SightBook::Next(SightInput& sight, RowFault& fault) {
  do {
    if (!NextLine()) return Step::End;
    if (!fields_.Split(line_)) {
      fault = {"", "unclosed quote"};
      return Step::Fault;
    }
  } while (AllBlank(fields_.Fields()));
  return columns_->Read(fields_.Fields(), sight, fault) ? Step::Sight : Step::Fault;
}

}  // namespace cli
