#include "result/compute.h"

#include "almanac/ephemeris.h"
#include "screen/texts.h"
#include "screen/altitude_corrections.h"
#include "screen/cues.h"
#include "screen/notice.h"
#include "screen/sight_reduction.h"

// Works a sight from its time-reduced instant to the observed altitude: the almanac values of
// the body, the hour-circle angles and the corrections to Ho.
// Given: p, the state after the time reduction (universal time, days, month, year, body, DR
//   longitude west positive, the sextant group).
// Changes: the almanac values, the hour-circle angles, the corrections and Ho; abortSight = 1
//   when the shore line lies beyond the visible horizon (the caller decides what follows).
// Notes:
//  1. The star marker is cleared first: the almanac sets it only for a star, and a body
//     changed through the position group alone must not inherit the marker of a star.
//  2. The form's computation and the command line's sights both come here, so that a sight
//     typed into the form and the same sight in a sight book give the same figures.
void WorkToObservedAltitude(Program& p) {
  State& s = p.s;
  s.starMarker.clear();
  const almanac::Body* body = almanac::FindBody(s.bodyName);
  const almanac::Instant t{static_cast<int>(s.year), static_cast<int>(s.month), static_cast<int>(s.dayOfMonth),
                           static_cast<int>(s.dayOfYear), s.universalTime};
  const almanac::AlmanacValues v = almanac::Ephemeris(body ? *body : almanac::kAriesBody, t, s.drLongitude);
  s.gha = v.gha;
  s.declination = v.declination;
  s.ghaHour = v.ghaHour;
  s.declinationHour = v.declinationHour;
  s.ghaAries = v.ghaAries;
  s.lhaAries = v.lhaAries;
  s.ghaAriesHour = v.ghaAriesHour;
  s.ariesIncrement = v.ariesIncrement;
  s.ghaSunLow = v.ghaSunLow;
  s.semiDiameter = v.semiDiameter;
  // SHA and HP are the body's own: other bodies leave the figures shown before.
  if (body && body->kind != almanac::BodyKind::Aries) s.sha = v.sha;
  if (body && body->IsMoon()) s.horizontalParallax = v.horizontalParallax;
  s.starMarker = std::string(v.starMarker);
  ComputeHourCircleAngles(p);
  CorrectAltitude(p);
}

// Computes the sight from the form's values.
// Returns: the result screen; or, when the shore line lies beyond the visible horizon, the
// sextant group of the form, so that the distance is asked again.
// Notes:
//  1. The time values come from the time reduction that ended the field entry.
//  2. A computed sight goes to the sight log when the command line asked for one; a row that
//     cannot be written is told on row 24, where the printer's notice stands, and the
//     program goes on.
Place ComputeSight(Program& p) {
  State& s = p.s;
  // The message replaces the typed line; the hour-circle angles replace the message.
  ClearRow7Field(p);
  p.con.SetColour(15, 0);
  p.con.Locate(7, 34, false);
  p.con.PrintLine(texts::kComputingMessage);
  p.con.SetColour(7, 0);
  // The almanac, the hour-circle angles and Ho; then Hc, Zn and the intercept.
  WorkToObservedAltitude(p);
  if (s.abortSight == 1) {
    s.abortSight = 0;
    s.groupEdit = GroupEdit::Whole;
    return Place::EntrySextantGroup;
  }
  ReduceSight(p);
  if (p.sightLog && !p.sightLog(s)) {
    p.con.SetColour(15, 0);
    p.con.PrintAt(24, kRowNoticeColumn, texts::kSightLogNotice);
    p.con.SetColour(7, 0);
  }
  return Place::Results;
}
