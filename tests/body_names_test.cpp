#include <gtest/gtest.h>

#include <set>

#include "screen/body_names.h"
#include "almanac/body.h"
#include "almanac/ephemeris.h"
#include "program/program.h"
#include "screen/defaults.h"
#include "screen/texts.h"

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

}  // namespace

TEST(BodyNames, EveryFormOfThe23StarTableNamesTheSameBody) {
  for (const Form& f : kFormsOfThe23Stars) EXPECT_EQ(CanonicalBodyName(f.entry), f.body) << f.entry;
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
  for (const auto& c : cases) EXPECT_EQ(CanonicalBodyName(c.entry), c.canonical) << c.entry;
}

TEST(BodyNames, ExactRowsTakeOnlyTheirText) {
  EXPECT_EQ(CanonicalBodyName("MARS"), "MARS");
  EXPECT_EQ(CanonicalBodyName("MAR"), "");
  EXPECT_EQ(CanonicalBodyName("HAMAL"), "HAMAL");
  EXPECT_EQ(CanonicalBodyName("HAM"), "");
}

TEST(BodyNames, EveryCanonicalNameMatchesItsOwnRowAndTheTableKeepsItsFixedTexts) {
  std::set<std::string_view> names;
  for (const BodyRow& row : BodyTable()) {
    names.insert(row.canonical);
    EXPECT_EQ(CanonicalBodyName(row.canonical), row.canonical) << row.canonical;
  }
  EXPECT_EQ(names.size(), 6u + 2u + 23u);  // Sun x2, Moon x2, 4 planets, 23 stars
  EXPECT_EQ(BodyTable()[22].low, texts::kLogOnWord);
  EXPECT_EQ(BodyTable()[33].canonical, kDefaultBody);
}

TEST(BodyNames, EveryServedBodyHasARowAndEveryRowNamesAServedBody) {
  for (std::string_view body : almanac::kBodyNames) {
    EXPECT_EQ(CanonicalBodyName(body), body) << body;
  }
  for (const BodyRow& row : BodyTable()) EXPECT_NE(almanac::FindBody(row.canonical), nullptr) << row.canonical;
}
