#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <span>

#include "almanac/body_names.h"
#include "almanac/body.h"
#include "almanac/ephemeris.h"
#include "program/program.h"
#include "screen/defaults.h"
#include "screen/text_layout.h"
#include "screen/texts.h"
#include "tests/harness.h"

using namespace screens;

namespace {

// An entry and the body it named.
struct Form {
  std::string_view entry, body;
};

// Every entry the 23-star table took.
constexpr Form kFormsOfThe23Stars[] = {
#include "tests/body_name_forms.inc"
};

// The entries of that table that a star of the full list now shares with another body.
constexpr std::string_view kNowShared[] = {"AN", "BE", "DE", "DEN", "DENE", "PO", "POL", "SA"};

// A canonical name without its limb: the two limbs of the Sun or the Moon are one body, whose
// name alone is the lower limb.
std::string_view WithoutLimb(std::string_view name) {
  return name.ends_with(" LL") || name.ends_with(" UL") ? name.substr(0, name.size() - 3) : name;
}

// The bodies whose rows take some entry beginning with the text.
std::set<std::string_view> BodiesBeginningWith(std::string_view text) {
  std::set<std::string_view> bodies;
  for (const almanac::BodyRow& row : almanac::BodyTable()) {
    if (row.high.starts_with(text)) bodies.insert(WithoutLimb(row.body->name));
  }
  return bodies;
}

// The body whose row has the text as its full high bound (a name or a spelling), or empty.
std::string_view FullText(std::string_view text) {
  for (const almanac::BodyRow& row : almanac::BodyTable()) {
    if (row.high == text) return row.body->name;
  }
  return {};
}

}  // namespace

// A form the table took still names its body, unless a new star now shares it.
TEST(BodyNames, EveryFormOfThe23StarTableNamesTheSameBodyOrIsNowShared) {
  for (const Form& f : kFormsOfThe23Stars) {
    const bool shared = std::find(std::begin(kNowShared), std::end(kNowShared), f.entry) != std::end(kNowShared);
    EXPECT_EQ(std::string(harness::RecognisedName(f.entry)), shared ? "" : f.body) << f.entry;
    if (shared) {
      EXPECT_GE(BodiesBeginningWith(f.entry).size(), 2u) << f.entry;
    }
  }
}

// A beginning of two bodies is refused, never taken as one of them; a full name or spelling
// is always its own body.
TEST(BodyNames, ABeginningOfTwoBodiesIsRefusedAndAFullNameIsItsOwn) {
  const struct {
    std::string_view entry, one, other;
  } shared[] = {
      {"AN", "ANKAA", "ANTARES"},        {"PO", "POLARIS", "POLLUX"},     {"POL", "POLARIS", "POLLUX"},
      {"DE", "DENEB", "DENEBOLA"},       {"DENE", "DENEB", "DENEBOLA"},   {"BE", "BELLATRIX", "BETELGEUSE"},
      {"SA", "SABIK", "SATURN"},         {"SU", "SUHAIL", "SUN LL"},      {"MAR", "MARKAB", "MARS"},
      {"MENK", "MENKAR", "MENKENT"},     {"ALN", "AL NA'IR", "ALNILAM"},  {"ALPHE", "ALPHECCA", "ALPHERATZ"},
      {"HA", "HADAR", "HAMAL"},          {"EL", "ELNATH", "ELTANIN"},     {"RIG", "RIGEL", "RIGIL KENTAURUS"},
  };
  for (const auto& c : shared) {
    const std::set<std::string_view> bodies = BodiesBeginningWith(c.entry);
    EXPECT_TRUE(bodies.contains(WithoutLimb(c.one)) && bodies.contains(WithoutLimb(c.other))) << c.entry;
    EXPECT_EQ(std::string(harness::RecognisedName(c.entry)), "") << c.entry;
  }
  // Every beginning of every row, the whole table through.
  for (const almanac::BodyRow& row : almanac::BodyTable()) {
    for (std::size_t n = 1; n <= row.high.size(); ++n) {
      const std::string_view entry = row.high.substr(0, n);
      const std::string_view full = FullText(entry);
      if (!full.empty()) {
        EXPECT_EQ(harness::RecognisedName(entry), full) << entry;
      } else if (BodiesBeginningWith(entry).size() > 1) {
        EXPECT_EQ(std::string(harness::RecognisedName(entry)), "") << entry;
      }
    }
  }
  EXPECT_EQ(harness::RecognisedName("DENEB"), "DENEB");
  EXPECT_EQ(harness::RecognisedName("DENEBO"), "DENEBOLA");
}

// The stars beyond the 23 take every beginning of two letters or more that no other body
// shares; a trailing space adds nothing to a beginning.
TEST(BodyNames, EveryNewStarTakesEveryBeginningItDoesNotShare) {
  const std::span<const almanac::BodyRow> table = almanac::BodyTable();
  for (const almanac::BodyRow& row : table.subspan(36)) {
    for (std::size_t n = 1; n <= row.high.size(); ++n) {
      const std::string_view entry = row.high.substr(0, n);
      const std::set<std::string_view> bodies = BodiesBeginningWith(entry);
      if (bodies.size() != 1) continue;
      std::string_view want = row.body->name;
      if (n < 2) want = {};
      if (entry.ends_with(' ')) want = harness::RecognisedName(entry.substr(0, n - 1));
      EXPECT_EQ(std::string(harness::RecognisedName(entry)), std::string(want)) << "'" << entry << "'";
    }
  }
}

// The spellings navigators use, and what stays refused.
TEST(BodyNames, NavigatorsSpellingsOfTheNewStars) {
  const Form cases[] = {
      {"ALNAIR", "AL NA'IR"},   {"AL NAIR", "AL NA'IR"},  {"AL NA'IR", "AL NA'IR"},   {"ALNA", "AL NA'IR"},
      {"AL N", "AL NA'IR"},     {"AL ", ""},              {"AL", ""},                 {"ALNI", "ALNILAM"},
      {"RIGIL KENT", "RIGIL KENTAURUS"},  {"RIGIL KENT.", "RIGIL KENTAURUS"},  {"RIGIL ", "RIGIL KENTAURUS"},
      {"KAUS AUST", "KAUS AUSTRALIS"},    {"KAUS AUST.", "KAUS AUSTRALIS"},    {"KA", "KAUS AUSTRALIS"},
      {"ZUBEN", "ZUBENELGENUBI"},         {"ZUBEN'UBI", "ZUBENELGENUBI"},      {"ZU", "ZUBENELGENUBI"},
      {"ZUBENX", ""},           {"Z", ""},                {"N", ""},                  {"NU", "NUNKI"},
      {"POLA", "POLARIS"},      {"POLARIS", "POLARIS"},   {"POLL", "POLLUX"},         {"ANK", "ANKAA"},
      {"ANT", "ANTARES"},       {"BEL", "BELLATRIX"},     {"BET", "BETELGEUSE"},      {"SAB", "SABIK"},
      {"SAT", "SATURN"},        {"SUH", "SUHAIL"},        {"SUN", "SUN LL"},          {"HAD", "HADAR"},
      {"MARK", "MARKAB"},       {"MARS", "MARS"},         {"ALPHER", "ALPHERATZ"},    {"ALPHA", "ALPHARD"},
      {"HAMAL", "HAMAL"},       {"HAM", ""},              {"SCHEAT", ""},             {"KAUS AUSTRALISX", ""},
  };
  for (const Form& c : cases) EXPECT_EQ(std::string(harness::RecognisedName(c.entry)), c.body) << "'" << c.entry << "'";
}

// Every spelling fits the body field's 15 characters.
// What is taken of the centre (a compass bearing, a lunar distance) names the Sun and the
// Moon without the limb that was typed; every other body keeps its name.
TEST(BodyNames, TheCentreOfALimbIsNamedWithoutIt) {
  const struct {
    const char* stored;
    const char* centre;
  } cases[] = {{"SUN LL", "SUN"}, {"SUN UL", "SUN"}, {"MOON LL", "MOON"}, {"MOON UL", "MOON"},
               {"VENUS", "VENUS"}, {"POLARIS", "POLARIS"}};
  for (const auto& c : cases) EXPECT_EQ(almanac::CentreName(almanac::BodyNamed(c.stored)), c.centre) << c.stored;
}

TEST(BodyNames, EveryNameFitsTheBodyField) {
  for (const almanac::BodyRow& row : almanac::BodyTable()) EXPECT_LE(row.high.size(), 15u) << row.high;
}

TEST(BodyNames, AbbreviationsExpandAndShortOnesAreRefused) {
  struct Case { const char* entry; const char* canonical; } cases[] = {
      {"ARCTURUS", "ARCTURUS"}, {"ARC", "ARCTURUS"}, {"AR", "ARCTURUS"}, {"A", ""}, {"AC", ""},
      {"ACH", "ACHERNAR"}, {"ACR", "ACRUX"}, {"ALD", "ALDEBARAN"}, {"ALT", "ALTAIR"}, {"AL", ""},
      {"RIGE", "RIGEL"}, {"RIGI", "RIGIL KENTAURUS"}, {"RIG", ""}, {"RIGIL KENT", "RIGIL KENTAURUS"},
      {"SUN", "SUN LL"}, {"SUN L", "SUN LL"}, {"SUN LL", "SUN LL"}, {"SUN UL", "SUN UL"}, {"SUNU", "SUN UL"},
      {"MO", "MOON LL"}, {"MOON", "MOON LL"}, {"MOON UL", "MOON UL"}, {"MOONU", "MOON UL"},
      {"JOVE", "JUPITER"}, {"JU", "JUPITER"}, {"VEG", "VEGA"}, {"VEN", "VENUS"}, {"VE", ""},
      {"PR", "PROCYON"}, {"FO", "FOMALHAUT"}, {"XYZ", ""},
      {"ARB", ""},  // sorts inside Arcturus's range without being a prefix: refused
  };
  for (const auto& c : cases) EXPECT_EQ(harness::RecognisedName(c.entry), c.canonical) << c.entry;
}

TEST(BodyNames, ExactRowsTakeOnlyTheirText) {
  EXPECT_EQ(harness::RecognisedName("MARS"), "MARS");
  EXPECT_EQ(harness::RecognisedName("MAR"), "");
  EXPECT_EQ(harness::RecognisedName("HAMAL"), "HAMAL");
  EXPECT_EQ(harness::RecognisedName("HAM"), "");
}

TEST(BodyNames, EveryCanonicalNameMatchesItsOwnRowAndTheTableKeepsItsFixedTexts) {
  std::set<std::string_view> names;
  for (const almanac::BodyRow& row : almanac::BodyTable()) {
    names.insert(row.body->name);
    EXPECT_EQ(harness::RecognisedName(row.body->name), row.body->name) << row.body->name;
  }
  EXPECT_EQ(names.size(), 6u + 2u + almanac::kStarNames.size());  // Sun x2, Moon x2, 4 planets, the stars
  EXPECT_EQ(almanac::BodyTable()[22].low, texts::kLogOnWord);
  EXPECT_EQ(almanac::BodyTable()[33].body->name, kDefaultBody);
}

TEST(BodyNames, EveryServedBodyHasARowAndEveryRowNamesAServedBody) {
  for (std::string_view body : almanac::kBodyNames) {
    EXPECT_EQ(harness::RecognisedName(body), body) << body;
  }
  for (const almanac::BodyRow& row : almanac::BodyTable()) EXPECT_NE(almanac::FindBody(row.body->name), nullptr) << row.body->name;
}

// On the form a shared beginning sounds the error cue and the body is asked again; the name
// taken stands in the body field.
TEST(BodyNames, OnTheFormASharedBeginningIsAskedAgain) {
  using harness::Line;
  const struct {
    std::string keys;
    int errors;
    std::string_view body;
  } cases[] = {
      {Line("an") + Line("ank"), 1, "ANKAA"},
      {Line("po") + Line("pol") + Line("polaris"), 2, "POLARIS"},
      {Line("de") + Line("den") + Line("deneb"), 2, "DENEB"},
      {Line("alnair"), 0, "AL NA'IR"},
      {Line("kaus aust"), 0, "KAUS AUSTRALIS"},
  };
  for (const auto& c : cases) {
    harness::Session run(harness::Enters(1) + c.keys);
    run.Go();
    EXPECT_EQ(run.ErrorCues(), c.errors) << c.keys;
    EXPECT_EQ(run.s().form.body->name, c.body) << c.keys;
    EXPECT_EQ(run.Text(2, 39, 15), PadRight(std::string(c.body), 15)) << c.keys;
  }
}
