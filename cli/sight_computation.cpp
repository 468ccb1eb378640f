#include "cli/sight_computation.h"

#include <cmath>

#include "console/format.h"
#include "entry/time_reduction.h"
#include "almanac/bodies.h"
#include "almanac/ephemeris.h"
#include "main/field_printers.h"
#include "main/texts.h"
#include "sight/altitude_corrections.h"
#include "sight/compute.h"
#include "sight/sight_reduction.h"

namespace cli {

namespace {

// A console with no screen, keyboard or printer: the routines of the form draw into it (the
// beyond-horizon warning) and nothing is kept, so memory stays constant over any number of
// sights.
class SilentConsole : public console::Console {
 public:
  std::string ReadKey() override { EndProgram(2); }
  std::optional<std::string> PollKey() override { return std::nullopt; }
  void FlushKeys() override {}
  void Tone(int, int) override {}
  double Clock() override { return clock_; }
  void Wait(double seconds) override { clock_ += seconds; }
  bool PrinterLine(std::string_view) override { return true; }

 private:
  double clock_ = 0;
};

// Days from 1970-01-01 to a date (Hinnant's days-from-civil).
long DaysFromCivil(long y, long m, long d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

// The months the almanac serves, for the message of a date outside them: "January to
// December 2028"; "no month" when it serves none.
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
  return std::string(kNames[first - 1]) + " to " + kNames[last - 1] + " " +
         std::to_string(almanac::kAlmanacYear);
}

// Hinnant's civil-from-days.
void CivilFromDays(long z, int& year, int& month, int& day) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

double SecondsOfDay(int year, int month, int day) {
  return static_cast<double>(DaysFromCivil(year, month, 1) + day - 1) * 86400.0;
}

// The result figures of the computed sight in the state.
// Notes:
//  1. The Greenwich date follows from the local year and the day of the year that the time
//     reduction gave (which may be 0 or one past the year's last day).
//  2. SHA is a star's only; SD the Sun's and the Moon's; HP the Moon's.
SightResult ResultOfState(const State& s, std::string id) {
  SightResult r;
  r.id = std::move(id);
  r.body = s.bodyName;
  const long days = DaysFromCivil(static_cast<long>(s.year), 1, 1) + static_cast<long>(s.dayOfYear) - 1;
  CivilFromDays(days, r.utYear, r.utMonth, r.utDay);
  r.utHours = s.universalTime;
  r.utSeconds = static_cast<double>(days) * 86400.0 + std::round(s.universalTime * 3600.0);
  r.gha = s.gha;
  r.declination = s.declination;
  r.star = almanac::IsStar(s.bodyName);
  r.sha = r.star ? s.sha : 0.0;
  const bool moon = s.bodyName == almanac::kMoonLowerLimb || s.bodyName == almanac::kMoonUpperLimb;
  const bool sun = s.bodyName == almanac::kSunLowerLimb || s.bodyName == almanac::kSunUpperLimb;
  r.hasParallax = moon;
  r.hasSemiDiameter = sun || moon;
  r.horizontalParallax = moon ? s.horizontalParallax : 0.0;
  // The Moon's semi-diameter is the one the corrections take from its parallax.
  r.semiDiameter = sun ? s.semiDiameter : (moon ? MoonSemiDiameter(s.horizontalParallax) : 0.0);
  r.dip = s.dip;
  r.refraction = s.refraction;
  r.additional = s.additionalCorrection;
  r.apparentAltitude = s.apparentAltitude;
  r.observedAltitude = s.observedAltitude;
  r.latitude = s.reductionLatitude;
  r.longitude = s.reductionLongitude == 0 ? 0.0 : -s.reductionLongitude;
  r.lha = s.lha;
  r.computedAltitude = s.computedAltitude;
  r.azimuth = s.azimuthShown;
  r.intercept = s.intercept;
  r.direction = std::string(s.intercept > 0 ? texts::kAwayText : texts::kTowardText);
  return r;
}

SightComputer::SightComputer(double refractionFactor)
    : console_(std::make_unique<SilentConsole>()),
      program_(std::make_unique<Program>(*console_)),
      refractionFactor_(refractionFactor) {}

SightComputer::~SightComputer() = default;

// One sight through the form's chain: time reduction, almanac, hour-circle angles,
// corrections, reduction.
// Notes:
//  1. The state starts afresh for every sight, so nothing of one row reaches the next.
//  2. The watch correction in seconds converts as the form converts it.
bool SightComputer::Compute(const SightInput& in, SightResult& result, RowFault& fault) {
  Program& p = *program_;
  p.s = State{};
  State& s = p.s;
  s.refractionFactor = refractionFactor_;
  // The form's fields.
  s.bodyName = in.body;
  s.methodText = std::string(in.assumedPosition ? texts::kAssumedPositionText : texts::kConciseTableText);
  s.drLatitude = in.latitude;
  s.drLongitude = in.longitude == 0 ? 0.0 : -in.longitude;
  s.eyeHeight = in.artificialHorizon ? 0.0 : in.eyeHeight;
  s.artificialHorizon = in.artificialHorizon ? 1 : 0;
  s.distanceUnit = static_cast<Flag>(in.distanceUnit);
  s.horizonDistance = in.distance;
  s.sextantAltitude = in.sextantAltitude;
  s.indexCorrection = in.indexCorrectionMinutes / 60.0;
  s.year = in.year;
  s.month = in.month;
  s.localDay = in.day;
  s.dateNumber = in.day * 100.0 + in.month;
  s.packedWatchTime = in.packedTime;
  s.watchTime = PackedTimeToHours(in.packedTime);
  s.watchCorrection = in.watchCorrectionSeconds;
  s.watchCorrectionHours = PackedTimeToHours(in.watchCorrectionSeconds);
  s.timeKind = in.timeKind;
  TimeReduction(p);
  // The almanac holds one year, and the bodies for some of its months.
  if (s.year != almanac::kAlmanacYear || !almanac::IsServedMonth(in.month) ||
      !almanac::IsServedBody(s.bodyName)) {
    fault.column = in.fromStamp ? "ut" : "date";
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", in.year, in.month, in.day);
    fault.reason = std::string(date) + " is outside the almanac (" + ServedMonths() + ")";
    return false;
  }
  WorkToObservedAltitude(p);
  if (s.abortSight == 1) {
    fault.column = "dist";
    fault.reason = console::Format("the shore line lies beyond the visible horizon (%.1f nmi for %g m)",
                                   kHorizonPerRootMetre * std::sqrt(s.eyeHeight), s.eyeHeight);
    return false;
  }
  ReduceSight(p);
  result = ResultOfState(s, in.id);
  return true;
}

}  // namespace cli
