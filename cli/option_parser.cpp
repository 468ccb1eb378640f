#include "cli/option_parser.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "cli/sight_fields.h"
#include "nav/atmosphere.h"

namespace cli {

namespace {

// The option of the table named word whole, or null.
const Option* Named(std::span<const Option> options, const std::string& word) {
  for (const Option& o : options) {
    if (o.name == word) return &o;
  }
  return nullptr;
}

// A message with its placeholders filled: {name}, {value} and {why}, each read once from the
// template (a value that holds "{why}" stays as typed).
std::string Filled(std::string_view message, std::string_view name, std::string_view value, std::string_view why) {
  std::string text;
  for (std::size_t i = 0; i < message.size();) {
    const auto put = [&](std::string_view key, std::string_view with) {
      if (message.compare(i, key.size(), key) != 0) return false;
      text.append(with);
      i += key.size();
      return true;
    };
    if (put("{name}", name) || put("{value}", value) || put("{why}", why)) continue;
    text += message[i++];
  }
  return text;
}

}  // namespace

// Each word in turn: an option of the table (with the word after it when it takes a value),
// else an operand; the first fault is told and ends the reading.
bool ParseOptions(const std::vector<std::string>& words, std::span<const Option> options,
                  const OptionRules& rules, std::ostream& err) {
  const auto fail = [&](const std::string& message) {
    err << rules.who << ": " << message << rules.after << '\n';
    return false;
  };
  const auto unknown = [&](const std::string& word) {
    return fail("unknown or incomplete option '" + word + "'" + rules.unknownAfter);
  };
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    const Option* option = rules.firstWordOnly && i > 0 ? nullptr : Named(options, word);
    if (option == nullptr) {
      if (rules.operand && rules.operand(word)) continue;
      return unknown(word);
    }
    std::string why;
    if (option->value == Option::Value::kNone) {
      if (option->take && !option->take(std::string(), why)) return fail(Filled(option->wrong, word, "", why));
      continue;
    }
    // The value: the next word, which must be there (and not be empty for kNonEmpty).
    if (i + 1 >= words.size()) {
      if (!rules.missingValue.empty()) return fail(Filled(rules.missingValue, word, "", ""));
      return unknown(word);
    }
    if (option->value == Option::Value::kNonEmpty && words[i + 1].empty()) return unknown(word);
    const std::string& value = words[++i];
    if (option->take && !option->take(value, why)) return fail(Filled(option->wrong, word, value, why));
  }
  return true;
}

Air::Air() : celsius(nav::kStandardCelsius), hectopascals(nav::kStandardHectopascals) {}

double Air::Factor() const { return nav::RefractionFactor(celsius, hectopascals); }

std::vector<Option> AirOptions(Air& air) {
  return {
      {"--temperature", Option::Value::kText,
       [&air](const std::string& v, std::string& why) { return ReadAtmosphereOption(v, true, air.celsius, why); },
       "--temperature: {why}"},
      {"--pressure", Option::Value::kText,
       [&air](const std::string& v, std::string& why) { return ReadAtmosphereOption(v, false, air.hectopascals, why); },
       "--pressure: {why}"},
  };
}

// A decimal number within the option's range.
// Notes:
//  1. A number beyond the doubles (1e400) is outside the range too, not "not a number".
bool ReadAtmosphereOption(const std::string& text, bool temperature, double& value, std::string& why) {
  const double low = temperature ? kCelsiusMin : kHectopascalsMin;
  const double high = temperature ? kCelsiusMax : kHectopascalsMax;
  const char* unit = temperature ? "degrees C" : "hPa";
  const char* first = text.data();
  if (!text.empty() && text[0] == '+') ++first;
  const auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
  const bool whole = end == text.data() + text.size();
  char reason[120];
  if (ec == std::errc::result_out_of_range && whole) {
    std::snprintf(reason, sizeof reason, "%s %s is outside %g to %g", text.c_str(), unit, low, high);
    why = reason;
    return false;
  }
  if (text.empty() || ec != std::errc() || !whole || !std::isfinite(value)) {
    std::snprintf(reason, sizeof reason, "'%s' is not a number of %s", text.c_str(), unit);
    why = reason;
    return false;
  }
  if (value < low || value > high) {
    std::snprintf(reason, sizeof reason, "%s %s is outside %g to %g", text.c_str(), unit, low, high);
    why = reason;
    return false;
  }
  if (value == 0) value = 0;
  return true;
}

bool ReadNumberWithin(const std::string& text, double low, double high, double& value) {
  std::string why;
  return ReadNumber(text, value, why) && value >= low && value <= high;
}

}  // namespace cli
