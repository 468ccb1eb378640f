// The command-line options of the interactive form that this folder serves: the air for
// the refraction (--temperature, --pressure), the sight log (--sight-log FILE) and the
// year in force (--year YYYY).
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "cli/sight_log.h"

namespace cli {

struct FormOptions {
  double refractionFactor = 1.0;
  std::string sightLogFile;  // empty: no log
  int year = 0;              // the year in force; 0: the computer's clock decides
};

// Reads the year of --year: four digits naming a year that the almanac carries.
// Returns: false with the reason in why ("takes a year from 2001 to 2050, not '2051'").
bool ReadYearOption(const std::string& text, int& year, std::string& why);

// Takes the form's options out of the command line.
// Given: words, the words after the program's name. Changes: options; rest, the other words
//   in their order, for the options of the terminal.
// Returns: false after a one-line message on err when a value is missing or out of range.
// Notes:
//  1. With only one of --temperature and --pressure the other keeps its standard value.
//  2. They are taken out of the whole line before any other option is read, so that a year
//     or an air that is refused is told before --help or an unknown option answers.
bool TakeFormOptions(const std::vector<std::string>& words, FormOptions& options, std::vector<std::string>& rest,
                     std::ostream& err);

// The form's options in force for one run: the log opened before the terminal starts (the
// program is given them by app/form_extras.h).
class FormExtras {
 public:
  FormExtras() = default;
  FormExtras(const FormExtras&) = delete;
  FormExtras& operator=(const FormExtras&) = delete;
  ~FormExtras();
  // Opens the sight log for appending (its header is written when the file is new or
  // empty; see SightLog for a log that ends inside a row and for the ids).
  // Returns: false after a message on err when the file cannot be opened.
  bool Open(const FormOptions& options, std::ostream& err);
  // The options read, and the log opened (nullptr when none was asked for).
  const FormOptions& Options() const { return options_; }
  SightLog* Log() { return log_.get(); }
  // Says on err, after the run, that rows of the log were lost (returns true if so): rows
  // still held back after a last try count as lost.
  bool ReportLoss(std::ostream& err);
  // The exit status of the run that ended with `status`: 1 in place of 0 when rows of the
  // log were lost (said on err as ReportLoss says it).
  int Finish(int status, std::ostream& err);

 private:
  FormOptions options_;
  int fd_ = -1;  // the sight log, opened for appending
  std::unique_ptr<SightLog> log_;
};

}  // namespace cli
