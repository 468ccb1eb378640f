#include "screen/sight_reduction.h"

#include "screen/form_values.h"
#include "screen/texts.h"
#include "nav/sight_reduction.h"

// The four hour-circle angles of the result screen (nav::ComputeHourCircleAngles).
// Given (in p.s): drLongitude, ghaAries, ghaSunLow, gha. Changes: hourCircleAngles[0..3].
void ComputeHourCircleAngles(Program& p) {
  State& s = p.s;
  const nav::HourCircleAngles a = nav::ComputeHourCircleAngles(s.drLongitude, s.ghaAries, s.ghaSunLow, s.gha);
  for (int i = 0; i < 4; ++i) s.hourCircleAngles[i] = a[i];
}

// Reduces the form's sight to Hc, Zn and the intercept (nav::ReduceSight).
// Given (in p.s): methodText; drLatitude, drLongitude; gha, declination; observedAltitude Ho;
//   quietReduction (1: only the position, the hour angle and the azimuth are taken).
// Changes: lha, reductionLatitude, reductionLongitude, azimuth; unless quiet also
//   azimuthShown, computedAltitude Hc, intercept (minutes, positive away from the body) and
//   the hemisphere texts longitudeSide, latitudeSide, declinationSide.
// Notes:
//  1. A longitude or latitude of 0 takes the west or north text.
void ReduceSight(Program& p) {
  State& s = p.s;
  const nav::Reduction r = nav::ReduceSight(MethodOfText(s.methodText), s.drLatitude, s.drLongitude,
                                            s.gha, s.declination, s.observedAltitude);
  s.lha = r.lha;
  s.reductionLatitude = r.latitude;
  s.reductionLongitude = r.longitude;
  s.azimuth = r.azimuth;
  if (s.quietReduction == 1) return;
  s.azimuthShown = r.azimuth;
  s.computedAltitude = r.computedAltitude;
  s.intercept = r.intercept;
  // Hemisphere texts; only a negative value is east or south.
  s.longitudeSide = std::string(s.reductionLongitude < 0 ? texts::kEastLetter : texts::kWestLetter);
  s.latitudeSide = std::string(s.reductionLatitude < 0 ? texts::kSouthLetter : texts::kNorthLetter);
  s.declinationSide = std::string(s.declination < 0 ? texts::kSouthLetter : texts::kNorthLetter);
}
