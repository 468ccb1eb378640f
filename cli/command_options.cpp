#include "cli/command_options.h"

#include <unistd.h>

#include <fstream>
#include <istream>
#include <memory>
#include <ostream>

#include "cli/file_output.h"
#include "cli/option_parser.h"
#include "cli/sight_fields.h"
#include "console/format.h"
#include "nav/identify.h"

namespace cli {

namespace {

// The options of a command that reads a sight book, read from the words after its name.
// Given: args; command ("reduce", "fix", "noon" or "identify", for the messages and for the
//   options each takes).
// Returns: true, or false after a one-line message on err.
// Notes:
//  1. Every command takes --json and the air; reduce --format; fix --sigma, --keep-all and
//     --svg; identify --dr-error. The one operand is the book: a name that does not begin
//     with '-', "-" for standard input, or an empty word.
bool ParseCommandOptions(const std::vector<std::string>& args, const std::string& command,
                         CommandOptions& o, std::ostream& err) {
  Air air;
  std::vector<Option> options = AirOptions(air);
  options.push_back({"--json", Option::Value::kNone, [&o](const std::string&, std::string&) { return o.json = true; }});
  if (command == "reduce") {
    options.push_back({"--format", Option::Value::kText,
                       [&o](const std::string& v, std::string&) {
                         if (v != "nav" && v != "decimal") return false;
                         o.notation = v == "nav" ? Notation::Nav : Notation::Decimal;
                         return true;
                       },
                       "--format takes nav or decimal, not '{value}'"});
  }
  if (command == "fix") {
    options.push_back({"--sigma", Option::Value::kText,
                       [&o](const std::string& v, std::string& why) {
                         double minutes = 0;
                         if (!ReadNumber(v, minutes, why) || minutes <= 0 || minutes > 60) return false;
                         o.sigmaMinutes = minutes;
                         return true;
                       },
                       "--sigma takes minutes of arc above 0 and up to 60, not '{value}'"});
    options.push_back({"--keep-all", Option::Value::kNone,
                       [&o](const std::string&, std::string&) { return o.keepAll = true; }});
    options.push_back({"--svg", Option::Value::kNonEmpty, [&o](const std::string& v, std::string&) {
                         o.svgFile = v;
                         return true;
                       }});
  }
  if (command == "identify") {
    options.push_back(
        {"--dr-error", Option::Value::kText,
         [&o](const std::string& v, std::string&) {
           return ReadNumberWithin(v, nav::kIdentifyDrErrorLeast, nav::kIdentifyDrErrorMost, o.drErrorMiles);
         },
         console::Format("--dr-error takes nautical miles from %g to %g, not '", nav::kIdentifyDrErrorLeast,
                         nav::kIdentifyDrErrorMost) +
             "{value}'"});
  }
  const auto among = [&command](const auto& commands) {
    for (const char* c : commands) {
      if (command == c) return true;
    }
    return false;
  };
  if (among(kNmeaCommands)) {
    options.push_back({"--nmea", Option::Value::kNonEmpty, [&o](const std::string& v, std::string&) {
                         o.nmeaFile = v;
                         return true;
                       }});
  }
  if (among(kTrackFileCommands)) {
    options.push_back({"--gpx", Option::Value::kNonEmpty, [&o](const std::string& v, std::string&) {
                         o.gpxFile = v;
                         return true;
                       }});
    options.push_back({"--kml", Option::Value::kNonEmpty, [&o](const std::string& v, std::string&) {
                         o.kmlFile = v;
                         return true;
                       }});
  }
  bool fileSeen = false;
  OptionRules rules;
  rules.who = "celnav " + command;
  rules.after = " (try celnav --help)";
  rules.operand = [&](const std::string& a) {
    if ((a != "-" && !a.empty() && a[0] == '-') || fileSeen) return false;
    o.file = a;
    return fileSeen = true;
  };
  if (!ParseOptions(args, options, rules, err)) return false;
  o.refractionFactor = air.Factor();
  return true;
}

// The input stream: standard input for "-", else the file, held open by holder.
// Returns: null after a message on err when the file cannot be read.
// The buffer of a file read, made before the stream so that it outlives it.
struct ReadBuffer {
  static constexpr std::size_t kBytes = 1 << 14;
  std::unique_ptr<char[]> bytes = std::make_unique<char[]>(kBytes);
};

// A file read through a buffer of 16 KiB: half the reads of the stream's own 8 KiB, and the
// sight-book reader's blocks as large, the memory of a command still a few hundred KiB.
class BufferedFile : private ReadBuffer, public std::ifstream {
 public:
  explicit BufferedFile(const std::string& file) {
    // The buffer is given before the file is opened, as the stream takes it only then.
    rdbuf()->pubsetbuf(bytes.get(), static_cast<std::streamsize>(kBytes));
    open(file);
  }
};

std::istream* OpenInput(const std::string& file, std::istream& standardInput, std::ostream& err,
                        const std::string& command, std::unique_ptr<std::istream>& holder) {
  if (file == "-") return &standardInput;
  auto in = std::make_unique<BufferedFile>(file);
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
  return OpenBook(args, command, in, err, input, BookNeeds{.body = needBody});
}

bool OpenBook(const std::vector<std::string>& args, const std::string& command, std::istream& in,
              std::ostream& err, BookInput& input, const BookNeeds& needs) {
  if (!ParseCommandOptions(args, command, input.options, err)) return false;
  // The receiver's log, read whole before the book.
  if (input.HasGnss() && !LoadGnssLog(input.options.nmeaFile, command, err, input.track)) return false;
  input.stream = OpenInput(input.options.file, in, err, command, input.file);
  if (input.stream == nullptr) return false;
  input.book.emplace(*input.stream, needs);
  if (input.HasGnss()) input.book->TakeDrFrom(&input.track);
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

namespace cli {

bool OutputOverInput(const BookInput& input, const std::string& path, const std::string& what,
                     const std::string& command, std::ostream& err) {
  const CommandOptions& o = input.options;
  const char* over = nullptr;
  if (o.file == "-" ? SameFile(STDIN_FILENO, path) : SameFile(path, o.file)) over = "the sight book";
  if (over == nullptr && input.HasGnss() && SameFile(path, o.nmeaFile)) over = "the GNSS log";
  if (over == nullptr) return false;
  err << "celnav " << command << ": " << what << " '" << ShownText(path) << "' would be written over " << over
      << "; give it another path\n";
  return true;
}

}  // namespace cli
