// A sight book read row by row: its header, then one sight a line, streamed.
#pragma once

#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "cli/csv.h"
#include "cli/sight_input.h"

namespace cli {

class GnssTrack;

class SightBook {
 public:
  enum class Step { Sight, Fault, End };

  // Given: in; needBody, false for a book of sights that name no body (SightColumns).
  explicit SightBook(std::istream& in, bool needBody = true) : in_(in), needs_{.body = needBody} {}
  // Given: in; needs, what the rows must hold (BookNeeds).
  SightBook(std::istream& in, const BookNeeds& needs) : in_(in), needs_(needs) {}
  // Takes the DR of each row whose lat and lon are empty from a GNSS receiver's track at the
  // sight's time (FillDrFromGnss); before ReadHeader. The track must outlive the book.
  void TakeDrFrom(const GnssTrack* track) { track_ = track; }
  // Reads the header (the first line that is neither blank nor a # comment).
  // Returns: false with the reason when there is none, it names a column twice or it lacks
  //   a needed column.
  bool ReadHeader(std::string& why);
  // The next sight: Sight with it read, Fault with the fault of its row, or End.
  // Notes:
  //  1. A row with more fields than the header has columns is a fault unless the fields
  //     past the last column are blank (a spreadsheet's empty cells): a surplus field would
  //     otherwise be dropped and the fields before it read in the wrong columns.
  Step Next(SightInput& sight, RowFault& fault);
  // The line number the record last read began on (the header and skipped lines count).
  long Row() const { return row_; }
  // The index of a column of the header, or -1 when it has none of that name.
  int Column(std::string_view name) const { return header_ ? header_->Find(name) : -1; }
  // The text of a column of the row read last, blanks at the ends removed; empty when the
  // header or the row lacks it.
  std::string_view Field(int column) const;

 private:
  // The next record that is neither blank nor a comment (a quoted field may carry it over
  // several lines); false at the end.
  bool NextLine();
  // One line of the input without its line end (LF, CR LF or CR): a view of the block or of
  // store, valid until the next read; false at the end.
  bool ReadLine(std::string_view& line, std::string& store);
  // The bytes the stream's buffer holds, into block_ (at least one, waited for as a byte
  // read would wait); false at the end of the input.
  bool FillBlock();
  // Takes a line feed that follows a carriage return, if one does.
  void SkipLineFeed();

  std::istream& in_;
  std::string block_;          // bytes taken from the stream and not yet read
  std::size_t blockPos_ = 0;   // the next byte of block_ to read
  std::string line_, more_;     // lines gathered over a block's end, or a record over lines
  std::string_view record_;     // the record read last: a view of block_ or of line_
  CsvRow fields_;
  BookNeeds needs_;
  const GnssTrack* track_ = nullptr;  // gives the DR of rows without one, when not null
  std::unique_ptr<CsvHeader> header_;
  std::unique_ptr<SightColumns> columns_;
  std::size_t headerSize_ = 0;  // the columns the header names
  long row_ = 0;    // the line the last record began on
  long lines_ = 0;  // the lines read
};

}  // namespace cli
