// Recognition of full or abbreviated body names.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "almanac/body.h"
#include "screen/state.h"

namespace screens {

// One row of the body table: an entry that is a prefix of high, at least as long as low (itself
// a prefix of high), names the canonical body. An exact row has low == high.
struct BodyRow {
  std::string_view low, high, canonical;
};

std::span<const BodyRow> BodyTable();

// A body's forms, for the lists that tell a navigator what to type.
struct BodyForms {
  std::string_view shortest;                 // the shortest accepted beginning of its name
  std::vector<std::string_view> spellings;   // its other names and spellings, in table order
};
// The forms of a canonical name; shortest is the name itself when no row begins it.
BodyForms FormsOf(std::string_view body);
// The canonical name an entry designates, or empty when no row takes it.
std::string_view CanonicalBodyName(std::string_view entry);
// The bodies whose names or spellings begin with the entry, each once, in table order: for
// an entry that is refused, the bodies it could mean (AN: ANTARES, ANKAA).
std::vector<std::string_view> BodiesSharing(std::string_view entry);
// Body-name recognition on the form.
// Given: entry, the name as typed (upper case).
// Returns: the body of the catalogue that the entry names; nullptr, after the error cue,
//   when no row takes it.
const almanac::Body* RecogniseBody(Program& p, std::string_view entry);

}  // namespace screens
