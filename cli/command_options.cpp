#include "cli/command_options.h"

#include <fstream>
#include <istream>
#include <memory>
#include <ostream>

#include "cli/sight_fields.h"
#include "console/format.h"
#include "nav/atmosphere.h"
#include "nav/identify.h"

namespace cli {

namespace {

// The options of reduce and fix, read from the words after the command's name.
// Given: args; command ("reduce", "fix" or "noon", for the messages and for the options each
//   takes).
// Returns: true, or false after a one-line message on err.
// Notes:
//  1. With only one of --temperature and --pressure the other keeps its standard value.
bool ParseCommandOptions(const std::vector<std::string>& args, const std::string& command,
                         CommandOptions& o, std::ostream& err) {
  double celsius = nav::kStandardCelsius, hectopascals = nav::kStandardHectopascals;
  bool fileSeen = false;
  const auto fail = [&](const std::string& message) {
    err << "celnav " << command << ": " << message << " (try celnav --help)\n";
    return false;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    std::string why;
    if (a == "--json") {
      o.json = true;
    } else if (a == "--format" && hasValue && command == "reduce") {
      const std::string f = args[++i];
      if (f == "nav") {
        o.notation = Notation::Nav;
      } else if (f == "decimal") {
        o.notation = Notation::Decimal;
      } else {
        return fail("--format takes nav or decimal, not '" + f + "'");
      }
    } else if ((a == "--temperature" || a == "--pressure") && hasValue) {
      const bool t = a == "--temperature";
      if (!nav::ReadAtmosphereOption(args[++i], t, t ? celsius : hectopascals, why)) {
        return fail(a + ": " + why);
      }
    } else if (a == "--sigma" && hasValue && command == "fix") {
      double v = 0;
      if (!ReadNumber(args[++i], v, why) || v <= 0 || v > 60) {
        return fail("--sigma takes minutes of arc above 0 and up to 60, not '" + args[i] + "'");
      }
      o.sigmaMinutes = v;
    } else if (a == "--dr-error" && hasValue && command == "identify") {
      double v = 0;
      if (!ReadNumber(args[++i], v, why) || v < nav::kIdentifyDrErrorLeast || v > nav::kIdentifyDrErrorMost) {
        return fail(console::Format("--dr-error takes nautical miles from %g to %g, not '", nav::kIdentifyDrErrorLeast,
                                    nav::kIdentifyDrErrorMost) +
                    args[i] + "'");
      }
      o.drErrorMiles = v;
    } else if (a == "--keep-all" && command == "fix") {
      o.keepAll = true;
    } else if (a == "--svg" && hasValue && command == "fix" && !args[i + 1].empty()) {
      o.svgFile = args[++i];
    } else if ((a == "-" || a.empty() || a[0] != '-') && !fileSeen) {
      o.file = a;
      fileSeen = true;
    } else {
      return fail("unknown or incomplete option '" + a + "'");
    }
  }
  o.refractionFactor = nav::RefractionFactor(celsius, hectopascals);
  return true;
}

// The input stream: standard input for "-", else the file, held open by holder.
// Returns: null after a message on err when the file cannot be read.
std::istream* OpenInput(const std::string& file, std::istream& standardInput, std::ostream& err,
                        const std::string& command, std::unique_ptr<std::istream>& holder) {
  if (file == "-") return &standardInput;
  auto in = std::make_unique<std::ifstream>(file);
  if (!*in) {
    err << "celnav " << command << ": cannot read '" << file << "'\n";
    return nullptr;
  }
  holder = std::move(in);
  return holder.get();
}

}  // namespace

// Options, input and header, in that order: the first that fails is the one told.
bool OpenBook(const std::vector<std::string>& args, const std::string& command, std::istream& in,
              std::ostream& err, BookInput& input, bool needBody) {
  if (!ParseCommandOptions(args, command, input.options, err)) return false;
  input.stream = OpenInput(input.options.file, in, err, command, input.file);
  if (input.stream == nullptr) return false;
  input.book.emplace(*input.stream, needBody);
  std::string why;
  if (!input.book->ReadHeader(why)) {
    err << "celnav " << command << ": " << why << '\n';
    return false;
  }
  return true;
}

// A stream that went bad (a read fault), not one that reached its end.
bool ReadingFailed(const BookInput& input, const std::string& command, std::ostream& err) {
  if (!input.stream->bad()) return false;
  err << "celnav " << command << ": reading the input failed after row " << input.book->Row() << '\n';
  return true;
}

}  // namespace cli
