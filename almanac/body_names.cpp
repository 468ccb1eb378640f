#include "almanac/body_names.h"

#include <algorithm>
#include <array>

namespace almanac {

namespace {

// Rows in test order. A row takes every prefix of its high bound at least as long as its low
// bound; no entry is taken by rows of two bodies (checked below), so the row that takes an
// entry names its body. An exact row has low == high.
// Notes:
//  1. The first 36 rows are the classic table of 23 stars with its bounds (HAMAL and MARS
//     written whole), each raised where a later star shares the beginning: AN, BE, PO and
//     SA now begin two stars or a star and a planet, and are refused. DENEB is an exact
//     row, for it begins DENEBOLA.
//  2. The rows after them carry the other stars, each low bound the shortest beginning of
//     two letters or more that no other body shares and that does not end in a space (AL N
//     for AL NA'IR, since AL alone is shared), with the spellings navigators use: ALNAIR and
//     AL NAIR, and the almanac's short forms RIGIL KENT., KAUS AUST., ZUBEN'UBI.
//  3. Each limb of the Sun and the Moon is named alike, with or without the space: SUN L,
//     SUNL, SUN LL, SUNLL for the lower limb and the same with U for the upper; the body name
//     alone (SUN, MO, MOO, MOON) is the lower limb.
constexpr std::array<BodyRow, 76> kBodyTable = {{
    {"ACH", "ACHERNAR", &BodyNamed("ACHERNAR")},
    {"ACR", "ACRUX", &BodyNamed("ACRUX")},
    {"SI", "SIRIUS", &BodyNamed("SIRIUS")},
    {"JU", "JUPITER", &BodyNamed(kJupiter)},
    {"JOV", "JOVE", &BodyNamed(kJupiter)},
    {"ALT", "ALTAIR", &BodyNamed("ALTAIR")},
    {"CAP", "CAPELLA", &BodyNamed("CAPELLA")},
    {"AR", "ARCTURUS", &BodyNamed("ARCTURUS")},
    {"ALD", "ALDEBARAN", &BodyNamed("ALDEBARAN")},
    {"CAN", "CANOPUS", &BodyNamed("CANOPUS")},
    {"RE", "REGULUS", &BodyNamed("REGULUS")},
    {"HAMAL", "HAMAL", &BodyNamed("HAMAL")},
    {"BET", "BETELGEUSE", &BodyNamed("BETELGEUSE")},
    {"DENEB", "DENEB", &BodyNamed("DENEB")},
    {"RIGE", "RIGEL", &BodyNamed("RIGEL")},
    {"PE", "PEACOCK", &BodyNamed("PEACOCK")},
    {kMars, kMars, &BodyNamed(kMars)},
    {"MO", kMoonLowerLimb, &BodyNamed(kMoonLowerLimb)},  // MO to MOON LL
    {"MOONL", "MOONLL", &BodyNamed(kMoonLowerLimb)},
    {"MOON U", kMoonUpperLimb, &BodyNamed(kMoonUpperLimb)},
    {"MOONU", "MOONUL", &BodyNamed(kMoonUpperLimb)},
    {"ANT", "ANTARES", &BodyNamed("ANTARES")},
    {kProcyonLowBound, "PROCYON", &BodyNamed("PROCYON")},
    {"POLL", "POLLUX", &BodyNamed("POLLUX")},
    {"DU", "DUBHE", &BodyNamed("DUBHE")},
    {"RIGI", "RIGIL KENTAURUS", &BodyNamed("RIGIL KENTAURUS")},
    {"KO", "KOCHAB", &BodyNamed("KOCHAB")},
    {"SAT", "SATURN", &BodyNamed(kSaturn)},
    {"SP", "SPICA", &BodyNamed("SPICA")},
    {"SUNL", "SUNLL", &BodyNamed(kSunLowerLimb)},
    {"SUN", kSunLowerLimb, &BodyNamed(kSunLowerLimb)},  // SUN to SUN LL
    {"SUNU", "SUNUL", &BodyNamed(kSunUpperLimb)},
    {"SUN U", kSunUpperLimb, &BodyNamed(kSunUpperLimb)},
    {"VEG", "VEGA", &BodyNamed("VEGA")},
    {"VEN", "VENUS", &BodyNamed(kVenus)},
    {"FO", "FOMALHAUT", &BodyNamed("FOMALHAUT")},
    // The other stars of the almanac, in the order of their star records.
    {"ACA", "ACAMAR", &BodyNamed("ACAMAR")},
    {"AD", "ADHARA", &BodyNamed("ADHARA")},
    {"AL N", "AL NA'IR", &BodyNamed("AL NA'IR")},
    {"AL N", "AL NAIR", &BodyNamed("AL NA'IR")},
    {"ALNA", "ALNAIR", &BodyNamed("AL NA'IR")},
    {"ALI", "ALIOTH", &BodyNamed("ALIOTH")},
    {"ALK", "ALKAID", &BodyNamed("ALKAID")},
    {"ALNI", "ALNILAM", &BodyNamed("ALNILAM")},
    {"ALPHA", "ALPHARD", &BodyNamed("ALPHARD")},
    {"ALPHEC", "ALPHECCA", &BodyNamed("ALPHECCA")},
    {"ALPHER", "ALPHERATZ", &BodyNamed("ALPHERATZ")},
    {"ANK", "ANKAA", &BodyNamed("ANKAA")},
    {"AT", "ATRIA", &BodyNamed("ATRIA")},
    {"AV", "AVIOR", &BodyNamed("AVIOR")},
    {"BEL", "BELLATRIX", &BodyNamed("BELLATRIX")},
    {"DENEBO", "DENEBOLA", &BodyNamed("DENEBOLA")},
    {"DI", "DIPHDA", &BodyNamed("DIPHDA")},
    {"ELN", "ELNATH", &BodyNamed("ELNATH")},
    {"ELT", "ELTANIN", &BodyNamed("ELTANIN")},
    {"EN", "ENIF", &BodyNamed("ENIF")},
    {"GA", "GACRUX", &BodyNamed("GACRUX")},
    {"GI", "GIENAH", &BodyNamed("GIENAH")},
    {"HAD", "HADAR", &BodyNamed("HADAR")},
    {"KA", "KAUS AUSTRALIS", &BodyNamed("KAUS AUSTRALIS")},
    {"KA", "KAUS AUST.", &BodyNamed("KAUS AUSTRALIS")},
    {"MARK", "MARKAB", &BodyNamed("MARKAB")},
    {"MENKA", "MENKAR", &BodyNamed("MENKAR")},
    {"MENKE", "MENKENT", &BodyNamed("MENKENT")},
    {"MIA", "MIAPLACIDUS", &BodyNamed("MIAPLACIDUS")},
    {"MIR", "MIRFAK", &BodyNamed("MIRFAK")},
    {"NU", "NUNKI", &BodyNamed("NUNKI")},
    {"POLA", "POLARIS", &BodyNamed("POLARIS")},
    {"RA", "RASALHAGUE", &BodyNamed("RASALHAGUE")},
    {"RIGI", "RIGIL KENT.", &BodyNamed("RIGIL KENTAURUS")},
    {"SAB", "SABIK", &BodyNamed("SABIK")},
    {"SC", "SCHEDAR", &BodyNamed("SCHEDAR")},
    {"SH", "SHAULA", &BodyNamed("SHAULA")},
    {"SUH", "SUHAIL", &BodyNamed("SUHAIL")},
    {"ZU", "ZUBENELGENUBI", &BodyNamed("ZUBENELGENUBI")},
    {"ZU", "ZUBEN'UBI", &BodyNamed("ZUBENELGENUBI")},
}};

// Whether a row takes the entry: a prefix of its high bound at least as long as its low bound.
constexpr bool RowTakes(const BodyRow& row, std::string_view entry) {
  return entry.size() >= row.low.size() && row.high.starts_with(entry);
}

// Every low bound is a prefix of its high bound, so every row takes at least its low bound.
constexpr bool LowBoundsArePrefixes() {
  for (const BodyRow& row : kBodyTable) {
    if (!row.high.starts_with(row.low)) return false;
  }
  return true;
}
static_assert(LowBoundsArePrefixes());

// No entry is taken by rows of two bodies: two rows take a common entry exactly when their
// high bounds share a beginning as long as the longer of their low bounds.
constexpr bool RowsOfTwoBodiesAreDisjoint() {
  for (const BodyRow& a : kBodyTable) {
    for (const BodyRow& b : kBodyTable) {
      if (a.body == b.body) continue;
      std::size_t common = 0;
      while (common < a.high.size() && common < b.high.size() && a.high[common] == b.high[common]) ++common;
      if (common >= std::max(a.low.size(), b.low.size())) return false;
    }
  }
  return true;
}
static_assert(RowsOfTwoBodiesAreDisjoint());

}  // namespace

std::span<const BodyRow> BodyTable() { return kBodyTable; }

// The body of the first row that takes the entry.
const Body* RecognisedBody(std::string_view entry) {
  for (const BodyRow& row : kBodyTable) {
    if (RowTakes(row, entry)) return row.body;
  }
  return nullptr;
}

// A body's forms: the least low bound of the rows whose high bound is the name itself, and
// the high bounds of the body's other rows (JOVE, ALNAIR, SUNLL, ...).
BodyForms FormsOf(std::string_view name) {
  BodyForms forms{name, {}};
  for (const BodyRow& row : kBodyTable) {
    if (row.body->name != name) continue;
    if (row.high == name) {
      if (row.low.size() < forms.shortest.size()) forms.shortest = row.low;
    } else if (std::find(forms.spellings.begin(), forms.spellings.end(), row.high) == forms.spellings.end()) {
      forms.spellings.push_back(row.high);
    }
  }
  return forms;
}

std::vector<std::string_view> BodiesSharing(std::string_view entry) {
  std::vector<std::string_view> bodies;
  for (const BodyRow& row : kBodyTable) {
    if (!row.high.starts_with(entry)) continue;
    if (std::find(bodies.begin(), bodies.end(), row.body->name) == bodies.end()) bodies.push_back(row.body->name);
  }
  return bodies;
}

}  // namespace almanac
