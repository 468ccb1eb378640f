// The shared command matcher and the word order of every prompt built on it.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "screen/command_matcher.h"
#include "form/form_command_words.h"
#include "result/result_command_words.h"

using namespace screens;

namespace {

enum class Toy { A, B, C };
constexpr auto kToyWords = std::to_array<CommandWord<Toy>>({
    {"AB", Toy::A},
    {"ABC", Toy::B},
    {"", Toy::C},
});

TEST(CommandMatcher, MatchesWholeWordsInUpperCaseOnly) {
  struct Case {
    std::string_view line;
    bool matches;
    Toy effect;
  };
  const Case cases[] = {
      {"AB", true, Toy::A},  {"ab", true, Toy::A},   {"aBc", true, Toy::B}, {"", true, Toy::C},
      {"A", false, Toy::A},  {"ABCD", false, Toy::A}, {" AB", false, Toy::A}, {"AB ", false, Toy::A},
  };
  for (const Case& c : cases) {
    const auto got = MatchCommand(c.line, kToyWords);
    ASSERT_EQ(got.has_value(), c.matches) << "line '" << c.line << "'";
    if (c.matches) {
      EXPECT_EQ(*got, c.effect) << "line '" << c.line << "'";
    }
  }
}

TEST(CommandMatcher, FirstMatchWinsAndTheChecksSeeHiddenWords) {
  constexpr auto twice = std::to_array<CommandWord<Toy>>({{"X", Toy::A}, {"X", Toy::B}});
  static_assert(MatchCommand("x", twice) == Toy::A);
  static_assert(!EveryWordReachable(twice));
  static_assert(!WordsAreUpperCase(std::to_array<CommandWord<Toy>>({{"Xy", Toy::A}})));
  static_assert(NoWordShared(kToyWords, twice));
  static_assert(!NoWordShared(twice, twice));
}

// A prompt's words as the matcher sees them: each word in table order with its effect.
template <typename Effect, std::size_t N>
std::vector<std::pair<std::string, Effect>> Walk(const std::array<CommandWord<Effect>, N>& table) {
  std::vector<std::pair<std::string, Effect>> words;
  for (const auto& entry : table) words.emplace_back(std::string(entry.word), entry.effect);
  return words;
}

// Every word of a table, typed in lower case, reaches its own effect.
template <typename Effect, std::size_t N>
void ExpectEachWordReached(const std::array<CommandWord<Effect>, N>& table) {
  for (const auto& entry : table) {
    std::string lower(entry.word);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(MatchCommand(lower, table), entry.effect) << "word '" << entry.word << "'";
  }
}

// The option words that every prompt shares, in the order they are tested after a prompt's
// own words.
TEST(PromptWords, OptionOrder) {
  namespace t = texts;
  using O = Option;
  const std::vector<std::pair<std::string, O>> options = {
      {std::string(t::kFlagOnWord), O::Flag},           {std::string(t::kFlagOffWord), O::Flag},
      {std::string(t::kHorizonOnWord), O::HorizonOn},   {std::string(t::kHorizonOffWord), O::HorizonOff},
      {std::string(t::kMilesWord), O::MilesFirst},      {std::string(t::kMilesWord2), O::Miles},
      {std::string(t::kMilesWord3), O::Miles},          {std::string(t::kKilometresWord), O::Kilometres},
      {std::string(t::kKilometresWord2), O::Kilometres}, {std::string(t::kCablesWord), O::Cables},
      {std::string(t::kCablesWord2), O::Cables},        {std::string(t::kCablesWord3), O::Cables},
      {std::string(t::kDistanceOffWord), O::DistanceOff}, {std::string(t::kSoundOffWord), O::SoundOff},
      {std::string(t::kSoundOnWord), O::SoundOn},       {std::string(t::kExtendedOnWord), O::ExtendedOn},
      {std::string(t::kExtendedOffWord), O::ExtendedOff}, {std::string(t::kCaptionOnWord), O::CaptionOn},
      {std::string(t::kCaptionOffWord), O::CaptionOff}, {std::string(t::kPlainOnWord), O::PlainOn},
      {std::string(t::kPlainOffWord), O::PlainOff},
  };
  EXPECT_EQ(Walk(kOptionWords), options);
  ExpectEachWordReached(kOptionWords);
}

TEST(PromptWords, FormOrder) {
  namespace t = texts;
  using E = FormEffect;
  const std::vector<std::pair<std::string, E>> first = {
      {std::string(t::kAlmanacYearWord), E::AlmanacYear}, {std::string(t::kNoticeWord), E::Notice},
  };
  const std::vector<std::pair<std::string, E>> later = {
      {std::string(t::kNorthLetter), E::NewSight},      {std::string(t::kStoreSightWord), E::StoreSight},
      {std::string(t::kFixWord), E::Fix},               {std::string(t::kSextantWord), E::Sextant},
      {std::string(t::kQuitDialogWord), E::QuitDialog}, {std::string(t::kRestartWord), E::Restart},
      {std::string(t::kQuitWord), E::Quit},             {std::string(t::kOverlayFixWord), E::OverlayFix},
      {std::string(t::kOverlayRecordsWord), E::OverlayRecords}, {std::string(t::kHelpWord), E::Help},
      {std::string(t::kWordsHelpWord), E::HelpWords},           {std::string(t::kUniversalTimeText), E::HelpTime},
  };
  EXPECT_EQ(Walk(kFormFirstWords), first);
  EXPECT_EQ(Walk(kFormLaterWords), later);
  ExpectEachWordReached(kFormFirstWords);
  ExpectEachWordReached(kFormLaterWords);
}

TEST(PromptWords, ResultOrder) {
  namespace t = texts;
  using E = ResultEffect;
  const std::vector<std::pair<std::string, E>> words = {
      {std::string(t::kHideHelpWord), E::HideHelp},     {std::string(t::kEditWord), E::Edit},
      {std::string(t::kQuitWord), E::Quit},             {std::string(t::kRestartWord), E::Restart},
      {"", E::NewSight},                                {std::string(t::kStoreSightWord), E::StoreSight},
      {std::string(t::kFixWord), E::Fix},               {std::string(t::kLogOnWord), E::LogOn},
      {std::string(t::kLogOffWord), E::LogOff},         {std::string(t::kNorthLetter), E::NewSight},
      {std::string(t::kMethodLabel), E::Redraw},        {std::string(t::kPageOneWord), E::PageOne},
      {std::string(t::kPageTwoWord), E::PageTwo},       {std::string(t::kConciseTableText), E::ConcisePage},
      {std::string(t::kOverlayFixWord), E::OverlayFix}, {std::string(t::kOverlayRecordsWord), E::OverlayRecords},
      {std::string(t::kAlmanacYearWord), E::AlmanacYear}, {std::string(t::kNoticeWord), E::Notice},
      {std::string(t::kQuitDialogWord), E::QuitDialog}, {std::string(t::kHelpWord), E::Help},
      {std::string(t::kWordsHelpWord), E::HelpWords},   {std::string(t::kUniversalTimeText), E::HelpTime},
  };
  EXPECT_EQ(Walk(kResultWords), words);
  ExpectEachWordReached(kResultWords);
}

}  // namespace
