// The command-line option parser: how words are matched to a table of options, how values
// and operands are taken, and how the first fault is told.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/form_options.h"
#include "cli/option_parser.h"

namespace {

// What a small command took from its words: a flag, a text, a number from 0 to 10 and the
// operands (at most two, none beginning with '-').
struct Taken {
  bool flag = false;
  std::string text = "unset";
  double number = -1;
  std::vector<std::string> operands;
};

struct Outcome {
  bool ok;
  std::string err;
  Taken taken;
};

// Runs the parser on the words with the table of a small command and the given rules.
Outcome Parse(const std::vector<std::string>& words, cli::OptionRules rules) {
  using cli::Option;
  Outcome o{false, {}, {}};
  Taken& t = o.taken;
  const Option table[] = {
      {"--flag", Option::Value::kNone, [&t](const std::string&, std::string&) { return t.flag = true; }},
      {"--text", Option::Value::kText, [&t](const std::string& v, std::string&) {
         t.text = v;
         return true;
       }},
      {"--file", Option::Value::kNonEmpty, [&t](const std::string& v, std::string&) {
         t.text = v;
         return true;
       }},
      {"--number", Option::Value::kText,
       [&t](const std::string& v, std::string& why) {
         if (cli::ReadNumberWithin(v, 0, 10, t.number)) return true;
         why = "0 to 10";
         return false;
       },
       "--number takes {why}, not '{value}'"},
  };
  if (!rules.operand) {
    rules.operand = [&t](const std::string& w) {
      if ((!w.empty() && w[0] == '-') || t.operands.size() == 2) return false;
      t.operands.push_back(w);
      return true;
    };
  }
  std::ostringstream err;
  o.ok = cli::ParseOptions(words, table, rules, err);
  o.err = err.str();
  return o;
}

cli::OptionRules Rules() {
  cli::OptionRules r;
  r.who = "celnav test";
  r.after = " (try celnav --help)";
  return r;
}

}  // namespace

// Words read in order against the table: values are the next word whatever it holds, a
// repeated option's last value stands, names match whole, and the first fault is the one told.
TEST(OptionParser, MatchesWordsToTheTableInOrder) {
  const struct Case {
    std::vector<std::string> words;
    bool ok;
    const char* err;
    const char* text;
    double number;
    std::vector<std::string> operands;
  } cases[] = {
      {{}, true, "", "unset", -1, {}},
      {{"--flag", "a", "--text", "x", "b"}, true, "", "x", -1, {"a", "b"}},
      {{"--text", "-5"}, true, "", "-5", -1, {}},
      {{"--text", "--flag"}, true, "", "--flag", -1, {}},
      {{"--text", ""}, true, "", "", -1, {}},
      {{"--text", "x", "--text", "y"}, true, "", "y", -1, {}},
      {{"--number", "3", "--number", "7"}, true, "", "unset", 7, {}},
      {{"--number", "11"}, false, "celnav test: --number takes 0 to 10, not '11' (try celnav --help)\n", "unset", 11, {}},
      {{"--number", "{why}"}, false, "celnav test: --number takes 0 to 10, not '{why}' (try celnav --help)\n", "unset", -1, {}},
      {{"--number", "x", "--bogus"}, false, "celnav test: --number takes 0 to 10, not 'x' (try celnav --help)\n", "unset", -1, {}},
      {{"--bogus", "--number", "x"}, false, "celnav test: unknown or incomplete option '--bogus' (try celnav --help)\n", "unset", -1, {}},
      {{"--text"}, false, "celnav test: unknown or incomplete option '--text' (try celnav --help)\n", "unset", -1, {}},
      {{"--file", ""}, false, "celnav test: unknown or incomplete option '--file' (try celnav --help)\n", "unset", -1, {}},
      {{"--file", "f.svg"}, true, "", "f.svg", -1, {}},
      {{"--flag=1"}, false, "celnav test: unknown or incomplete option '--flag=1' (try celnav --help)\n", "unset", -1, {}},
      {{"--FLAG"}, false, "celnav test: unknown or incomplete option '--FLAG' (try celnav --help)\n", "unset", -1, {}},
      {{"-flag"}, false, "celnav test: unknown or incomplete option '-flag' (try celnav --help)\n", "unset", -1, {}},
      {{"a", "b", "c"}, false, "celnav test: unknown or incomplete option 'c' (try celnav --help)\n", "unset", -1, {"a", "b"}},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& w : c.words) line += "[" + w + "]";
    SCOPED_TRACE(line);
    const Outcome o = Parse(c.words, Rules());
    EXPECT_EQ(o.ok, c.ok);
    EXPECT_EQ(o.err, c.err);
    EXPECT_EQ(o.taken.text, c.text);
    EXPECT_EQ(o.taken.number, c.number);
    EXPECT_EQ(o.taken.operands, c.operands);
    EXPECT_EQ(o.taken.flag, !c.words.empty() && c.words[0] == "--flag");
  }
}

// The rules' own wording: a missing value said as such, the tail of an unknown word, no
// operands at all, and a form chosen by the first word only.
TEST(OptionParser, TheRulesSayHowWordsThatAreNoOptionAreTaken) {
  cli::OptionRules needs = Rules();
  needs.after.clear();
  needs.missingValue = "{name} needs a value (try --help)";
  EXPECT_EQ(Parse({"a", "--text"}, needs).err, "celnav test: --text needs a value (try --help)\n");
  EXPECT_EQ(Parse({"--file"}, needs).err, "celnav test: --file needs a value (try --help)\n");

  cli::OptionRules tail = Rules();
  tail.after.clear();
  tail.unknownAfter = " (usage: test A)";
  EXPECT_EQ(Parse({"--x"}, tail).err, "celnav test: unknown or incomplete option '--x' (usage: test A)\n");

  cli::OptionRules none = Rules();
  none.operand = [](const std::string&) { return false; };
  EXPECT_EQ(Parse({"--flag", "a"}, none).err, "celnav test: unknown or incomplete option 'a' (try celnav --help)\n");

  cli::OptionRules first = Rules();
  std::vector<std::string> rest;
  first.operand = [&rest](const std::string& w) {
    rest.push_back(w);
    return true;
  };
  first.firstWordOnly = true;
  const Outcome o = Parse({"--flag", "--flag", "--text"}, first);
  EXPECT_TRUE(o.ok) << o.err;
  EXPECT_TRUE(o.taken.flag);
  EXPECT_EQ(rest, (std::vector<std::string>{"--flag", "--text"}));
}

// The form's options are taken out of the whole line, wherever they stand, and the others
// passed on in their order; the air gives its factor (one option leaving the other standard).
TEST(OptionParser, TheFormsOptionsAreTakenOutOfTheWholeLine) {
  cli::FormOptions options;
  std::vector<std::string> rest;
  std::ostringstream err;
  ASSERT_TRUE(cli::TakeFormOptions({"--print-to", "--year", "2028", "--ascii", "--sight-log", "--help", "-"},
                                   options, rest, err))
      << err.str();
  EXPECT_EQ(options.year, 2028);
  EXPECT_EQ(options.sightLogFile, "--help");
  EXPECT_EQ(rest, (std::vector<std::string>{"--print-to", "--ascii", "-"}));
  EXPECT_EQ(options.refractionFactor, 1.0);
  // -10 C at the standard 1010 hPa: 283 / 263 = 1.0760456.
  ASSERT_TRUE(cli::TakeFormOptions({"--temperature", "-10"}, options, rest, err));
  EXPECT_NEAR(options.refractionFactor, 1.0760456, 1e-7);
  // 1030 hPa at the standard 10 C: 1030 / 1010 = 1.0198020.
  ASSERT_TRUE(cli::TakeFormOptions({"--pressure", "1030"}, options, rest, err));
  EXPECT_NEAR(options.refractionFactor, 1.0198020, 1e-7);
  EXPECT_FALSE(cli::TakeFormOptions({"--ascii", "--pressure", "29.92"}, options, rest, err));
  EXPECT_EQ(err.str(), "celnav: --pressure: 29.92 hPa is outside 850 to 1100\n");
}
