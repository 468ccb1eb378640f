#include "screen/body_names.h"

#include "almanac/body_names.h"
#include "screen/cues.h"

namespace screens {

// Body-name recognition.
// Given: bodyName, the entry (upper case). Changes: bodyName, to its canonical name.
// Returns: false when no row takes the entry; the error cue has then been played and
// bodyName still holds the refused entry.
bool RecogniseBody(Program& p) {
  const almanac::Body* body = almanac::RecognisedBody(p.s.bodyName);
  if (body == nullptr) {
    CueError(p);
    return false;
  }
  p.s.bodyName = std::string(body->name);
  return true;
}

}  // namespace screens
