// The help pages: paging by keys and topics, what the pages say, and the screen they leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "console/headless_console.h"
#include "almanac/body_names.h"
#include "fixscreen/fix_command_words.h"
#include "almanac/bodies.h"
#include "help/help_book.h"
#include "help/help_pages.h"
#include "form/form_command_words.h"
#include "form/form_screen.h"
#include "program/program.h"
#include "screen/defaults.h"
#include "dialogs/start_command_words.h"
#include "screen/frames.h"
#include "result/result_command_words.h"
#include "tests/harness.h"

using namespace screens;

using harness::KeepForm;
using harness::Line;
using harness::Session;

namespace {

// What the screen shows as a help page: its number, with "f" when it is framed and "+" when
// page 7 carries the two pieces of the form's topic.
std::string HelpPageShown(const console::Console& con) {
  std::string mark = con.RowText(25).substr(76, 4);
  if (con.RowText(25).substr(69, 4) == "last") mark = "14";
  mark.erase(std::remove(mark.begin(), mark.end(), ' '), mark.end());
  if (console::CellChar(con.At(2, 1)) == static_cast<unsigned char>(pieces::kVerticalB)) mark += "f";
  if (mark == "7" && con.RowText(21).find_first_not_of(' ') != std::string::npos) mark += "+";
  return mark;
}

// The key hint of row 25: the row without the page mark (columns 70 to 80), trimmed.
std::string HintShown(const console::Console& con) {
  std::string row = con.RowText(25).substr(0, 68);
  const std::size_t first = row.find_first_not_of(' '), last = row.find_last_not_of(' ');
  return first == std::string::npos ? "" : row.substr(first, last - first + 1);
}

// Runs the help from a topic with the first n keys of a script, and says what it shows
// then: a page as HelpPageShown gives it, or "L" when the help has closed; and its key hint.
std::string AfterKeys(HelpTopic topic, const std::vector<std::string>& keys, std::size_t n, std::string* hint = nullptr) {
  console::HeadlessConsole con(std::vector<std::string>(keys.begin(), keys.begin() + static_cast<long>(n)));
  Program p(con);
  HelpTopic helpTopic = topic;
  try {
    ShowHelp(p, helpTopic);
  } catch (const console::ScriptEnded&) {
    if (hint) *hint = HintShown(con);
    return HelpPageShown(con);
  }
  return "L";
}

// The pages shown at the opening and after each key of the script, joined by spaces.
std::string PagesShown(HelpTopic topic, std::string_view script) {
  const std::vector<std::string> keys = console::ParseKeys(script);
  std::string shown = AfterKeys(topic, keys, 0);
  for (std::size_t n = 1; n <= keys.size(); ++n) {
    shown += ' ';
    shown += AfterKeys(topic, keys, n);
    if (shown.back() == 'L') break;
  }
  return shown;
}

// The words of a prompt's tables.
template <typename Table>
void AddWords(std::vector<std::string>& words, const Table& table) {
  for (const auto& entry : table) words.emplace_back(entry.word);
}

// The words a prompt takes: its own and the shared option words (of which the start screen
// refuses the artificial-horizon-off word).
std::vector<std::string> PromptWords(unsigned prompt) {
  std::vector<std::string> words;
  if (prompt == help::kAtForm) {
    AddWords(words, kFormFirstWords);
    AddWords(words, kFormLaterWords);
  } else if (prompt == help::kAtResult) {
    AddWords(words, kResultWords);
  } else if (prompt == help::kAtFix) {
    AddWords(words, kFixWords);
  } else if (prompt == help::kAtStart) {
    AddWords(words, kStartWords);
  }
  if (prompt == help::kAtForm || prompt == help::kAtResult || prompt == help::kAtFix || prompt == help::kAtStart) {
    for (const auto& entry : kOptionWords) {
      if (prompt == help::kAtStart && entry.effect == Option::HorizonOff) continue;
      words.emplace_back(entry.word);
    }
  }
  return words;
}

bool Contains(const std::vector<std::string>& words, const std::string& word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// Whether the page's text holds the word standing alone (not inside a longer word).
bool PageNames(const help::HelpPage& page, const std::string& word) {
  auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  for (const std::string& line : page.lines) {
    for (std::size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) {
      const bool startOk = at == 0 || !isWordChar(line[at - 1]);
      const std::size_t end = at + word.size();
      const bool endOk = end >= line.size() || !isWordChar(line[end]);
      if (startOk && endOk) return true;
    }
  }
  return false;
}

}  // namespace

// Every row: the topic, the keys, and the page shown at the opening and after each key.
TEST(HelpPaging, KeysAndTopicsLeadToThePagesOfTheTable) {
  struct Case {
    HelpTopic topic;
    std::string_view keys;
    std::string_view shown;
  };
  const Case cases[] = {
      // Topic 5: page 6 framed, closed by forward; back to page 1 ends the topic.
      {kHelpWords, "{Enter}", "6f L"},
      {kHelpWords, "BBBBB{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}",
       "6f 5 4 3 2 1 2 3 4 5 6 7 8"},
      // Topic 6: page 7 with its two pieces, closed by forward; without them once left.
      {kHelpForm, "{Enter}", "7+ L"},
      {kHelpForm, "B{Enter}{Enter}", "7+ 6 7+ L"},
      {kHelpForm, "BBBBBB{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}",
       "7+ 6 5 4 3 2 1 2 3 4 5 6 7 8"},
      // Topic 7: pages 8 and 9, then closed; back from 8 shows 7 without the pieces.
      {kHelpResults, "{Enter}{Enter}", "8 9 L"},
      {kHelpResults, "B{Enter}{Enter}{Enter}", "8 7 8 9 L"},
      // Topic 13: page 12 down to page 1, or on to 14 and closed.
      {kHelpAppendix, "BBBBBBBBBBBB", "12 11 10 9 8 7 6 5 4 3 2 1 1"},
      {kHelpAppendix, "{Enter}{Enter}{Enter}", "12 13 14 L"},
      // The appendix visit from page 9 under topic 7 comes back to page 9, which still closes.
      {kHelpResults, "{Enter}G{Enter}{Enter}{Enter}{Enter}", "8 9 12 13 14 9 L"},
      // End inside a visit, and back from its page 12, return to the start page.
      {kHelpWhole, "{Enter}{Enter}G{Enter}EE", "1 2 3 12 13 3 L"},
      {kHelpWhole, "GB{Enter}", "1 12 1 2"},
      {kHelpWords, "G{Enter}{Enter}E{Enter}", "6f 12 13 14 6f L"},
      // The whole help, page by page, closed after page 14.
      {kHelpWhole, "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
                   "{Enter}{Enter}",
       "1 2 3 4 5 6 7 8 9 10 11 12 13 14 L"},
      // Keys without a role, back on page 1, the appendix key on pages 12 to 14: nothing.
      {kHelpWhole, "BAX1 {Esc}{Up}{Down}{End}{F1}{Tab}", "1 1 1 1 1 1 1 1 1 1 1 1"},
      {kHelpAppendix, "G{Enter}G{Enter}GE", "12 12 13 13 14 14 L"},
      // Lower-case letters and the extended keys of each role.
      {kHelpWhole, "qqbigge", "1 2 3 2 1 12 12 1"},
      {kHelpWhole, "{PgDn}{PgDn}{PgUp}{F8}{Home}{Home}e", "1 2 3 2 1 12 12 1"},
      {kHelpWhole, "Qe", "1 2 L"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PagesShown(c.topic, c.keys), c.shown) << "topic " << c.topic << ", keys " << c.keys;
  }
}

// Row 25 tells what each key does on the page shown, on every page the keys can reach from
// every topic (appendix visits included): Enter (also Q, Page Down), B (also I, Page Up,
// F8), G (also Home) and E each do what the hint says, and a key it leaves out does nothing.
TEST(HelpPaging, TheKeyHintOfEveryPageSaysWhatItsKeysDo) {
  const std::vector<std::string> roleKeys[] = {
      {"{Enter}", "Q", "q", "{PgDn}"}, {"B", "I", "{PgUp}", "{F8}"}, {"G", "{Home}"}, {"E", "e"}};
  const std::string names[] = {"Enter:", "B:", "G:", "E:"};
  // The page number of what HelpPageShown gives ("6f", "7+", "12").
  const auto number = [](const std::string& shown) { return shown == "L" ? -1 : std::stoi(shown); };
  int states = 0;
  for (HelpTopic topic : {kHelpWhole, kHelpWords, kHelpForm, kHelpResults, kHelpAppendix}) {
    // Every screen reached by up to 18 keys, once each: the keys that reach it.
    std::vector<std::vector<std::string>> frontier = {{}};
    std::vector<std::string> seen;
    for (int depth = 0; depth <= 18 && !frontier.empty(); ++depth) {
      std::vector<std::vector<std::string>> next;
      for (const std::vector<std::string>& keys : frontier) {
        std::string hint;
        const std::string shown = AfterKeys(topic, keys, keys.size(), &hint);
        if (shown == "L" || std::find(seen.begin(), seen.end(), shown + "|" + hint) != seen.end()) continue;
        seen.push_back(shown + "|" + hint);
        ++states;
        const int page = number(shown);
        SCOPED_TRACE("topic " + std::to_string(topic) + ", page " + shown + ", hint \"" + hint + "\"");
        for (int role = 0; role < 4; ++role) {
          // What the hint says of the key: "next", "back", "end", "12-14", "page N", or nothing.
          std::string claim;
          const std::size_t at = hint.find(names[role]);
          if (at != std::string::npos && (at == 0 || hint[at - 1] == ' ')) {
            const std::size_t from = at + names[role].size();
            std::size_t end = hint.find(' ', from);
            if (hint.compare(from, 5, "page ") == 0) end = hint.find(' ', from + 5);
            claim = hint.substr(from, end == std::string::npos ? std::string::npos : end - from);
          }
          int want = page;
          if (claim == "next") want = page + 1;
          if (claim == "back") want = page - 1;
          if (claim == "end") want = -1;
          if (claim == "12-14") want = 12;
          if (claim.rfind("page ", 0) == 0) want = std::stoi(claim.substr(5));
          EXPECT_TRUE(claim.empty() || claim == "next" || claim == "back" || claim == "end" || claim == "12-14" ||
                      claim.rfind("page ", 0) == 0)
              << names[role] << claim;
          for (const std::string& key : roleKeys[role]) {
            std::vector<std::string> more = keys;
            more.push_back(console::ParseKeys(key).at(0));
            const std::string after = AfterKeys(topic, more, more.size());
            EXPECT_EQ(number(after), want) << key << " on a page whose hint says " << names[role] << claim;
            if (claim.empty()) {
              EXPECT_EQ(after, shown) << key << ", left out of the hint, does nothing";
            }
          }
          std::vector<std::string> more = keys;
          more.push_back(console::ParseKeys(roleKeys[role][0]).at(0));
          next.push_back(more);
        }
      }
      frontier = next;
    }
  }
  EXPECT_GT(states, 40);
}

TEST(HelpPaging, PageOneEndsTheTopicAndTheHelpLeavesAClearScreen) {
  console::HeadlessConsole con("BBBBBB{Enter}E");
  Program p(con);
  HelpTopic topic = kHelpForm;
  ShowHelp(p, topic);
  EXPECT_EQ(topic, kHelpWhole);
  for (int row = 1; row <= console::kRows; ++row) EXPECT_EQ(con.RowText(row), std::string(80, ' ')) << row;
  EXPECT_FALSE(con.CursorVisible());
}

// Every page as it is drawn: title, lines on their rows, marks and hint in their places.
TEST(HelpPages, EveryPageFitsItsRowsAndColumns) {
  const help::HelpBook& book = help::Book();
  const std::size_t titleLimits[help::kPageCount] = {12, 24, 32, 14, 12, 20, 14, 22, 14, 18, 30, 30, 20, 20};
  // Each page has a title of its own.
  for (int a = 0; a < help::kPageCount; ++a) {
    for (int b = a + 1; b < help::kPageCount; ++b) {
      EXPECT_NE(book.pages[a].title, book.pages[b].title) << "pages " << a + 1 << " and " << b + 1;
    }
  }
  EXPECT_LE(book.formTopicPieces[0].size(), 66u);
  EXPECT_LE(book.formTopicPieces[1].size(), 76u);
  EXPECT_LE(69 + book.closingMark.size(), 80u);
  for (int page = 1; page <= help::kPageCount; ++page) {
    const help::HelpPage& shown = book.pages[static_cast<std::size_t>(page - 1)];
    SCOPED_TRACE("page " + std::to_string(page));
    EXPECT_LE(shown.title.size(), titleLimits[page - 1]);
    EXPECT_LE(shown.mark.size(), page <= 9 ? 2u : 3u);
    const std::size_t rows = page == 6 ? 22 : (page == 7 ? 19 : 23);
    if (page == 7) {
      EXPECT_EQ(shown.lines.size(), rows);
    } else {
      EXPECT_LE(shown.lines.size(), page == 3 ? rows - 1 : rows);
    }
    for (const std::string& line : shown.lines) {
      EXPECT_LT(line.size(), 80u) << "a line of 80 would wrap onto the next row: " << line;
      if (page == 6) {
        EXPECT_TRUE(line.empty() || line[0] == ' ') << "column 1 is the frame's: " << line;
      }
    }
  }
  // Drawn, each line stands on its row (page 3's last on row 24), and row 25 holds only the
  // mark and the hint of the keys (at most 32 characters, centred), which every page shows.
  std::string keys;
  for (int page = 1; page <= help::kPageCount; ++page) {
    SCOPED_TRACE("drawn page " + std::to_string(page));
    console::HeadlessConsole con(std::string_view{keys});
    Program p(con);
    HelpTopic topic = kHelpWhole;
    EXPECT_THROW(ShowHelp(p, topic), console::ScriptEnded);
    const help::HelpPage& shown = book.pages[static_cast<std::size_t>(page - 1)];
    for (std::size_t i = 0; i < shown.lines.size(); ++i) {
      std::string want = shown.lines[i];
      want.resize(80, ' ');
      const int row = page == 3 && i + 1 == shown.lines.size() ? 24 : static_cast<int>(i) + 2;
      EXPECT_EQ(con.RowText(row), want);
    }
    const std::string hint = HintShown(con);
    EXPECT_LE(hint.size(), 32u);
    EXPECT_NE(hint.find("Enter:"), std::string::npos);
    std::string row25(80, ' ');
    // Centred on the 80 columns: the nearest column to 40.5 less half the length.
    const auto at = static_cast<std::size_t>(std::floor(40.5 - hint.size() / 2.0 + 0.5)) - 1;
    row25.replace(at, hint.size(), hint);
    if (page == 14) {
      row25.replace(69, book.closingMark.size(), book.closingMark);
    } else {
      row25.replace(77, shown.mark.size(), shown.mark);
    }
    EXPECT_EQ(con.RowText(25), row25);
    keys += "{Enter}";
  }
}

// What the pages claim about the command words holds for the prompts as built.
TEST(HelpPages, EveryCommandWordNamedIsAWordOfItsPrompts) {
  const help::HelpBook& book = help::Book();
  ASSERT_FALSE(book.claims.empty());
  for (const help::WordClaim& claim : book.claims) {
    SCOPED_TRACE("page " + std::to_string(claim.page) + ", word " + claim.word);
    EXPECT_TRUE(PageNames(book.pages[static_cast<std::size_t>(claim.page - 1)], claim.word));
    for (unsigned prompt : {help::kAtForm, help::kAtResult, help::kAtFix, help::kAtStart}) {
      if (claim.prompts & prompt) {
        EXPECT_TRUE(Contains(PromptWords(prompt), claim.word)) << "prompt " << prompt;
      }
    }
  }
  // And the help tells of every word of every prompt but the two flag words, which have no
  // effect.
  for (unsigned prompt : {help::kAtForm, help::kAtResult, help::kAtFix, help::kAtStart}) {
    for (const std::string& word : PromptWords(prompt)) {
      if (word.empty() || word == texts::kFlagOnWord || word == texts::kFlagOffWord) continue;
      const bool told = std::any_of(book.claims.begin(), book.claims.end(), [&](const help::WordClaim& c) {
        return c.word == word && (c.prompts & prompt) != 0;
      });
      EXPECT_TRUE(told) << "prompt " << prompt << " word " << word;
    }
  }
}

// The body names and abbreviations the pages give are the ones the form takes.
TEST(HelpPages, BodyNamesGivenAreTheOnesTheFormTakes) {
  const help::HelpBook& book = help::Book();
  const struct {
    int page;
    std::string_view typed, body;
  } named[] = {
      {2, "ARC", "ARCTURUS"}, {2, "VEG", "VEGA"},          {2, "JU", almanac::kJupiter},
      {2, "VEN", almanac::kVenus}, {2, "MARS", almanac::kMars}, {2, "SAT", almanac::kSaturn},
      {2, "SUN", almanac::kSunLowerLimb}, {2, "SUN UL", almanac::kSunUpperLimb},
      {2, "MOON", almanac::kMoonLowerLimb}, {2, "MOON UL", almanac::kMoonUpperLimb},
      {13, "ARCT", "ARCTURUS"},
  };
  for (const auto& n : named) {
    EXPECT_TRUE(PageNames(book.pages[static_cast<std::size_t>(n.page - 1)], std::string(n.typed))) << n.typed;
    EXPECT_EQ(harness::RecognisedName(n.typed), n.body) << n.typed;
  }
  EXPECT_TRUE(PageNames(book.pages[12], "Polaris"));
  EXPECT_EQ(harness::RecognisedName("POLARIS"), "POLARIS");
  // Page 13: every body shown with the letters to type in capitals and the rest of its name in
  // small letters; the capitals are its shortest form, and every longer start is taken too.
  const help::HelpPage& stars = book.pages[12];
  std::vector<std::string_view> bodies(almanac::kStarNames.begin(), almanac::kStarNames.end());
  for (std::string_view planet : {almanac::kVenus, almanac::kMars, almanac::kJupiter, almanac::kSaturn}) {
    bodies.push_back(planet);
  }
  for (std::string_view body : bodies) {
    std::string capitals;
    for (const std::string& line : stars.lines) {
      for (std::size_t at = 0; at + body.size() <= line.size(); ++at) {
        std::string shown = line.substr(at, body.size());
        std::string upper = shown;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const bool alone = (at == 0 || line[at - 1] == ' ') &&
                           (at + body.size() == line.size() || line[at + body.size()] == ' ');
        if (upper != body || !alone || !std::isupper(static_cast<unsigned char>(shown[0]))) continue;
        std::size_t n = 0;
        while (n < shown.size() && !std::islower(static_cast<unsigned char>(shown[n]))) ++n;
        if (shown.substr(n) != upper.substr(n) || n == shown.size()) capitals = shown.substr(0, n);
        // Past the capitals only small letters and the name's own marks.
        for (std::size_t i = n; i < shown.size(); ++i) {
          EXPECT_FALSE(std::isupper(static_cast<unsigned char>(shown[i]))) << shown;
        }
      }
    }
    ASSERT_FALSE(capitals.empty()) << body;
    EXPECT_NE(harness::RecognisedName(capitals.substr(0, capitals.size() - 1)), body) << capitals;
    for (std::size_t n = capitals.size(); n <= body.size(); ++n) {
      EXPECT_EQ(harness::RecognisedName(body.substr(0, n)), body) << body.substr(0, n);
    }
  }
}

// The help opened over a screen gives every cell back, and the cursor where it stood.
TEST(HelpScreen, OpenHelpRestoresEveryCellAndTheCursor) {
  console::HeadlessConsole con("{PgUp}G{Enter}EE");
  Program p(con);
  SetStartupDefaults(p);
  DrawFormFrame(p);
  SetHemisphereLetters(p.s);
  ShowFormFields(p);
  con.SetColour(15, 0);
  con.PrintAt(7, 34, "Command   > H");
  con.SetColour(7, 0);
  con.Locate(7, 47, true);
  const console::Cells before = con.GetCells();
  OpenHelp(p, kHelpForm);
  EXPECT_TRUE(con.GetCells() == before);
  EXPECT_EQ(con.CursorRow(), 7);
  EXPECT_EQ(con.CursorColumn(), 47);
  EXPECT_EQ(con.KeysLeft(), 0u);
}

// The three help words at the form's prompt and at the result prompt open their topics and
// come back to the prompt with the screen as it was.
TEST(HelpScreen, HelpWordsOpenTheirTopicsAtEachPrompt) {
  const std::string form = KeepForm(), result = KeepForm() + Line("GO"), start = "....";
  const struct {
    std::string before, word, page;
    harness::Begin begin;
  } cases[] = {
      {form, "H", "7+", harness::Begin::AtFirstForm},   {form, "?", "6f", harness::Begin::AtFirstForm},
      {form, "u", "12", harness::Begin::AtFirstForm},   {result, "h", "8", harness::Begin::AtFirstForm},
      {result, "?", "6f", harness::Begin::AtFirstForm}, {result, "U", "12", harness::Begin::AtFirstForm},
      {start, "H", "1", harness::Begin::WithIntro},     {start, "?", "6f", harness::Begin::WithIntro},
      {start, "U", "12", harness::Begin::WithIntro},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("word " + c.word + " after " + c.before);
    Session open(c.before + Line(c.word), c.begin);
    ASSERT_TRUE(open.Go());
    EXPECT_EQ(HelpPageShown(*open.con), c.page);
    Session prompt(c.before, c.begin);
    ASSERT_TRUE(prompt.Go());
    Session back(c.before + Line(c.word) + "E", c.begin);
    ASSERT_TRUE(back.Go());
    EXPECT_EQ(back.Screen(), prompt.Screen());
    EXPECT_EQ(back.CursorRow(), prompt.CursorRow());
    EXPECT_EQ(back.CursorColumn(), prompt.CursorColumn());
  }
}

// Golden screens: the fourteen pages of the whole help, page 6 framed, page 7 with the pieces
// of the form's topic, and the form after the help.
TEST(HelpScreen, GoldenPages) {
  std::string keys = KeepForm() + Line("H") + "BBBBBB";
  for (int page = 1; page <= help::kPageCount; ++page) {
    Session run(keys);
    ASSERT_TRUE(run.Go());
    char name[32];
    std::snprintf(name, sizeof name, "help_page%02d", page);
    EXPECT_EQ(harness::CompareGolden(run, name), "");
    keys += "{Enter}";
  }
  Session framed(KeepForm() + Line("?"));
  ASSERT_TRUE(framed.Go());
  EXPECT_EQ(harness::CompareGolden(framed, "help_page06_framed"), "");
  Session formTopic(KeepForm() + Line("H"));
  ASSERT_TRUE(formTopic.Go());
  EXPECT_EQ(harness::CompareGolden(formTopic, "help_page07_form_topic"), "");
  Session after(KeepForm() + Line("H") + "{Enter}");
  ASSERT_TRUE(after.Go());
  EXPECT_EQ(harness::CompareGolden(after, "form_after_help"), "");
}
