// Helpers of the tests of the commands: a command run on an in-memory book (or on its
// arguments alone), and its CSV output read back as records of named values.
#pragma once

#include <cmath>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/csv.h"
#include "cli/fix_command.h"

namespace command_test {

// What a command gave: its exit status, standard output and standard error.
struct Outcome {
  int status;
  std::string out, err;
};

// A command of the sight books: celnav reduce, fix, noon or identify.
using BookCommand = int (*)(const std::vector<std::string>&, std::istream&, std::ostream&, std::ostream&);

// Runs the command with the arguments on the book as its standard input.
inline Outcome RunOnBook(BookCommand command, const std::string& book, const std::vector<std::string>& args) {
  std::istringstream in(book);
  std::ostringstream out, err;
  const int status = command(args, in, out, err);
  return {status, out.str(), err.str()};
}

// celnav plan, which reads no book: the arguments alone.
using PlanCommand = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

// Runs the command with the arguments.
inline Outcome RunWithArgs(PlanCommand command, const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = command(args, out, err);
  return {status, out.str(), err.str()};
}

// A CSV record by the names of its header.
using Row = std::map<std::string, std::string>;

// The records of a CSV output, each by the names of the header line.
inline std::vector<Row> Records(const std::string& csv) {
  std::istringstream in(csv);
  std::string line;
  std::vector<std::string> names, fields;
  std::getline(in, line);
  cli::SplitCsvLine(line, names);
  std::vector<Row> rows;
  while (std::getline(in, line)) {
    cli::SplitCsvLine(line, fields);
    Row row;
    for (std::size_t i = 0; i < names.size() && i < fields.size(); ++i) row[names[i]] = fields[i];
    rows.push_back(row);
  }
  return rows;
}

// A field of a record as a number.
inline double Num(const Row& row, const char* name) { return std::stod(row.at(name)); }

// celnav fix on an in-memory book.
inline Outcome Fix(const std::string& book, std::vector<std::string> args = {}) {
  return RunOnBook(cli::RunFixCommand, book, args);
}

// The great-circle distance between two positions (degrees, east positive), nautical miles.
inline double Miles(double latA, double lonA, double latB, double lonB) {
  constexpr double r = 3.14159265358979323846 / 180.0;
  const double c = std::sin(latA * r) * std::sin(latB * r) +
                   std::cos(latA * r) * std::cos(latB * r) * std::cos((lonB - lonA) * r);
  return std::acos(std::fmin(1.0, c)) / r * 60.0;
}

}  // namespace command_test
