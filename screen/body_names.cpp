#include "screen/body_names.h"

#include <algorithm>
#include <array>

#include "almanac/bodies.h"
#include "screen/texts.h"
#include "screen/cues.h"

namespace screens {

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
    {"ACH", "ACHERNAR", "ACHERNAR"},
    {"ACR", "ACRUX", "ACRUX"},
    {"SI", "SIRIUS", "SIRIUS"},
    {"JU", "JUPITER", almanac::kJupiter},
    {"JOV", "JOVE", almanac::kJupiter},
    {"ALT", "ALTAIR", "ALTAIR"},
    {"CAP", "CAPELLA", "CAPELLA"},
    {"AR", "ARCTURUS", "ARCTURUS"},
    {"ALD", "ALDEBARAN", "ALDEBARAN"},
    {"CAN", "CANOPUS", "CANOPUS"},
    {"RE", "REGULUS", "REGULUS"},
    {"HAMAL", "HAMAL", "HAMAL"},
    {"BET", "BETELGEUSE", "BETELGEUSE"},
    {"DENEB", "DENEB", "DENEB"},
    {"RIGE", "RIGEL", "RIGEL"},
    {"PE", "PEACOCK", "PEACOCK"},
    {almanac::kMars, almanac::kMars, almanac::kMars},
    {"MO", almanac::kMoonLowerLimb, almanac::kMoonLowerLimb},  // MO to MOON LL
    {"MOONL", "MOONLL", almanac::kMoonLowerLimb},
    {"MOON U", almanac::kMoonUpperLimb, almanac::kMoonUpperLimb},
    {"MOONU", "MOONUL", almanac::kMoonUpperLimb},
    {"ANT", "ANTARES", "ANTARES"},
    {texts::kLogOnWord, "PROCYON", "PROCYON"},
    {"POLL", "POLLUX", "POLLUX"},
    {"DU", "DUBHE", "DUBHE"},
    {"RIGI", "RIGIL KENTAURUS", "RIGIL KENTAURUS"},
    {"KO", "KOCHAB", "KOCHAB"},
    {"SAT", "SATURN", almanac::kSaturn},
    {"SP", "SPICA", "SPICA"},
    {"SUNL", "SUNLL", almanac::kSunLowerLimb},
    {"SUN", almanac::kSunLowerLimb, almanac::kSunLowerLimb},  // SUN to SUN LL
    {"SUNU", "SUNUL", almanac::kSunUpperLimb},
    {"SUN U", almanac::kSunUpperLimb, almanac::kSunUpperLimb},
    {"VEG", "VEGA", "VEGA"},
    {"VEN", "VENUS", almanac::kVenus},
    {"FO", "FOMALHAUT", "FOMALHAUT"},
    // The other stars of the almanac, in the order of their star records.
    {"ACA", "ACAMAR", "ACAMAR"},
    {"AD", "ADHARA", "ADHARA"},
    {"AL N", "AL NA'IR", "AL NA'IR"},
    {"AL N", "AL NAIR", "AL NA'IR"},
    {"ALNA", "ALNAIR", "AL NA'IR"},
    {"ALI", "ALIOTH", "ALIOTH"},
    {"ALK", "ALKAID", "ALKAID"},
    {"ALNI", "ALNILAM", "ALNILAM"},
    {"ALPHA", "ALPHARD", "ALPHARD"},
    {"ALPHEC", "ALPHECCA", "ALPHECCA"},
    {"ALPHER", "ALPHERATZ", "ALPHERATZ"},
    {"ANK", "ANKAA", "ANKAA"},
    {"AT", "ATRIA", "ATRIA"},
    {"AV", "AVIOR", "AVIOR"},
    {"BEL", "BELLATRIX", "BELLATRIX"},
    {"DENEBO", "DENEBOLA", "DENEBOLA"},
    {"DI", "DIPHDA", "DIPHDA"},
    {"ELN", "ELNATH", "ELNATH"},
    {"ELT", "ELTANIN", "ELTANIN"},
    {"EN", "ENIF", "ENIF"},
    {"GA", "GACRUX", "GACRUX"},
    {"GI", "GIENAH", "GIENAH"},
    {"HAD", "HADAR", "HADAR"},
    {"KA", "KAUS AUSTRALIS", "KAUS AUSTRALIS"},
    {"KA", "KAUS AUST.", "KAUS AUSTRALIS"},
    {"MARK", "MARKAB", "MARKAB"},
    {"MENKA", "MENKAR", "MENKAR"},
    {"MENKE", "MENKENT", "MENKENT"},
    {"MIA", "MIAPLACIDUS", "MIAPLACIDUS"},
    {"MIR", "MIRFAK", "MIRFAK"},
    {"NU", "NUNKI", "NUNKI"},
    {"POLA", "POLARIS", "POLARIS"},
    {"RA", "RASALHAGUE", "RASALHAGUE"},
    {"RIGI", "RIGIL KENT.", "RIGIL KENTAURUS"},
    {"SAB", "SABIK", "SABIK"},
    {"SC", "SCHEDAR", "SCHEDAR"},
    {"SH", "SHAULA", "SHAULA"},
    {"SUH", "SUHAIL", "SUHAIL"},
    {"ZU", "ZUBENELGENUBI", "ZUBENELGENUBI"},
    {"ZU", "ZUBEN'UBI", "ZUBENELGENUBI"},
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
      if (a.canonical == b.canonical) continue;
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

// A body's forms: the least low bound of the rows whose high bound is the name itself, and
// the high bounds of the body's other rows (JOVE, ALNAIR, SUNLL, ...).
BodyForms FormsOf(std::string_view body) {
  BodyForms forms{body, {}};
  for (const BodyRow& row : kBodyTable) {
    if (row.canonical != body) continue;
    if (row.high == body) {
      if (row.low.size() < forms.shortest.size()) forms.shortest = row.low;
    } else if (std::find(forms.spellings.begin(), forms.spellings.end(), row.high) == forms.spellings.end()) {
      forms.spellings.push_back(row.high);
    }
  }
  return forms;
}

// The body an entry names: that of the first row that takes it.
// Notes:
//  1. Only prefixes of a row's high bound are taken, not every text that sorts between its
//     bounds: a star the program does not carry (SCHEAT, between SC and SCHEDAR) is refused
//     rather than reduced as another body.
//  2. A beginning shared by two bodies (AN for Ankaa and Antares, PO for Polaris and Pollux,
//     DE for Deneb and Denebola) is taken by no row and refused; a full name (DENEB) is
//     always its own body.
std::string_view CanonicalBodyName(std::string_view entry) {
  for (const BodyRow& row : kBodyTable) {
    if (RowTakes(row, entry)) return row.canonical;
  }
  return {};
}

std::vector<std::string_view> BodiesSharing(std::string_view entry) {
  std::vector<std::string_view> bodies;
  for (const BodyRow& row : kBodyTable) {
    if (!row.high.starts_with(entry)) continue;
    if (std::find(bodies.begin(), bodies.end(), row.canonical) == bodies.end()) bodies.push_back(row.canonical);
  }
  return bodies;
}

const almanac::Body* RecogniseBody(Program& p, std::string_view entry) {
  const std::string_view name = CanonicalBodyName(entry);
  const almanac::Body* body = name.empty() ? nullptr : almanac::FindBody(name);
  if (body == nullptr) CueError(p);
  return body;
}

}  // namespace screens
