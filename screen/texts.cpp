#include "screen/texts.h"

#include <array>

namespace screens {

namespace texts {

namespace {
constexpr std::array kAll = {
#define CELNAV_TEXT(name, text) name,
#include "screen/texts.def"
#include "screen/start_end_texts.def"
#undef CELNAV_TEXT
};
}  // namespace

// Recorded value of ComputeTextChecksum(). A deliberate change of a text needs a new value
// here; the unit test prints the one to record.
const std::uint64_t kRecordedTextChecksum = 0x93BAD8090DA670F9ULL;

std::span<const std::string_view> AllTexts() { return kAll; }

// Integrity checksum of the fixed texts.
// Returns: the 64-bit FNV-1a hash over each text's length (two bytes) and its bytes, in order.
// Notes:
//  1. The length enters so that moving a character from one text to the next changes the sum.
std::uint64_t ComputeTextChecksum() {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  const auto mix = [&hash](unsigned char byte) {
    hash ^= byte;
    hash *= 0x100000001b3ULL;
  };
  for (std::string_view text : kAll) {
    mix(static_cast<unsigned char>(text.size() & 0xFF));
    mix(static_cast<unsigned char>(text.size() >> 8));
    for (char c : text) mix(static_cast<unsigned char>(c));
  }
  return hash;
}

bool TextsIntact() { return ComputeTextChecksum() == kRecordedTextChecksum; }

}  // namespace texts

}  // namespace screens
