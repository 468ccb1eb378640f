/*
 * Carries out one option per call by changing the state, without printing. Most cases set a single
 * field; the horizon options go through the horizon routines because the height of eye must change
 * with them.
 */
#include "screen/option_words.h"

#include "screen/horizon.h"

namespace screens {

void ApplyOption(Program& p, Option option) {
  State& s = p.s;
  switch (option) {
    case Option::Flag: break;
    // With a height of eye of 10, this saves 10, sets the height to 0 and ends the distance.
    case Option::HorizonOn: ArtificialHorizonOn(p); break;
    case Option::HorizonOff: ArtificialHorizonOff(p); break;
    case Option::MilesFirst:
    case Option::Miles: s.form.distanceUnit = kDistanceMiles; break;
    case Option::Kilometres: s.form.distanceUnit = kDistanceKilometres; break;
    case Option::Cables: s.form.distanceUnit = kDistanceCables; break;
    // Only the unit is cleared; horizonDistance keeps its number.
    case Option::DistanceOff: s.form.distanceUnit = kDistanceOff; break;
    case Option::SoundOff: s.dialogue.soundOff = true; break;
    case Option::SoundOn: s.dialogue.soundOff = false; break;
    case Option::ExtendedOn: s.dialogue.extendedLines = true; break;
    case Option::ExtendedOff: s.dialogue.extendedLines = false; break;
    case Option::CaptionOn: s.dialogue.captionOn = true; break;
    case Option::CaptionOff: s.dialogue.captionOn = false; break;
    case Option::PlainOn: s.dialogue.plainLayout = true; break;
    case Option::PlainOff: s.dialogue.plainLayout = false; break;
  }
}

}  // namespace screens
