#include "screen/almanac_year.h"

#include <cmath>

#include "almanac/calendar.h"
#include "almanac/year_span.h"
#include "console/format.h"
#include "screen/form_values.h"
#include "screen/texts.h"

namespace screens {

std::string AlmanacStampText(const State& s) {
  return console::Format(texts::kAlmanacStampFormat, static_cast<double>(s.dialogue.almanacYear));
}

std::string AlmanacNoticeText(const State& s) {
  return console::Format(texts::kAlmanacNoticeFormat, static_cast<double>(s.dialogue.almanacYear));
}

namespace {

// The day and the month of a date number; the month part is at most .12 of a day number, so
// the nearest integer is the day.
struct DayAndMonth {
  double day, month;
};
DayAndMonth SplitDateNumber(double dateNumber) {
  const double q = dateNumber / 100.0;
  return {std::round(q), std::round(100.0 * (q - std::trunc(q)))};
}

// A leap year, in which every month has its most days.
constexpr int kLeapYear = 2028;

}  // namespace

bool DayExistsInYear(double dateNumber, int year) {
  const auto [day, month] = SplitDateNumber(dateNumber);
  if (month < 1 || month > 12) return true;
  return day <= almanac::MonthDays(year, static_cast<int>(month));
}

std::string YearRefusalReason() {
  return console::Format(texts::kYearRefusalFormat, almanac::kFirstYear, almanac::kLastYear);
}

std::string DateRefusalReason(double dateNumber, int year) {
  const double q = dateNumber / 100.0;
  const double fraction = 100.0 * (q - std::trunc(q));
  const auto [day, month] = SplitDateNumber(dateNumber);
  // A month that is no whole number from 1 to 12 (2413, 24.5), then a day outside 1 to 31.
  if (std::fabs(fraction - month) > 1e-6 || month < 1 || month > 12) return std::string(texts::kMonthRefusal);
  if (day < 1 || day > 31) return std::string(texts::kDayRefusal);
  const int m = static_cast<int>(month);
  const std::string name(texts::kMonthNames[m - 1]);
  if (day > almanac::MonthDays(kLeapYear, m)) return console::Format(texts::kNoSuchDayFormat, day, name.c_str());
  if (!DayExistsInYear(dateNumber, year)) {
    return console::Format(texts::kNoSuchDayInYearFormat, day, name.c_str(), static_cast<double>(year));
  }
  return {};
}

bool ReturnToAlmanacYear(Program& p) {
  State& s = p.s;
  if (!DayExistsInYear(DateNumber(s), s.dialogue.almanacYear)) return false;
  s.dialogue.logPhase = false;
  s.form.year = s.dialogue.almanacYear;
  return true;
}

}  // namespace screens
