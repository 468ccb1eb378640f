// The fuzzer's judgement of a screen: NaN, infinity or an empty cell is a fault, unless the
// letters are the user's own, echoed where a prompt reads a line.
#pragma once

#include <string>
#include <vector>

namespace fuzz {

// The lines a key stream types, as a prompt echoes them: printable keys collected, Backspace
// taking one back, any other key ending the line.
//   Given:   keys    the keys, one string each (extended keys are two bytes)
//   Returns: the typed lines that are not empty, in order
inline std::vector<std::string> TypedLines(const std::vector<std::string>& keys) {
  std::vector<std::string> lines(1);
  for (const std::string& key : keys) {
    const auto c = static_cast<unsigned char>(key[0]);
    if (key.size() == 1 && c == 8) {
      if (!lines.back().empty()) lines.back().pop_back();
    } else if (key.size() == 1 && c >= 32 && c < 127) {
      lines.back() += key;
    } else if (!lines.back().empty()) {
      lines.emplace_back();
    }
  }
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

// What is wrong with a screen, or empty.
//   Given:   screen  the 25 rows, each ended by a line feed
//            typed   the lines the run typed (TypedLines)
//   Returns: "NaN on the screen", "infinity on the screen", "an empty cell" or ""
//   Notes:   1. The number formats write NaN and infinity in lower case ("nan", "-inf");
//               the fields show typed words in upper case, but a command prompt echoes a
//               line as typed. A hit is the user's own when the word that holds it (the
//               run of non-blank characters around it) stands within a typed line.
inline std::string ScreenFault(const std::string& screen, const std::vector<std::string>& typed) {
  const auto typedHere = [&](std::size_t at) {
    std::size_t begin = at, end = at;
    while (begin > 0 && screen[begin - 1] != ' ' && screen[begin - 1] != '\n') --begin;
    while (end < screen.size() && screen[end] != ' ' && screen[end] != '\n') ++end;
    const std::string word = screen.substr(begin, end - begin);
    for (const std::string& line : typed) {
      if (line.find(word) != std::string::npos) return true;
    }
    return false;
  };
  const std::pair<const char*, const char*> kBad[] = {{"nan", "NaN on the screen"},
                                                      {"inf", "infinity on the screen"}};
  for (const auto& [letters, fault] : kBad) {
    for (std::size_t at = screen.find(letters); at != std::string::npos; at = screen.find(letters, at + 1)) {
      if (!typedHere(at)) return fault;
    }
  }
  if (screen.find('\0') != std::string::npos) return "an empty cell";
  return "";
}

}  // namespace fuzz
