// The options shared by celnav reduce, celnav fix and celnav noon.
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/gnss_dr.h"
#include "cli/result_format.h"
#include "cli/sight_book.h"

namespace cli {

// Exit statuses of the commands.
inline constexpr int kExitRowFailed = 1;  // a row could not be read or computed
inline constexpr int kExitUsage = 2;      // the command itself: an option, an unreadable file

struct CommandOptions {
  bool json = false;
  Notation notation = Notation::Decimal;
  double refractionFactor = 1.0;
  double sigmaMinutes = 0;  // fix only: the least standard error of one line; 0 = default
  std::string svgFile;      // fix only: where to write the plotting sheet; empty = none
  double drErrorMiles = 0;  // identify only: how far the DR may be off, nautical miles; 0 = default
  bool keepAll = false;     // fix only: every line in the fix, none left out
  std::string nmeaFile;     // the GNSS log that gives the DR of rows without one; empty = none
  std::string gpxFile, kmlFile;  // fix, noon and lunar: where to write the positions as GPX, KML
  std::string file = "-";
};

// The input of a command that reads a sight book: its options, the file it opened (none for
// standard input), the stream read and the book past its header line.
struct BookInput {
  CommandOptions options;
  std::unique_ptr<std::istream> file;
  std::istream* stream = nullptr;
  std::optional<SightBook> book;
  GnssTrack track;  // the receiver's fixes, with --nmea
  bool HasGnss() const { return !options.nmeaFile.empty(); }
};

// The commands that take --nmea LOG, and those that take --gpx FILE and --kml FILE.
inline constexpr const char* kNmeaCommands[] = {"reduce", "fix", "noon", "identify", "lunar", "compass"};
inline constexpr const char* kTrackFileCommands[] = {"fix", "noon", "lunar"};

// Whether a file the command is to write is one of its inputs (the sight book, standard
// input's file, the GNSS log), however the path is spelt.
// Given: path; what, the file as the message names it ("the plotting sheet").
// Returns: true after one line on err (the command then ends with kExitUsage).
bool OutputOverInput(const BookInput& input, const std::string& path, const std::string& what,
                     const std::string& command, std::ostream& err);

// Reads the options, opens the input and reads the book's header line.
// Given: args; command ("reduce", "fix", "noon" or "identify"); in, the standard input; err;
//   needBody, false for a book of sights that name no body (SightColumns).
// Returns: true, or false after a one-line message on err (the command then ends with
//   kExitUsage).
bool OpenBook(const std::vector<std::string>& args, const std::string& command, std::istream& in,
              std::ostream& err, BookInput& input, bool needBody = true);
// The same for a book whose rows need what `needs` says (BookNeeds).
bool OpenBook(const std::vector<std::string>& args, const std::string& command, std::istream& in,
              std::ostream& err, BookInput& input, const BookNeeds& needs);

// Whether reading the book failed before its end, when the rows read are not all it holds.
// Returns: true after a one-line message on err (the command then ends with kExitUsage).
bool ReadingFailed(const BookInput& input, const std::string& command, std::ostream& err);

}  // namespace cli
