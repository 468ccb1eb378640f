#include "sight/compute.h"

#include "ephemeris/ephemeris.h"
#include "main/texts.h"
#include "navmath/angles.h"
#include "sight/altitude_corrections.h"
#include "sight/cues.h"
#include "sight/sight_reduction.h"

// Computes the sight from the form's values.
// Returns: the result screen; or, when the shore line lies beyond the visible horizon, the
// sextant group of the form, so that the distance is asked again.
// Notes:
//  1. The time values come from the time reduction that ended the field entry.
//  2. The star marker is cleared first: the almanac sets it only for a star, and a body
//     changed through the position group alone must not inherit the marker of a star.
//  3. A computed sight goes to the sight log when the command line asked for one; a row that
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
  // The almanac values of the body for the instant.
  s.starMarker.clear();
  double radiansPerDegree = navmath::kRadiansPerDegree;
  ephemeris::Ephemeris(radiansPerDegree, s.universalTime, s.dayOfMonth, s.dayOfYear, s.month, s.year,
                       s.bodyName, s.drLongitude, s.gha, s.declination, s.ghaHour, s.declinationHour,
                       s.sha, s.ghaAries, s.lhaAries, s.ghaAriesHour, s.ariesIncrement, s.ghaSunLow,
                       s.horizontalParallax, s.semiDiameter, s.starMarker);
  // Hour-circle angles, corrections to Ho, reduction to Hc, Zn and the intercept.
  ComputeHourCircleAngles(p);
  CorrectAltitude(p);
  if (s.abortSight == 1) {
    s.abortSight = 0;
    s.groupEdit = 0;
    return Place::EntrySextantGroup;
  }
  ReduceSight(p);
  if (p.sightLog && !p.sightLog(s)) {
    p.con.SetColour(15, 0);
    p.con.PrintAt(24, 3, texts::kSightLogNotice);
    p.con.SetColour(7, 0);
  }
  return Place::Results;
}
