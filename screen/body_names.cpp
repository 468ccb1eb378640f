/*
 * Passes a typed name to the almanac's lookup and adds the audible refusal.
 */
#include "screen/body_names.h"

#include "almanac/body_names.h"
#include "screen/cues.h"

namespace screens {

const almanac::Body* RecogniseBody(Program& p, std::string_view entry) {
  const almanac::Body* body = almanac::RecognisedBody(entry);
  // Heard even with soundOff set; the null still reaches the caller.
  if (body == nullptr) CueError(p);
  return body;
}

}  // namespace screens
