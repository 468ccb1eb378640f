#include "entry/body_names.h"

#include <array>

#include "ephemeris/bodies.h"
#include "main/texts.h"
#include "sight/cues.h"

namespace {

// Rows in test order; the first row that holds the entry wins. As a rule the low bound is the
// shortest abbreviation that is not shared with another body and the high bound is the
// name itself, so every prefix from the low bound up is taken.
constexpr std::array<BodyRow, 36> kBodyTable = {{
    {"ACH", "ACHERNAR", "ACHERNAR"},
    {"ACR", "ACRUX", "ACRUX"},
    {"SI", "SIRIUS", "SIRIUS"},
    {"JU", "JUPITER", ephemeris::kJupiter},
    {"JOV", "JOVE", ephemeris::kJupiter},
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
    {ephemeris::kMars, ephemeris::kMars, ephemeris::kMars},
    {"MOON L", ephemeris::kMoonLowerLimb, ephemeris::kMoonLowerLimb},
    {"MO", "MOON ", ephemeris::kMoonLowerLimb},  // MO, MOO, MOON: the lower limb
    {"MOON U", ephemeris::kMoonUpperLimb, ephemeris::kMoonUpperLimb},
    {"MOONU", "MOONUL", ephemeris::kMoonUpperLimb},
    {"AN", "ANTARES", "ANTARES"},
    {texts::kLogOnWord, "PROCYON", "PROCYON"},
    {"PO", "POLLUX", "POLLUX"},
    {"DU", "DUBHE", "DUBHE"},
    {"RIGI", "RIGIL KENTAURUS", "RIGIL KENTAURUS"},
    {"KO", "KOCHAB", "KOCHAB"},
    {"SA", "SATURN", ephemeris::kSaturn},
    {"SP", "SPICA", "SPICA"},
    {"SUN", "SUN L", ephemeris::kSunLowerLimb},  // SUN alone: the lower limb
    {ephemeris::kSunLowerLimb, ephemeris::kSunLowerLimb, ephemeris::kSunLowerLimb},
    {"SUNU", "SUNUL", ephemeris::kSunUpperLimb},
    {ephemeris::kSunUpperLimb, ephemeris::kSunUpperLimb, ephemeris::kSunUpperLimb},
    {"VEG", "VEGA", "VEGA"},
    {"VEN", "VENUS", ephemeris::kVenus},
    // A row beyond the classic 35, so that every star of the almanac has one.
    {"FO", "FOMALHAUT", "FOMALHAUT"},
}};

}  // namespace

std::span<const BodyRow> BodyTable() { return kBodyTable; }

// The first row whose range holds the entry names the body.
std::string_view CanonicalBodyName(std::string_view entry) {
  for (const BodyRow& row : kBodyTable) {
    if (entry >= row.low && entry <= row.high) return row.canonical;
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
