#include "cli/sight_book.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "cli/csv.h"
#include "cli/gnss_dr.h"

namespace cli {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Whether every field of a row is blank: a spreadsheet's empty row saved as ",,,,".
bool AllBlank(const std::string_view* begin, const std::string_view* end) {
  for (const std::string_view* f = begin; f != end; ++f) {
    if (!Trim(*f).empty()) return false;
  }
  return true;
}

// The first line end (a line feed or a carriage return) in [begin, end), or end.
const char* LineEnd(const char* begin, const char* end) {
  const void* feed = std::memchr(begin, '\n', static_cast<std::size_t>(end - begin));
  const char* stop = feed ? static_cast<const char*>(feed) : end;
  const void* ret = std::memchr(begin, '\r', static_cast<std::size_t>(stop - begin));
  return ret ? static_cast<const char*>(ret) : stop;
}

}  // namespace

// Notes:
//  1. Only what the stream's buffer already holds is taken beyond the first byte, so rows
//     typed or piped in slowly are read as they come, as a byte-by-byte read would.
bool SightBook::FillBlock() {
  constexpr std::streamsize kBlockBytes = 1 << 16;
  std::streambuf* in = in_.rdbuf();
  const int c = in->sbumpc();
  if (c == std::char_traits<char>::eof()) return false;
  block_.assign(1, static_cast<char>(c));
  blockPos_ = 0;
  const std::streamsize ready = std::min(in->in_avail(), kBlockBytes);
  if (ready > 0) {
    block_.resize(1 + static_cast<std::size_t>(ready));
    block_.resize(1 + static_cast<std::size_t>(in->sgetn(block_.data() + 1, ready)));
  }
  return true;
}

void SightBook::SkipLineFeed() {
  if (blockPos_ == block_.size() && !FillBlock()) return;
  if (block_[blockPos_] == '\n') ++blockPos_;
}

// One line of the input, without its line end: a line feed, a carriage return and a line
// feed, or a carriage return alone (the line end of older spreadsheets).
// Returns: false at the end of the input with nothing read.
// Notes:
//  1. The input is taken in blocks (FillBlock) and searched for line ends with memchr; a
//     read that fails (a directory opened as a file) marks the stream bad, as std::getline
//     would.
//  2. A line that lies whole in the block is a view of it, copied nowhere; one that runs
//     over the block's end is gathered in store. The view holds until the next read.
bool SightBook::ReadLine(std::string_view& line, std::string& store) {
  line = {};
  store.clear();
  bool gathered = false;  // the line's start is in store
  if (in_.rdbuf() == nullptr || !in_.good()) return false;
  try {
    for (;;) {
      if (blockPos_ == block_.size() && !FillBlock()) {
        in_.setstate(store.empty() ? std::ios::eofbit | std::ios::failbit : std::ios::eofbit);
        line = store;
        return !store.empty();
      }
      const char* begin = block_.data() + blockPos_;
      const char* end = block_.data() + block_.size();
      const char* stop = LineEnd(begin, end);
      blockPos_ = static_cast<std::size_t>(stop - block_.data());
      if (stop == end) {
        // The block ends inside the line: its part so far goes to store before the next
        // block takes the block's place.
        store.append(begin, stop);
        gathered = true;
        continue;
      }
      ++blockPos_;
      if (gathered) store.append(begin, stop);
      if (*stop == '\r' && blockPos_ == block_.size() && !gathered) {
        // The line feed that may follow is in the next block: the line is kept first.
        store.assign(begin, stop);
        gathered = true;
      }
      if (*stop == '\r') SkipLineFeed();
      line = gathered ? std::string_view(store) : std::string_view(begin, static_cast<std::size_t>(stop - begin));
      return true;
    }
  } catch (...) {
    in_.setstate(std::ios::badbit);
    return false;
  }
}

// The next record with content; blank lines and # comments are counted and skipped. A
// quoted field may hold line ends: the record then goes on over the next lines, and its row
// is the line it begins on.
// Notes:
//  1. A UTF-8 byte-order mark before the first line (spreadsheets write one in "CSV UTF-8")
//     is not part of the first column's name.
//  2. A quote opens or closes a quoted field, and "" inside one is two of them, so a record
//     is open while it holds an odd number of quotes.
bool SightBook::NextLine() {
  const auto odd = [](std::string_view text) {
    std::size_t quotes = 0;
    for (const char c : text) quotes += c == '"';
    return quotes % 2 == 1;
  };
  std::string_view more;
  while (ReadLine(record_, line_)) {
    row_ = ++lines_;
    if (row_ == 1 && record_.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
      record_.remove_prefix(kByteOrderMark.size());
    }
    const std::string_view t = Trim(record_);
    if (t.empty() || t[0] == '#') continue;
    bool open = odd(record_);
    if (open) {
      // The record goes on over the next lines: gathered in line_, as the next reads move
      // the block the first line may be a view of.
      if (record_.data() != line_.data()) line_.assign(record_);
      for (; open && ReadLine(more, more_);) {
        ++lines_;
        line_ += '\n';
        line_ += more;
        if (odd(more)) open = false;
      }
      record_ = line_;
    }
    return true;
  }
  return false;
}

// The header line and the columns it names.
bool SightBook::ReadHeader(std::string& why) {
  if (!NextLine()) {
    // A directory, for one, opens as a file and fails at the first read.
    why = in_.bad()      ? "the input cannot be read"
          : !needs_.hs   ? "no header line (the first line names the columns, e.g. body,limb,ut,lat,lon,he,ds)"
          : needs_.body  ? "no header line (the first line names the columns, e.g. body,ut,lat,lon,he,hs)"
                         : "no header line (the first line names the columns, e.g. ut,lat,lon,he,hs,zn)";
    return false;
  }
  if (!fields_.Split(record_)) {
    why = "the header has an unclosed quote";
    return false;
  }
  const std::vector<std::string> names(fields_.Fields().begin(), fields_.Fields().end());
  // A line end the reader does not know (a form feed, a Unicode line separator) leaves the
  // rows inside the header's names.
  for (const std::string& name : names) {
    for (const std::string_view end : {"\n", "\r", "\v", "\f", "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"}) {
      if (name.find(end) == std::string::npos) continue;
      why = "the header holds the text of a data row after ";
      why.append(QuotedWhy(name.substr(0, name.find(end)), " (put each row on a line of its own)"));
      return false;
    }
  }
  header_ = std::make_unique<CsvHeader>(names);
  headerSize_ = names.size();
  // A column named twice would be read from its first place only, the other dropped
  // without a word.
  std::size_t first = 0, second = 0;
  if (header_->Repeated(first, second)) {
    why = "the header names the column " +
          QuotedWhy(Trim(names[first]), " twice (columns " + std::to_string(first + 1) + " and " +
                                            std::to_string(second + 1) + ")");
    return false;
  }
  BookNeeds needs = needs_;
  needs.positionOptional = track_ != nullptr;
  columns_ = std::make_unique<SightColumns>(*header_, needs);
  const std::string missing = columns_->Missing();
  if (!missing.empty()) {
    why = "the header has no column " + missing;
    // Spreadsheets of countries with a decimal comma part their columns by semicolons.
    if (fields_.Size() == 1 && record_.find(';') != std::string_view::npos) {
      why += " (its names are parted by ';': save the sight book with commas)";
    }
    return false;
  }
  return true;
}

std::string_view SightBook::Field(int column) const {
  const std::vector<std::string_view>& f = fields_.Fields();
  if (column < 0 || static_cast<std::size_t>(column) >= f.size()) return {};
  return Trim(f[column]);
}

// The next row read as a sight; rows of blank fields are skipped like blank lines.
SightBook::Step SightBook::Next(SightInput& sight, RowFault& fault) {
  do {
    if (!NextLine()) return Step::End;
    if (!fields_.Split(record_)) {
      fault = {"", "unclosed quote"};
      return Step::Fault;
    }
  } while (AllBlank(fields_.Fields().data(), fields_.Fields().data() + fields_.Size()));
  // A field beyond the header's last column belongs to no column: a comma that parts a
  // field in two (a decimal comma, a comma in an unquoted note) shifts every field after it.
  const std::vector<std::string_view>& f = fields_.Fields();
  if (f.size() > headerSize_ && !AllBlank(f.data() + headerSize_, f.data() + f.size())) {
    fault = {"", std::to_string(f.size()) + " fields where the header names " + std::to_string(headerSize_) +
                     " columns (a field that holds a comma is written in double quotes)"};
    return Step::Fault;
  }
  if (!columns_->Read(fields_.Fields(), sight, fault)) return Step::Fault;
  // A row without its DR takes the receiver's position at its time.
  if (!sight.hasPosition && !FillDrFromGnss(*track_, sight, fault)) return Step::Fault;
  return Step::Sight;
}

}  // namespace cli
