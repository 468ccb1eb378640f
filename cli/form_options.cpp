#include "cli/form_options.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <unistd.h>

#include "almanac/ephemeris.h"
#include "nav/atmosphere.h"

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
// Notes:
//  1. With only one of --temperature and --pressure the other keeps its standard value.
bool TakeFormOptions(int argc, char** argv, FormOptions& o, std::vector<char*>& rest, std::ostream& err) {
  double celsius = nav::kStandardCelsius, hectopascals = nav::kStandardHectopascals;
  rest.assign(argv, argv + 1);
  for (int i = 1; i < argc; ++i) {
    const bool t = std::strcmp(argv[i], "--temperature") == 0;
    const bool p = std::strcmp(argv[i], "--pressure") == 0;
    const bool log = std::strcmp(argv[i], "--sight-log") == 0;
    const bool year = std::strcmp(argv[i], "--year") == 0;
    if (!t && !p && !log && !year) {
      rest.push_back(argv[i]);
      continue;
    }
    if (i + 1 >= argc) {
      err << "celnav: " << argv[i] << " needs a value (try --help)\n";
      return false;
    }
    const std::string value = argv[++i];
    std::string why;
    if (log) {
      o.sightLogFile = value;
    } else if (year) {
      if (!ReadYearOption(value, o.year, why)) {
        err << "celnav: --year " << why << '\n';
        return false;
      }
    } else if (!nav::ReadAtmosphereOption(value, t, t ? celsius : hectopascals, why)) {
      err << "celnav: " << argv[i - 1] << ": " << why << '\n';
      return false;
    }
  }
  o.refractionFactor = nav::RefractionFactor(celsius, hectopascals);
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
