// The catalogue of the bodies the almanac serves: one constexpr table of name, kind and limb,
// so that a body is known by what it is rather than by comparing its name.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "almanac/bodies.h"

namespace almanac {

// What a body is, for the almanac's tables and the corrections.
enum class BodyKind : std::uint8_t { Sun, Moon, Planet, Star, Aries };

// The limb of the Sun or the Moon that the sextant brought to the horizon.
enum class Limb : std::uint8_t { None, Lower, Upper };

// The planets in the order of their tables.
enum class Planet : std::uint8_t { Venus, Mars, Jupiter, Saturn };

// One body of the catalogue.
//   name   the stored text (upper case, exact; almanac/bodies.h)
//   kind   Sun, Moon, planet, star or Aries
//   limb   the limb of the Sun or the Moon; None for the others
//   index  the planet (Planet) or the star's record (its place in kStarNames); 0 otherwise
struct Body {
  std::string_view name;
  BodyKind kind = BodyKind::Aries;
  Limb limb = Limb::None;
  std::uint8_t index = 0;

  constexpr bool IsSun() const { return kind == BodyKind::Sun; }
  constexpr bool IsMoon() const { return kind == BodyKind::Moon; }
  constexpr bool IsStar() const { return kind == BodyKind::Star; }
  constexpr bool IsPlanet(Planet p) const {
    return kind == BodyKind::Planet && index == static_cast<std::uint8_t>(p);
  }
};

namespace detail {
inline constexpr std::size_t kCatalogueSize = kBodyNames.size() + 1;
constexpr std::array<Body, kCatalogueSize> MakeCatalogue() {
  std::array<Body, kCatalogueSize> c{};
  c[0] = {kSunLowerLimb, BodyKind::Sun, Limb::Lower, 0};
  c[1] = {kSunUpperLimb, BodyKind::Sun, Limb::Upper, 0};
  c[2] = {kMoonLowerLimb, BodyKind::Moon, Limb::Lower, 0};
  c[3] = {kMoonUpperLimb, BodyKind::Moon, Limb::Upper, 0};
  c[4] = {kVenus, BodyKind::Planet, Limb::None, static_cast<std::uint8_t>(Planet::Venus)};
  c[5] = {kMars, BodyKind::Planet, Limb::None, static_cast<std::uint8_t>(Planet::Mars)};
  c[6] = {kJupiter, BodyKind::Planet, Limb::None, static_cast<std::uint8_t>(Planet::Jupiter)};
  c[7] = {kSaturn, BodyKind::Planet, Limb::None, static_cast<std::uint8_t>(Planet::Saturn)};
  for (std::size_t i = 0; i < kStarNames.size(); ++i) {
    c[8 + i] = {kStarNames[i], BodyKind::Star, Limb::None, static_cast<std::uint8_t>(i)};
  }
  c[kCatalogueSize - 1] = {kAries, BodyKind::Aries, Limb::None, 0};
  return c;
}
}  // namespace detail

// Every body the almanac serves, in the order of kBodyNames, then the first point of Aries.
inline constexpr std::array<Body, detail::kCatalogueSize> kCatalogue = detail::MakeCatalogue();

// The body of a stored name, or nullptr when the catalogue has none of that name.
// Notes:
//  1. The name must be exact: the body-name recognition turns what a navigator types into
//     the stored name first.
constexpr const Body* FindBody(std::string_view name) {
  for (const Body& b : kCatalogue) {
    if (b.name == name) return &b;
  }
  return nullptr;
}

// The catalogue's entry of a stored name that is known to be there.
constexpr const Body& BodyNamed(std::string_view name) { return *FindBody(name); }

inline constexpr const Body& kAriesBody = kCatalogue.back();

// The name of a body's centre: SUN and MOON without the limb, the others as stored. For what
// is taken of the centre whatever limb was typed: a bearing, a lunar distance.
constexpr std::string_view CentreName(const Body& b) {
  return b.IsSun() ? std::string_view("SUN") : b.IsMoon() ? std::string_view("MOON") : b.name;
}

static_assert(kCatalogue[8 + 19].name == "VEGA" && kCatalogue[8 + 51].name == "POLARIS");

}  // namespace almanac
