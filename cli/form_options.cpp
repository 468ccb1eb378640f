#include "cli/form_options.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <ostream>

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

// Opens the sight log for appending; a new or empty file gets the header first.
bool FormExtras::Open(const FormOptions& options, std::ostream& err) {
  options_ = options;
  if (options.sightLogFile.empty()) return true;
  std::error_code ec;
  const auto size = std::filesystem::file_size(options.sightLogFile, ec);
  const bool fresh = ec || size == 0;
  file_.open(options.sightLogFile, std::ios::app);
  if (!file_) {
    err << "celnav: cannot open the sight log '" << options.sightLogFile << "' for writing\n";
    return false;
  }
  log_ = std::make_unique<SightLog>(file_, fresh);
  return true;
}

// Gives the program the air's refraction factor and the log's writer.
void FormExtras::Attach(screens::Program& p) {
  p.s.form.refractionFactor = options_.refractionFactor;
  p.chosenYear = options_.year;
  if (log_) {
    SightLog* log = log_.get();
    p.sightLog = [log](const screens::State& s) { return log->Write(s); };
  }
}

// One line on err when rows of the log were lost.
bool FormExtras::ReportLoss(std::ostream& err) const {
  if (!log_ || !log_->Failed()) return false;
  err << "celnav: rows of the sight log '" << options_.sightLogFile << "' could not be written\n";
  return true;
}

// The run's status, a failure when the log lost a sight.
int FormExtras::Finish(int status, std::ostream& err) const {
  return ReportLoss(err) && status == 0 ? 1 : status;
}

}  // namespace cli
