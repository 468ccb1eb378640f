#include "cli/form_options.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <unistd.h>

#include "almanac/ephemeris.h"
#include "cli/option_parser.h"

namespace cli {

bool ReadYearOption(const std::string& text, int& year, std::string& why) {
  const bool digits = text.size() == 4 && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
  const int value = digits ? std::stoi(text) : 0;
  if (!almanac::Carries(value)) {
    why = "takes a year from " + std::to_string(almanac::kFirstYear) + " to " +
          std::to_string(almanac::kLastYear) + ", not '" + text + "'";
    return false;
  }
  year = value;
  return true;
}

// The form's options; everything else is passed on.
bool TakeFormOptions(const std::vector<std::string>& words, FormOptions& o, std::vector<std::string>& rest,
                     std::ostream& err) {
  Air air;
  std::vector<Option> options = AirOptions(air);
  options.push_back({"--sight-log", Option::Value::kText, [&o](const std::string& v, std::string&) {
                       o.sightLogFile = v;
                       return true;
                     }});
  options.push_back({"--year", Option::Value::kText,
                     [&o](const std::string& v, std::string& why) { return ReadYearOption(v, o.year, why); },
                     "--year {why}"});
  rest.clear();
  OptionRules rules;
  rules.who = "celnav";
  rules.missingValue = "{name} needs a value (try --help)";
  rules.operand = [&rest](const std::string& word) {
    rest.push_back(word);
    return true;
  };
  if (!ParseOptions(words, options, rules, err)) return false;
  o.refractionFactor = air.Factor();
  return true;
}

FormExtras::~FormExtras() {
  if (fd_ >= 0) close(fd_);
}

// Opens the sight log for appending, after reading what it holds (SightLog).
bool FormExtras::Open(const FormOptions& options, std::ostream& err) {
  options_ = options;
  if (options.sightLogFile.empty()) return true;
  // Only a regular file holds rows to read back (/dev/full, for one, reads as endless
  // zeros).
  SightLogStart start;
  std::error_code ec;
  if (std::filesystem::is_regular_file(options.sightLogFile, ec)) {
    std::ifstream held(options.sightLogFile, std::ios::binary);
    if (held) start = ReadSightLogStart(held);
  }
  fd_ = open(options.sightLogFile.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd_ < 0) {
    err << "celnav: cannot open the sight log '" << options.sightLogFile << "' for writing\n";
    return false;
  }
  const int fd = fd_;
  const auto write = [fd](const char* bytes, std::size_t size) -> long {
    for (;;) {
      const ssize_t n = ::write(fd, bytes, size);
      if (n >= 0 || errno != EINTR) return static_cast<long>(n);
    }
  };
  log_ = std::make_unique<SightLog>(write, start);
  return true;
}

// One line on err when rows of the log were lost, after a last try at the rows held back.
bool FormExtras::ReportLoss(std::ostream& err) {
  if (!log_) return false;
  log_->Flush();
  if (!log_->Failed()) return false;
  const long lost = log_->LostRows();
  err << "celnav: " << lost << (lost == 1 ? " row" : " rows") << " of the sight log '" << options_.sightLogFile
      << "' could not be written\n";
  return true;
}

// The run's status, a failure when the log lost a sight.
int FormExtras::Finish(int status, std::ostream& err) {
  return ReportLoss(err) && status == 0 ? 1 : status;
}

}  // namespace cli
