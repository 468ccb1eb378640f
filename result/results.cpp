#include "result/results.h"

#include <cmath>
#include <optional>

#include "console/format.h"
#include "almanac/body.h"
#include "almanac/calendar.h"
#include "almanac/ephemeris.h"
#include "screen/almanac_year.h"
#include "screen/form_values.h"
#include "screen/field_printers.h"
#include "screen/form_sight.h"
#include "screen/defaults.h"
#include "screen/texts.h"
#include "nav/angles.h"
#include "nav/packed.h"
#include "nav/sight_checks.h"
#include "nav/sight_words.h"
#include "screen/cues.h"
#include "screen/notice.h"

namespace screens {

namespace {

std::string S(std::string_view text) { return std::string(text); }

// An angle field (format pair A) or a position field (pair B) at (row, column).
// Returns: the angle as shown.
nav::SplitAngle AngleAt(Program& p, int row, int column, std::string_view label, double value,
                        std::string_view suffix = {}, bool position = false) {
  return position ? PrintPositionField(p, row, column, label, value, suffix)
                  : PrintAngleField(p, row, column, label, value, suffix);
}

// An altitude (Hs doubled, Ha, Ho) at (row, column): its magnitude, and its minus sign when it
// lies below 0.
void AltitudeAt(Program& p, int row, int column, std::string_view label, double value) {
  ShowAngleSign(p, row, column, AngleAt(p, row, column, label, value), value);
}

// A time field at (row, 5).
void TimeAt(Program& p, int row, std::string_view label, double hours) {
  PrintTimeField(p, row, 5, label, hours);
}

// A labelled number through one of the result formats, at (row, column), line not ended.
void ValueAt(Program& p, int row, int column, std::string_view format, std::string_view label,
             double value, std::string_view after = {}) {
  p.con.PrintAt(row, column, console::Format(format, S(label).c_str(), value) + S(after));
}


// The Greenwich day of the month as a calendar shows it: the time reduction may hand on day 0
// or the day after the month's last (the month is kept for the almanac block).
double CalendarDay(double day, int month, int year) {
  if (month < 1 || month > 12) return day;
  if (day < 1) return almanac::MonthDays(year, month == 1 ? 12 : month - 1);
  if (day > almanac::MonthDays(year, month)) return 1;
  return day;
}

// The left column of rows 7-10: zone time, zone description, universal time, Greenwich date;
// the middle column: the four hour-circle angles; the right column: dip, small corrections,
// double and apparent altitude.
void ShowTimesAndSmallCorrections(Program& p) {
  State& s = p.s;
  const bool universal = s.form.timeKind == nav::TimeKind::Universal;
  const std::string_view labels[4] = {texts::kUniversalTimeText, texts::kAriesLabel, texts::kSunLabel,
                                      texts::kBodyAngleLabel};
  for (int i = 0; i < 4; ++i) {
    ValueAt(p, 7 + i, 34, texts::kFormatF1, labels[i], s.result.angles[i]);
  }
  if (!universal) TimeAt(p, 7, texts::kZoneTimeLabel, s.time.zoneTime);
  ValueAt(p, 7, 59, texts::kFormatF4, texts::kDipLabel, s.result.corrections.dip * 60.0, texts::kMinutesText);
  if (!universal) ValueAt(p, 8, 5, texts::kFormatF3, texts::kZoneDescriptionLabel, s.time.zoneDescription);
  if (std::fabs(s.result.corrections.smallCorrections) > kSmallCorrectionsBig) {
    AngleAt(p, 8, 59, texts::kSmallCorrectionsLabel, s.result.corrections.smallCorrections);
    p.con.PrintAt(8, 66, s.result.corrections.smallCorrections < 0 ? texts::kNegativeMarker : texts::kPositiveMarker);
  } else {
    ValueAt(p, 8, 59, texts::kFormatF2, texts::kSmallCorrectionsLabel, s.result.corrections.smallCorrections * 60.0);
  }
  TimeAt(p, 9, texts::kUniversalTimeLabel, s.time.instant.ut);
  if (s.form.artificialHorizon) AltitudeAt(p, 9, 59, texts::kDoubleAltitudeLabel, s.result.corrections.doubleAltitude);
  if (!universal) {
    const double day = CalendarDay(s.time.instant.dayOfMonth, s.form.month, s.form.year);
    p.con.PrintAt(10, 5, texts::kGreenwichDateLabel);
    p.con.PrintAt(10, 12, console::Format(day < 10 ? texts::kDayFormatShort : texts::kDayFormat, day));
  }
  AltitudeAt(p, 10, 59, texts::kApparentAltitudeLabel, s.result.corrections.apparentAltitude);
}

// Rows 12 to 15: the almanac values with the increments, and the correction chain to Ho.
void ShowAlmanacAndCorrections(Program& p) {
  State& s = p.s;
  const bool star = !s.result.almanac.starMarker.empty();
  const bool showParts = almanac::Carries(s.form.year) && s.result.corrections.additionalCorrection != 0;
  if (star) {
    AngleAt(p, 12, 5, texts::kShaLabel, s.result.almanac.sha);
    AngleAt(p, 13, 5, texts::kAriesHourLabel, s.result.almanac.ghaAriesHour);
    AngleAt(p, 14, 5, texts::kIncrementLabel, s.result.almanac.ariesIncrement);
  } else {
    if (s.form.body->IsMoon()) {
      ValueAt(p, 12, 59, texts::kFormatF2, texts::kParallaxLabel, s.result.almanac.horizontalParallax * 60.0);
    } else if (showParts) {
      ValueAt(p, 12, 59, texts::kFormatF2, texts::kMainCorrectionLabel, s.result.corrections.mainCorrection * 60.0);
    }
    AngleAt(p, 13, 5, texts::kGhaHourLabel, s.result.almanac.ghaHour);
    if (showParts) {
      ValueAt(p, 13, 59, texts::kFormatF2, texts::kAdditionalCorrectionLabel, s.result.corrections.additionalCorrection * 60.0);
    }
    double increment = s.result.almanac.gha - s.result.almanac.ghaHour;
    AngleAt(p, 14, 5, texts::kIncrementLabel, nav::NormDegrees(increment));
  }
  ValueAt(p, 14, 59, texts::kFormatF4, texts::kTotalCorrectionLabel, s.result.corrections.totalCorrection * 60.0,
          texts::kMinutesText);
  AngleAt(p, 15, 5, texts::kGhaLabel, s.result.almanac.gha);
  if (!star) {
    const double change = (std::fabs(s.result.almanac.declination) - std::fabs(s.result.almanac.declinationHour)) * 60.0;
    if (std::fabs(change) >= kDeclinationChangeMin) {
      AngleAt(p, 13, 31, texts::kDeclinationHourLabel, s.result.almanac.declinationHour, DeclinationSide(s.result.almanac), true);
      ValueAt(p, 14, 31, texts::kFormatF5, texts::kDeclinationChangeLabel, change);
    }
  }
  AngleAt(p, 15, 31, texts::kDeclinationLabel, s.result.almanac.declination, DeclinationSide(s.result.almanac), true);
  AltitudeAt(p, 15, 59, texts::kObservedAltitudeLabel, s.result.corrections.observedAltitude);
}

// Rows 17 to 21: the position used, LHA, Hc, Ho, the intercept and the azimuth.
void ShowReduction(Program& p) {
  State& s = p.s;
  const bool concise = s.dialogue.pageThreeMode;
  AngleAt(p, 17, 5, texts::kResultLongitudeLabel, s.result.reduction.longitude, LongitudeSide(s.result.reduction));
  if (concise) p.con.PrintAt(17, 5, texts::kConciseNote);
  AngleAt(p, 17, 59, concise ? texts::kConciseLatitudeLabel : texts::kResultLatitudeLabel,
          s.result.reduction.latitude, LatitudeSide(s.result.reduction));
  AngleAt(p, 18, 5, texts::kLhaLabel, s.result.reduction.lha);
  const bool below = s.result.reduction.computedAltitude < 0;
  if (below) p.con.SetColour(31, 0);
  if (!concise) {
    const nav::SplitAngle hc = AngleAt(p, 19, 5, texts::kComputedAltitudeLabel, s.result.reduction.computedAltitude);
    // An Hc a hair below 0 that shows as 0 degrees 00.0' keeps its mark but takes no minus.
    p.con.PrintAt(19, 10, below && !ShowsAsZero(hc) ? texts::kNegativeMarker : std::string_view{});
    p.con.PrintAt(19, 22, below ? texts::kBelowHorizonMark : std::string_view{});
  }
  p.con.SetColour(7, 0);
  if (!concise) AltitudeAt(p, 20, 5, texts::kObservedAltitudeLabel, s.result.corrections.observedAltitude);
  const double size = std::fabs(s.result.reduction.intercept);
  if (!concise) {
    p.con.PrintAt(21, 5, console::Format(texts::kFormatF6, S(texts::kInterceptLabel).c_str(), size,
                                         S(nav::DirectionWord(s.result.reduction.direction)).c_str()));
    ValueAt(p, 21, 59, texts::kFormatF4, texts::kAzimuthLabel, s.result.reduction.azimuth, texts::kDegreeText);
  }
}

// Minutes of latitude per minute of an error, in the notes of the latitude by Polaris.
std::string PerMinute(double minutes, std::string_view of) {
  if (!(minutes < kPolarisPerMinuteMost)) return console::Format(texts::kPolarisPerMinuteBeyond, S(of).c_str());
  return console::Format(texts::kPolarisPerMinuteFormat, minutes, S(of).c_str());
}

// Rows 18 to 20 of the right column, for a sight of Polaris: the latitude at the DR longitude
// under the latitude of the reduction and, below 10 or above 70 degrees, how far to trust it.
// Notes:
//  1. No field of the result screen uses these cells, whatever the body, method or options.
//  2. Below 10 degrees: how much a minute of Ho moves the latitude, and the spread that the
//     uncertainty of the refraction of a low star gives; above 70: the same minute of Ho and
//     a minute of the DR longitude.
void ShowPolarisLatitude(Program& p) {
  const std::optional<nav::PolarisLatitude>& polaris = p.s.result.polaris;
  if (!polaris) return;
  if (!polaris->solved) {
    p.con.PrintAt(18, 59, console::Format(texts::kPolarisNoSolutionFormat, S(texts::kPolarisLatitudeLabel).c_str()));
    return;
  }
  const nav::SplitAngle shown = nav::SplitDegrees(polaris->latitude);
  const bool south = polaris->latitude < 0 && !ShowsAsZero(shown);
  AngleAt(p, 18, 59, texts::kPolarisLatitudeLabel, polaris->latitude, south ? texts::kSouthLetter : texts::kNorthLetter);
  if (polaris->trust == nav::PolarisTrust::Sound) return;
  p.con.PrintAt(19, 59, PerMinute(polaris->perHo, texts::kObservedAltitudeLabel));
  if (polaris->trust == nav::PolarisTrust::LowAltitude) {
    p.con.PrintAt(20, 59, console::Format(texts::kPolarisRefractionFormat,
                                          std::fmin(polaris->refractionSpread, kPolarisSpreadMost)));
  } else {
    p.con.PrintAt(20, 59, PerMinute(polaris->perLongitude, texts::kResultLongitudeLabel));
  }
}

// Row 24, right of the distance note: the signs of a blunder that the checks of the sight
// found, each a short mark after the lead ("! Hc<0 Int>60' Ha<5\xF8"); nothing when none.
// Notes:
//  1. The same checks give the warning column of the sight-book commands (nav/sight_checks.h).
//  2. The whole slot is written, blank when no check failed, so that no mark of an earlier
//     sight stays.
void ShowSightChecks(Program& p) {
  const nav::SightChecks checks = nav::CheckSight(p.s.result.corrections, p.s.result.reduction);
  if (!checks.Any()) {
    p.con.Blank(24, kSightCheckColumn, kSightCheckWidth);
    return;
  }
  std::string text(texts::kSightCheckLead);
  const auto add = [&](bool failed, std::string_view mark) {
    if (failed) text += ' ' + S(mark);
  };
  add(checks.belowHorizon, texts::kBelowHorizonCheck);
  add(checks.largeIntercept, texts::kLargeInterceptCheck);
  add(checks.lowAltitude, texts::kLowAltitudeCheck);
  text.resize(kSightCheckWidth, ' ');
  p.con.SetColour(15, 0);
  p.con.PrintAt(24, kSightCheckColumn, text);
  p.con.SetColour(7, 0);
}

// The current sight as kept for a two-sight fix.
void RecordSight(Program& p) {
  State& s = p.s;
  SightRecord& r = s.sightRecord;
  r.drLatitude = s.form.drLatitude;
  r.drLongitude = s.form.drLongitude;
  r.gha = s.result.almanac.gha;
  r.declination = s.result.almanac.declination;
  r.azimuth = s.result.reduction.azimuth;
  r.observedAltitude = s.result.corrections.observedAltitude;
  r.interceptSize = std::fabs(s.result.reduction.intercept);
  r.directionText = S(nav::DirectionWord(s.result.reduction.direction));
  const nav::SplitTime ut = nav::SplitHours(s.time.instant.ut);
  r.utHours = ut.hours;
  r.utMinutes = ut.minutes;
  r.utSeconds = ut.seconds;
  r.methodText = S(MethodText(s.form.method));
  r.methodTag.clear();
  r.bodyName = S(s.form.body->name);
}

// One log line per shown extended block; an empty line after every second one.
void PrintLogLine(Program& p) {
  State& s = p.s;
  const std::string line = console::Format(texts::kLogFormat, S(s.form.body->name).c_str(), s.result.almanac.sha, s.result.almanac.declination,
                                           AlmanacStampText(s).c_str());
  bool written = p.con.PrinterLine(line);
  if (s.dialogue.logPhase) {
    s.dialogue.logPhase = false;
  } else {
    s.dialogue.logPhase = true;
    written = p.con.PrinterLine("") && written;
  }
  if (!written) {
    p.con.SetColour(15, 0);
    p.con.PrintAt(24, kRowNoticeColumn, texts::kPrinterNotice);
    p.con.SetColour(7, 0);
  }
}

}  // namespace


// The result screen: every value of the sight written into the form's result slots.
// Notes:
//  1. Fields show magnitudes; the sign is carried by the hemisphere text or a marker.
//  2. With the concise-table method the direct results (Hc, Ho again, intercept, azimuth)
//     are withheld: the concise worksheet page gives them.
Place ShowResults(Program& p) {
  State& s = p.s;
  s.dialogue.pages.shown = PageShown::None;
  if (s.form.method == nav::Method::DeadReckoning) s.dialogue.pageThreeMode = true;
  if (!s.dialogue.plainLayout) p.con.PrintAt(6, 29, texts::kResultTitleSurround);
  p.con.PrintAt(6, 31, texts::kResultTitle);
  ShowTimesAndSmallCorrections(p);
  ShowAlmanacAndCorrections(p);
  ShowReduction(p);
  ShowPolarisLatitude(p);
  ShowSightChecks(p);
  s.dialogue.pages.drawn = PageDrawn::None;
  RecordSight(p);
  if (s.dialogue.extendedLines) ShowExtendedBlock(p);
  return Place::ResultPromptFull;
}

// The extended block: SHA of the body (not for a star), GHA of Aries and its LHA from the
// low-precision part, in the middle column of rows 17 to 20; then the log line when on.
void ShowExtendedBlock(Program& p) {
  State& s = p.s;
  if (!s.dialogue.plainLayout) {
    const std::string pieces(6, '\xC4');
    p.con.PrintAt(17, 29, S(texts::kSeparatorLeft) + pieces + S(texts::kSeparatorMiddle) + pieces +
                              S(texts::kSeparatorRight));
  }
  p.con.PrintAt(17, 36, texts::kExtendedTitle);
  if (s.result.almanac.starMarker.empty()) {
    AngleAt(p, 18, 33, texts::kShaLabel, s.result.almanac.sha, texts::kAriesBlockSuffix);
    p.con.PrintAt(18, 28, texts::kRowMarker);
  }
  AngleAt(p, 19, 33, texts::kAriesGhaLabel, s.result.almanac.ghaAries, texts::kAriesBlockSuffix);
  p.con.PrintAt(19, 28, texts::kRowMarker);
  p.con.PrintAt(20, 28, console::Format(texts::kAriesLhaFormat, S(texts::kAriesLhaLabel).c_str(), s.result.almanac.lhaAries));
  if (s.dialogue.printerLog) PrintLogLine(p);
}

}  // namespace screens
