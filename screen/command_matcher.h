// The one command matcher of every prompt: a prompt is a table of (word, effect), and one
// routine finds the effect of a line typed there.
//
// How a prompt uses it
// --------------------
//  1. Name the prompt's effects in an enum class of its own, one entry per distinct thing a
//     word does at that prompt (two words that do the same thing share an entry). The enum
//     lives beside the prompt's table in a header of its own, so that a new effect is one new
//     entry there and one new case in the prompt's dispatch switch.
//
//       enum class FixEffect { Flag, NewSight, Quit, ... };
//
//  2. Write the prompt's words as a constexpr table in the order in which they are tested,
//     over the shared texts of screen/texts.h (the same word is the same text at every prompt):
//
//       inline constexpr auto kFixWords = std::to_array<CommandWord<FixEffect>>({
//           {texts::kFlagOnWord, FixEffect::Flag},
//           {texts::kFlagOffWord, FixEffect::Flag},
//           {texts::kNewSightWord, FixEffect::NewSight},
//       });
//       static_assert(WordsAreUpperCase(kFixWords) && EveryWordReachable(kFixWords));
//
//     std::to_array counts the words, so adding one is a one-line change. An empty word is
//     allowed: it is the effect of Enter alone (the result prompt's new sight).
//
//  3. At the prompt, read the line and dispatch what MatchCommand finds:
//
//       s.commandText = UpperCase(con.ReadLine(width));
//       if (const auto effect = MatchCommand(s.commandText, kFixWords)) return Dispatch(p, *effect);
//       CueError(p);   // or whatever "anything else" means at this prompt
//
//     A prompt whose words are tested in stages, with something done between them (the form
//     clears its note and help lines after the option words), has one table per stage and
//     matches them in turn.
//
//  4. The option words that the prompts share (sound, the extended lines, the caption, the
//     layout, the horizon and the shore-line distance) are one table, kOptionWords of
//     screen/option_words.h, matched after the prompt's own words; the prompt dispatches an
//     option through a routine of its own around the one ApplyOption.
//
// Rules the matcher keeps
//  - A line matches a word only when equal to it in full: no prefixes, no trimming.
//  - Letters of the line are compared in upper case, so a line read in lower case matches;
//    the words themselves are upper case (WordsAreUpperCase checks this at compile time).
//  - The first match in table order wins, so the table's order is the prompt's test order.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace screens {

// One command word of a prompt and what it does there.
template <typename Effect>
struct CommandWord {
  std::string_view word;  // the shared text of the word, upper case
  Effect effect;          // the prompt's effect for it
};

// The ASCII upper case of one character; other bytes are kept.
constexpr char CommandLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether a typed line is a command word.
// Given: line, the line as read (any case); word, a command word (upper case).
// Returns: true when the two have the same length and agree letter by letter in upper case.
constexpr bool LineIsWord(std::string_view line, std::string_view word) {
  if (line.size() != word.size()) return false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (CommandLetter(line[i]) != word[i]) return false;
  }
  return true;
}

// The effect of a line typed at a prompt.
// Given: line, the line as read (upper-cased or not); table, the prompt's words in test order.
// Returns: the effect of the first word the line equals in full, or no value when it equals
//          none (the prompt decides what "anything else" means: compute, refuse, ask again).
template <typename Effect, std::size_t N>
constexpr std::optional<Effect> MatchCommand(std::string_view line,
                                             const std::array<CommandWord<Effect>, N>& table) {
  for (const CommandWord<Effect>& entry : table) {
    if (LineIsWord(line, entry.word)) return entry.effect;
  }
  return std::nullopt;
}

// Whether every word of a table is written in upper case (a lower-case letter could never
// match, since lines are compared in upper case). For static_assert beside each table.
template <typename Effect, std::size_t N>
constexpr bool WordsAreUpperCase(const std::array<CommandWord<Effect>, N>& table) {
  for (const CommandWord<Effect>& entry : table) {
    for (char c : entry.word) {
      if (CommandLetter(c) != c) return false;
    }
  }
  return true;
}

// Whether every word of a table can be reached: no word stands twice, so none is hidden
// behind an earlier equal one. For static_assert beside each table.
template <typename Effect, std::size_t N>
constexpr bool EveryWordReachable(const std::array<CommandWord<Effect>, N>& table) {
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (table[i].word == table[j].word) return false;
    }
  }
  return true;
}

// Whether two tables of one prompt, matched in turn, share no word (a word of the later one
// would be hidden behind the earlier one). For static_assert beside staged tables, and beside
// a prompt's own words, which are matched before the shared option words.
template <typename Effect, typename Later, std::size_t N, std::size_t M>
constexpr bool NoWordShared(const std::array<CommandWord<Effect>, N>& first,
                            const std::array<CommandWord<Later>, M>& later) {
  for (const CommandWord<Effect>& a : first) {
    for (const CommandWord<Later>& b : later) {
      if (a.word == b.word) return false;
    }
  }
  return true;
}

}  // namespace screens
