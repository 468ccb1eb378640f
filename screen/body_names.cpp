#include "screen/body_names.h"

#include <array>

#include "almanac/bodies.h"
#include "screen/texts.h"
#include "screen/cues.h"

namespace screens {

namespace {

// Rows in test order; the first row that takes the entry wins. A row takes every prefix of
// its high bound at least as long as its low bound: as a rule the low bound is the shortest
// abbreviation that is not shared with another body and the high bound is the name itself.
// An exact row has low == high.
// Notes:
//  1. Each limb of the Sun and the Moon is named alike, with or without the space: SUN L,
//     SUNL, SUN LL, SUNLL for the lower limb and the same with U for the upper; the body name
//     alone (SUN, MO, MOO, MOON) is the lower limb.
constexpr std::array<BodyRow, 36> kBodyTable = {{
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
    {"BE", "BETELGEUSE", "BETELGEUSE"},
    {"DE", "DENEB", "DENEB"},
    {"RIGE", "RIGEL", "RIGEL"},
    {"PE", "PEACOCK", "PEACOCK"},
    {almanac::kMars, almanac::kMars, almanac::kMars},
    {"MO", almanac::kMoonLowerLimb, almanac::kMoonLowerLimb},  // MO to MOON LL
    {"MOONL", "MOONLL", almanac::kMoonLowerLimb},
    {"MOON U", almanac::kMoonUpperLimb, almanac::kMoonUpperLimb},
    {"MOONU", "MOONUL", almanac::kMoonUpperLimb},
    {"AN", "ANTARES", "ANTARES"},
    {texts::kLogOnWord, "PROCYON", "PROCYON"},
    {"PO", "POLLUX", "POLLUX"},
    {"DU", "DUBHE", "DUBHE"},
    {"RIGI", "RIGIL KENTAURUS", "RIGIL KENTAURUS"},
    {"KO", "KOCHAB", "KOCHAB"},
    {"SA", "SATURN", almanac::kSaturn},
    {"SP", "SPICA", "SPICA"},
    {"SUNL", "SUNLL", almanac::kSunLowerLimb},
    {"SUN", almanac::kSunLowerLimb, almanac::kSunLowerLimb},  // SUN to SUN LL
    {"SUNU", "SUNUL", almanac::kSunUpperLimb},
    {"SUN U", almanac::kSunUpperLimb, almanac::kSunUpperLimb},
    {"VEG", "VEGA", "VEGA"},
    {"VEN", "VENUS", almanac::kVenus},
    // A row beyond the classic 35, so that every star of the almanac has one.
    {"FO", "FOMALHAUT", "FOMALHAUT"},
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

}  // namespace

std::span<const BodyRow> BodyTable() { return kBodyTable; }

// The body an entry names: that of the first row that takes it.
// Notes:
//  1. Only prefixes of a row's high bound are taken, not every text that sorts between its
//     bounds: a star the program does not carry (POLARIS, between PO and POLLUX) is refused
//     rather than reduced as another body.
std::string_view CanonicalBodyName(std::string_view entry) {
  for (const BodyRow& row : kBodyTable) {
    if (RowTakes(row, entry)) return row.canonical;
  }
  return {};
}

// Body-name recognition.
// Given: bodyName, the entry (upper case). Changes: bodyName, to its canonical name.
// Returns: false when no row takes the entry; the error cue has then been played and
// bodyName still holds the refused entry.
bool RecogniseBody(Program& p) {
  const std::string_view name = CanonicalBodyName(p.s.bodyName);
  if (name.empty()) {
    CueError(p);
    return false;
  }
  p.s.bodyName = std::string(name);
  return true;
}

}  // namespace screens
