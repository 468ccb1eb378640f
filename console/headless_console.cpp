#include "console/headless_console.h"

#include <stdexcept>

namespace console {
namespace {

struct NamedKey {
  std::string_view name;
  std::string key;
};

// The key named inside braces in a script.
std::string NamedKeyCode(std::string_view name) {
  static const NamedKey kNames[] = {
      {"Enter", std::string(1, keys::kEnter)},     {"Esc", std::string(1, keys::kEscape)},
      {"Bksp", std::string(1, keys::kBackspace)},  {"Tab", std::string(1, keys::kTab)},
      {"Up", keys::Extended(keys::kScanUp)},       {"Down", keys::Extended(keys::kScanDown)},
      {"Left", keys::Extended(keys::kScanLeft)},   {"Right", keys::Extended(keys::kScanRight)},
      {"Home", keys::Extended(keys::kScanHome)},   {"End", keys::Extended(keys::kScanEnd)},
      {"PgUp", keys::Extended(keys::kScanPageUp)}, {"PgDn", keys::Extended(keys::kScanPageDown)},
      {"Ins", keys::Extended(keys::kScanInsert)},  {"Del", keys::Extended(keys::kScanDelete)},
  };
  for (const NamedKey& k : kNames) {
    if (k.name == name) return k.key;
  }
  // F1 to F10 follow one another in scan codes 59 to 68.
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F' &&
      name.substr(1).find_first_not_of("0123456789") == std::string_view::npos) {
    const int n = std::stoi(std::string(name.substr(1)));
    if (n >= 1 && n <= 10 && name[1] != '0') return keys::Extended(static_cast<unsigned char>(keys::kScanF1 + n - 1));
  }
  throw std::invalid_argument("unknown key name in script: {" + std::string(name) + "}");
}

}  // namespace

// Reads the script character by character; a brace opens a key name up to the next brace.
std::vector<std::string> ParseKeys(std::string_view script) {
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] != '{') {
      keys.emplace_back(1, script[i]);
    } else if (i + 1 < script.size() && script[i + 1] == '{') {
      keys.emplace_back("{");
      ++i;
    } else {
      const std::size_t close = script.find('}', i);
      if (close == std::string_view::npos) throw std::invalid_argument("unclosed { in key script");
      keys.push_back(NamedKeyCode(script.substr(i + 1, close - i - 1)));
      i = close;
    }
  }
  return keys;
}

HeadlessConsole::HeadlessConsole(std::vector<std::string> keys) { AddKeys(keys); }

HeadlessConsole::HeadlessConsole(std::string_view script) { AddKeys(script); }

void HeadlessConsole::AddKeys(const std::vector<std::string>& keys) {
  script_.insert(script_.end(), keys.begin(), keys.end());
}

void HeadlessConsole::AddKeys(std::string_view script) { AddKeys(ParseKeys(script)); }

void HeadlessConsole::TypeAhead(std::string_view script) {
  for (std::string& key : ParseKeys(script)) typeAhead_.push_back(std::move(key));
}

std::string HeadlessConsole::ReadKey() {
  if (std::optional<std::string> key = PollKey()) return *key;
  throw ScriptEnded{};
}

std::optional<std::string> HeadlessConsole::PollKey() {
  std::deque<std::string>& from = typeAhead_.empty() ? script_ : typeAhead_;
  if (from.empty()) return std::nullopt;
  std::string key = std::move(from.front());
  from.pop_front();
  return key;
}

void HeadlessConsole::FlushKeys() {
  typeAhead_.clear();
  ++flushes_;
}

void HeadlessConsole::Tone(int hertz, int milliseconds) {
  tones_.push_back({hertz, milliseconds});
  if (milliseconds > 0) clock_ += milliseconds / 1000.0;
}

void HeadlessConsole::Wait(double seconds) {
  if (seconds > 0) clock_ += seconds;
}

bool HeadlessConsole::PrinterLine(std::string_view line) {
  if (printerFails_) return false;
  printerLines_.emplace_back(line);
  return true;
}

}  // namespace console
