// Names of the bodies that the almanac serves, as stored texts (upper case, exact).
//
// The body-name recognition and the almanac command match against these; the almanac
// itself matches the Sun and the Moon by range (every name from the lower-limb to the
// upper-limb text in character-code order) and the others exactly.
#pragma once

#include <array>
#include <string_view>

namespace almanac {

inline constexpr std::string_view kSunLowerLimb = "SUN LL";
inline constexpr std::string_view kSunUpperLimb = "SUN UL";
inline constexpr std::string_view kMoonLowerLimb = "MOON LL";
inline constexpr std::string_view kMoonUpperLimb = "MOON UL";
inline constexpr std::string_view kVenus = "VENUS";
inline constexpr std::string_view kMars = "MARS";
inline constexpr std::string_view kJupiter = "JUPITER";
inline constexpr std::string_view kSaturn = "SATURN";

// The 58 stars in the order of their star records: the 23 the almanac has always compared
// first, in that order, then the rest of the navigator's 57 stars and Polaris.
inline constexpr std::array<std::string_view, 58> kStarNames = {
    "ACHERNAR", "ANTARES", "ALDEBARAN", "ACRUX",   "ARCTURUS", "BETELGEUSE",
    "CANOPUS",  "ALTAIR",  "DENEB",     "CAPELLA", "DUBHE",    "PEACOCK",
    "HAMAL",    "KOCHAB",  "POLLUX",    "RIGEL",   "PROCYON",  "RIGIL KENTAURUS",
    "REGULUS",  "VEGA",    "SIRIUS",    "SPICA",   "FOMALHAUT",
    "ACAMAR", "ADHARA", "AL NA'IR", "ALIOTH", "ALKAID", "ALNILAM", "ALPHARD",
    "ALPHECCA", "ALPHERATZ", "ANKAA", "ATRIA", "AVIOR", "BELLATRIX", "DENEBOLA",
    "DIPHDA", "ELNATH", "ELTANIN", "ENIF", "GACRUX", "GIENAH", "HADAR", "KAUS AUSTRALIS",
    "MARKAB", "MENKAR", "MENKENT", "MIAPLACIDUS", "MIRFAK", "NUNKI", "POLARIS",
    "RASALHAGUE", "SABIK", "SCHEDAR", "SHAULA", "SUHAIL", "ZUBENELGENUBI",
};

// Marker text that the almanac sets for a star.
inline constexpr std::string_view kStarMarker = "*";

// Name of the first point of Aries for the almanac command (not a body of the form).
inline constexpr std::string_view kAries = "ARIES";

// Every body name the almanac serves: Sun and Moon limbs, the four planets, the stars.
inline constexpr std::array<std::string_view, 8 + kStarNames.size()> kBodyNames = [] {
  std::array<std::string_view, 8 + kStarNames.size()> names{
      kSunLowerLimb, kSunUpperLimb, kMoonLowerLimb, kMoonUpperLimb, kVenus, kMars, kJupiter, kSaturn};
  for (std::size_t i = 0; i < kStarNames.size(); ++i) names[8 + i] = kStarNames[i];
  return names;
}();

}  // namespace almanac
