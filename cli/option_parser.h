// The options of the command line: a table of options for each command and one routine that
// matches the words to it, for the program's own options and for every command (reduce, fix,
// noon, identify, plan, almanac). Also the readers of values that several tables share: the
// air of the refraction (--temperature, --pressure) and a number within bounds.
#pragma once

#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cli {

// One option of a command: its name, whether it takes a value, how the value is read and
// checked, and the message when it is refused.
struct Option {
  enum class Value {
    kNone,      // a flag: --json
    kText,      // the next word, whatever it is: --print-to FILE
    kNonEmpty,  // the next word, not empty: --svg FILE (an empty one leaves the option incomplete)
  };
  // Reads and checks the value (empty for a flag) and keeps it where the command wants it.
  // Returns: false, with the reason in why when the reader gives one, to refuse the value.
  using Take = std::function<bool(const std::string& value, std::string& why)>;

  Option(std::string_view name, Value value, Take take, std::string wrong = {})
      : name(name), value(value), take(std::move(take)), wrong(std::move(wrong)) {}

  std::string_view name;
  Value value;
  Take take;
  // The message of a refused value, after "celnav CMD: ": {value} stands for the value as
  // typed, {why} for the reader's reason.
  std::string wrong;
};

// How a command takes the words that are not options, and how it words its messages.
struct OptionRules {
  std::string who;           // the messages begin "who: ", "celnav reduce: "
  std::string after;         // ends every message: " (try celnav --help)", or nothing
  std::string unknownAfter;  // ends the message of a word that is no option it knows
  // The message of an option that takes a value and ends the line, {name} standing for the
  // option: "{name} needs a value (try --help)". Empty: it is an incomplete option, told as
  // a word that is no option.
  std::string missingValue;
  // Takes a word that is no option (a file, a position, a word passed on).
  // Returns: false to refuse it as an unknown option. Null: every such word is refused.
  std::function<bool(const std::string& word)> operand;
  // The command's form is chosen by its first word only (celnav almanac --csv ...): an option
  // is looked for there, every later word is an operand.
  bool firstWordOnly = false;
};

// Reads the words of a command line, in order, against the command's options.
// Given: words, the words after the command's name; options, its table; rules.
// Returns: true, or false after one line on err: "who: message after\n", the message being
//   the option's `wrong`, the rules' missingValue, or "unknown or incomplete option 'WORD'"
//   and unknownAfter.
// Notes:
//  1. The words are read once from the first: an option's value is the word after it, even
//     one that begins with '-'; a repeated option is read again (the last value stands); the
//     first refused word ends the reading, so that what is told is the first fault.
//  2. A word is an option only when it is one of the names whole: "--json=1", "-json" and
//     "--JSON" are not.
bool ParseOptions(const std::vector<std::string>& words, std::span<const Option> options,
                  const OptionRules& rules, std::ostream& err);

// The air of the refraction as the options give it: degrees C and hPa, the standard air
// until an option says otherwise.
struct Air {
  double celsius;
  double hectopascals;
  Air();
  // The factor that scales the standard refraction (nav::RefractionFactor).
  double Factor() const;
};

// The options --temperature C and --pressure P, read into air.
// Notes:
//  1. With only one of them the other keeps its standard value.
std::vector<Option> AirOptions(Air& air);

// The air the options admit: a range wide enough for any sea, narrow enough to catch a
// pressure typed in inches or millimetres of mercury.
inline constexpr double kCelsiusMin = -50.0, kCelsiusMax = 50.0;
inline constexpr double kHectopascalsMin = 850.0, kHectopascalsMax = 1100.0;

// Reads the value of a --temperature or --pressure option, within the admitted range.
// Returns: false with the reason in `why` when the text is no number or out of range.
bool ReadAtmosphereOption(const std::string& text, bool temperature, double& value, std::string& why);

// Reads a number (ReadNumber) from low to high, both admitted, into value.
// Returns: false when it is no number or outside the bounds (value may then hold the number).
bool ReadNumberWithin(const std::string& text, double low, double high, double& value);

}  // namespace cli
