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

// The 23 stars in the order in which the almanac compares them (the order of its star
// records).
inline constexpr std::array<std::string_view, 23> kStarNames = {
    "ACHERNAR", "ANTARES", "ALDEBARAN", "ACRUX",   "ARCTURUS", "BETELGEUSE",
    "CANOPUS",  "ALTAIR",  "DENEB",     "CAPELLA", "DUBHE",    "PEACOCK",
    "HAMAL",    "KOCHAB",  "POLLUX",    "RIGEL",   "PROCYON",  "RIGIL KENTAURUS",
    "REGULUS",  "VEGA",    "SIRIUS",    "SPICA",   "FOMALHAUT",
};

// Marker text that the almanac sets for a star.
inline constexpr std::string_view kStarMarker = "*";

// Name of the first point of Aries for the almanac command (not a body of the form).
inline constexpr std::string_view kAries = "ARIES";

// Every body name the almanac serves: Sun and Moon limbs, the four planets, the stars.
inline constexpr std::array<std::string_view, 31> kBodyNames = {
    kSunLowerLimb, kSunUpperLimb, kMoonLowerLimb, kMoonUpperLimb, kVenus, kMars, kJupiter,
    kSaturn, kStarNames[0], kStarNames[1], kStarNames[2], kStarNames[3], kStarNames[4],
    kStarNames[5], kStarNames[6], kStarNames[7], kStarNames[8], kStarNames[9], kStarNames[10],
    kStarNames[11], kStarNames[12], kStarNames[13], kStarNames[14], kStarNames[15],
    kStarNames[16], kStarNames[17], kStarNames[18], kStarNames[19], kStarNames[20],
    kStarNames[21], kStarNames[22],
};

}  // namespace almanac
