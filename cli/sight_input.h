// One sight as a row of a sight book: the columns that celnav reduce and celnav fix read.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "almanac/body.h"
#include "cli/csv.h"
#include "nav/sight.h"

namespace cli {

// A sight as read from its row. Angles in degrees: latitude north positive, longitude east
// positive (the convention of the row; the computation turns it west positive).
struct SightInput {
  std::string id;
  std::string body;                 // canonical name
  const almanac::Body* entry = nullptr;  // the catalogue's entry of body, when the reader found it
  int year = 0, month = 0, day = 0;  // local date (universal date when timeKind is UT)
  double packedTime = 0;             // hours x 10000 + minutes x 100 + seconds
  nav::TimeKind timeKind = nav::TimeKind::Zone;
  bool fromStamp = false;            // the time came from the ut column
  double watchCorrectionSeconds = 0;
  double latitude = 0, longitude = 0;
  bool hasPosition = true;           // false: lat and lon left empty, for the GNSS log to give
  double eyeHeight = 0;              // metres
  bool artificialHorizon = false;
  nav::DistanceUnit distanceUnit = nav::DistanceUnit::Off;
  double distance = 0;
  double sextantAltitude = 0;        // degrees
  double indexCorrectionMinutes = 0;
  bool assumedPosition = false;
  bool hasRun = false;               // course and speed given
  double course = 0, speed = 0;      // degrees true, knots
  bool hasTimeAndPlace = true;       // false: a row of a book that may leave both out, did
};

// What the rows of a book must hold, for the commands whose sights are not all altitudes.
//   body            a body column (celnav identify finds the body)
//   altitude        the sextant group: he or ah, hs, and the optional ic, dist, dist_unit
//   timeAndPlace    the time and the DR position on every row; false: a row that gives no
//                   time of day, lat or lon is read without them (hasTimeAndPlace false),
//                   and the header need not name them
struct BookNeeds {
  bool body = true, altitude = true, timeAndPlace = true;
  bool positionOptional = false;  // a GNSS log gives the DR of rows whose lat and lon are empty
  bool hs = true;  // false: the horizon and IC are read, but no sextant altitude (celnav lunar
                   // reads its distance and altitudes itself)
};

// Why a body name as typed names no body: "unknown body 'XYZ'", or for a beginning that
// several bodies share "body 'AN' begins ANTARES and ANKAA" (past three, only how many).
std::string UnknownBodyWhy(std::string_view typed);

// What was wrong with a row: the column and the reason.
struct RowFault {
  std::string column, reason;
};

// The columns of a sight book, found once from its header.
class SightColumns {
 public:
  // Given: header; needBody, false for a book whose sights name no body (celnav identify
  //   finds it, from the DR position): the body and method columns are then not read.
  //   positionOptional, true when a GNSS log gives the DR of a row whose lat and lon are
  //   empty (or of every row, when the header has neither column).
  explicit SightColumns(const CsvHeader& header, bool needBody = true, bool positionOptional = false);
  // The same for a book that needs what `needs` says.
  SightColumns(const CsvHeader& header, const BookNeeds& needs);
  // The first column a sight needs that the header lacks, or empty when it has them all.
  std::string Missing() const;
  // Reads one row.
  // Given: fields, the row's fields; sight, overwritten whole (its texts keep their buffers).
  // Returns: false with the fault of the first column that cannot be read.
  bool Read(const std::vector<std::string_view>& fields, SightInput& sight, RowFault& fault);

 private:
  // The catalogue's entry of a body as typed (nullptr when none), remembered for the next rows.
  const almanac::Body* BodyEntry(std::string_view typed);

  bool needBody_, positionOptional_;
  bool needAltitude_ = true, needTimeAndPlace_ = true, needHs_ = true;
  int id_, body_, date_, time_, kind_, wc_, ut_, lat_, lon_, he_, ah_, dist_, distUnit_, hs_, ic_,
      method_, course_, speed_;
  // Texts of the body column already recognised, and the entries they give.
  std::vector<std::pair<std::string, const almanac::Body*>> bodies_;
};

}  // namespace cli
