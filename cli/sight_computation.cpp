#include "cli/sight_computation.h"

#include <cmath>

#include "almanac/calendar.h"
#include "almanac/ephemeris.h"
#include "console/format.h"
#include "nav/corrections.h"
#include "nav/packed.h"
#include "nav/sight_checks.h"
#include "nav/sight_words.h"
#include "nav/time_reduction.h"
#include "nav/work.h"

namespace cli {

using almanac::CivilFromDays;
using almanac::DaysFromCivil;

// The months the almanac serves, for the message of a date outside them: "January 2001 to
// December 2050"; "no month" when it serves none.
// Notes:
//  1. The bodies' months are the same in every carried year, so the span runs from the
//     first of them in the first year to the last in the last year.
std::string ServedMonths() {
  static const char* const kNames[12] = {"January", "February", "March", "April", "May", "June", "July",
                                         "August", "September", "October", "November", "December"};
  int first = 0, last = 0;
  for (int m = 1; m <= 12; ++m) {
    if (!almanac::IsServedMonth(m)) continue;
    if (first == 0) first = m;
    last = m;
  }
  if (first == 0) return "no month";
  return std::string(kNames[first - 1]) + " " + std::to_string(almanac::kFirstYear) + " to " +
         kNames[last - 1] + " " + std::to_string(almanac::kLastYear);
}

// The result figures of a worked sight.
// Notes:
//  1. The Greenwich date follows from the local year and the day of the year that the time
//     reduction gave (which may be 0 or one past the year's last day).
//  2. SHA is a star's only; SD the Sun's and the Moon's; HP the one the corrections took,
//     the Sun's, the Moon's, Jupiter's and Saturn's (Ho = Ha + refraction + HP cos Ha +- SD
//     + additional, with the columns as written); the latitude by
//     Polaris that star's, when its circle of equal altitude meets the DR meridian.
//  3. The warning names the signs of a blunder that the result screen shows on row 24.
SightResult ResultOfWork(std::string id, const almanac::Body& body, const almanac::Instant& t,
                         const nav::SightWork& w) {
  SightResult r;
  WriteResultOfWork(r, id, body, t, w);
  return r;
}

// Every field of r is set, so nothing of the sight written before stays.
void WriteResultOfWork(SightResult& r, std::string_view id, const almanac::Body& body,
                       const almanac::Instant& t, const nav::SightWork& w) {
  r.id.assign(id);
  r.body.assign(body.name);
  const long days = DaysFromCivil(t.year, 1, 1) + t.dayOfYear - 1;
  CivilFromDays(days, r.utYear, r.utMonth, r.utDay);
  r.utHours = t.ut;
  r.utSeconds = static_cast<double>(days) * 86400.0 + std::round(t.ut * 3600.0);
  const almanac::AlmanacValues& v = w.almanac;
  r.gha = v.gha;
  r.declination = v.declination;
  r.star = body.IsStar();
  r.sha = r.star ? v.sha : 0.0;
  const bool moon = body.IsMoon(), sun = body.IsSun();
  const nav::Corrections& c = w.corrections;
  r.hasParallax = c.horizontalParallax != 0;
  r.hasSemiDiameter = sun || moon;
  r.horizontalParallax = c.horizontalParallax;
  // The Moon's semi-diameter is the one the corrections take from its parallax.
  r.semiDiameter = sun ? v.semiDiameter : (moon ? c.moonSemiDiameter : 0.0);
  r.dip = c.dip;
  r.refraction = c.refraction;
  r.additional = c.additionalCorrection;
  r.apparentAltitude = c.apparentAltitude;
  r.observedAltitude = c.observedAltitude;
  const nav::Reduction& d = w.reduction;
  r.latitude = d.latitude;
  r.longitude = d.longitude == 0 ? 0.0 : -d.longitude;
  r.lha = d.lha;
  r.computedAltitude = d.computedAltitude;
  r.azimuth = d.azimuth;
  r.intercept = d.intercept;
  r.direction.assign(nav::DirectionWord(d.direction));
  r.hasPolarisLatitude = w.polaris && w.polaris->solved;
  r.polarisLatitude = r.hasPolarisLatitude ? w.polaris->latitude : 0.0;
  nav::WriteSightWarningText(nav::CheckSight(c, d), r.warning);
}

SightComputer::SightComputer(double refractionFactor) : refractionFactor_(refractionFactor) {}

// The sight of a row as the core takes it: its time reduced to Greenwich, the position west
// positive.
// Notes:
//  1. The watch correction in seconds converts as the form converts it.
//  2. Longitudes of the row are east positive; the core's are west positive.
nav::Sight CoreSight(const SightInput& in, double refractionFactor) {
  nav::WatchReading watch;
  watch.watchTime = nav::PackedTimeToHours(in.packedTime);
  watch.watchCorrection = nav::PackedTimeToHours(in.watchCorrectionSeconds);
  watch.kind = in.timeKind;
  const double west = in.longitude == 0 ? 0.0 : -in.longitude;
  watch.longitude = west;
  watch.localDay = in.day;
  watch.month = in.month;
  watch.year = in.year;
  // A time of whole seconds within the day (every stamp and nearly every watch time) takes
  // the short way of the reduction.
  const double packed = in.packedTime;
  if (packed >= 0 && packed < 240000 && packed == std::floor(packed)) {
    const int p = static_cast<int>(packed);
    if (p / 100 % 100 < 60 && p % 100 < 60) watch.wholeSecond = p / 10000 * 3600 + p / 100 % 100 * 60 + p % 100;
  }
  const nav::ReducedTime time = nav::TimeReduction(watch);
  // The reader's entry saves the search of the catalogue by name.
  const almanac::Body* body =
      in.entry != nullptr && in.entry->name == in.body ? in.entry : almanac::FindBody(in.body);
  nav::Sight sight;
  if (body != nullptr) sight.body = *body;
  sight.instant = time.instant;
  sight.method = in.assumedPosition ? nav::Method::AssumedPosition : nav::Method::DeadReckoning;
  sight.latitude = in.latitude;
  sight.longitude = west;
  sight.eyeHeight = in.artificialHorizon ? 0.0 : in.eyeHeight;
  sight.artificialHorizon = in.artificialHorizon;
  sight.distanceUnit = in.distanceUnit;
  sight.distance = in.distance;
  sight.sextantAltitude = in.sextantAltitude;
  sight.indexCorrection = in.indexCorrectionMinutes / 60.0;
  sight.refractionFactor = refractionFactor;
  return sight;
}

// The fault of a row whose sight the core could not work.
bool ObstacleFault(nav::Obstacle obstacle, const SightInput& in, const nav::Sight& sight, RowFault& fault) {
  switch (obstacle) {
    case nav::Obstacle::OutsideAlmanac: {
      // The almanac holds the years of its span, and the bodies for some of their months.
      fault.column = in.fromStamp ? "ut" : "date";
      char date[32];
      std::snprintf(date, sizeof date, "%04d-%02d-%02d", in.year, in.month, in.day);
      fault.reason = std::string(date) + " is outside the almanac (" + ServedMonths() + ")";
      return true;
    }
    case nav::Obstacle::BeyondHorizon:
      fault.column = "dist";
      fault.reason = console::Format("the shore line lies beyond the visible horizon (%.1f nmi for %g m)",
                                     nav::kHorizonPerRootMetre * std::sqrt(sight.eyeHeight), sight.eyeHeight);
      return true;
    case nav::Obstacle::None: break;
  }
  return false;
}

// One sight through the navigation core: time reduction, then almanac, hour-circle angles,
// corrections and reduction.
bool SightComputer::Compute(const SightInput& in, SightResult& result, RowFault& fault) {
  const nav::Sight sight = CoreSight(in, refractionFactor_);
  const nav::SightWork work = nav::WorkBookSight(sight);
  if (ObstacleFault(work.obstacle, in, sight, fault)) return false;
  WriteResultOfWork(result, in.id, sight.body, sight.instant, work);
  return true;
}

}  // namespace cli
