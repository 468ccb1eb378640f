// Recognition of full or abbreviated body names: the text a navigator types becomes a body
// of the catalogue (almanac/body.h) here, once.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "almanac/body.h"

namespace almanac {

// The low bound of Procyon's row: the shortest beginning taken for PROCYON.
inline constexpr std::string_view kProcyonLowBound = "PR";

// One row of the body table: an entry that is a prefix of high, at least as long as low
// (itself a prefix of high), names the row's body. An exact row has low == high.
//   low, high  the bounds, upper case
//   body       the catalogue's entry that the row names (never nullptr)
struct BodyRow {
  std::string_view low, high;
  const Body* body;
};

// The rows of the body table, in the order they are tried.
std::span<const BodyRow> BodyTable();

// The body an entry names.
// Given: entry, as typed, in upper case.
// Returns: the catalogue's entry of the first row that takes it, or nullptr when none does.
// Notes:
//  1. Only prefixes of a row's high bound are taken, not every text that sorts between its
//     bounds: a star the program does not carry (SCHEAT, between SC and SCHEDAR) is refused
//     rather than reduced as another body.
//  2. A beginning shared by two bodies (AN for Ankaa and Antares, PO for Polaris and Pollux,
//     DE for Deneb and Denebola) is taken by no row and refused; a full name (DENEB) is
//     always its own body.
const Body* RecognisedBody(std::string_view entry);

// A body's forms, for the lists that tell a navigator what to type.
//   shortest   the shortest accepted beginning of its name
//   spellings  its other names and spellings, in table order
struct BodyForms {
  std::string_view shortest;
  std::vector<std::string_view> spellings;
};

// The forms of a stored name (almanac/bodies.h); shortest is the name itself when no row
// begins it.
BodyForms FormsOf(std::string_view name);

// The names of the bodies whose names or spellings begin with the entry, each once, in table
// order: for an entry that is refused, the bodies it could mean (AN: ANTARES, ANKAA).
std::vector<std::string_view> BodiesSharing(std::string_view entry);

}  // namespace almanac
