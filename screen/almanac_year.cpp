#include "screen/almanac_year.h"

#include <cmath>

#include "almanac/calendar.h"
#include "console/format.h"
#include "screen/texts.h"

namespace screens {

std::string AlmanacStampText(const State& s) {
  return console::Format(texts::kAlmanacStampFormat, s.almanacYear);
}

std::string AlmanacNoticeText(const State& s) {
  return console::Format(texts::kAlmanacNoticeFormat, s.almanacYear);
}

bool DayExistsInYear(double dateNumber, double year) {
  // The month part is at most .12 of a day number, so the nearest integer is the day.
  const double q = dateNumber / 100.0;
  const double day = std::round(q);
  const double month = std::round(100.0 * (q - std::trunc(q)));
  if (month < 1 || month > 12) return true;
  return day <= almanac::MonthDays(static_cast<int>(std::round(year)), static_cast<int>(month));
}

bool ReturnToAlmanacYear(Program& p) {
  State& s = p.s;
  if (!DayExistsInYear(s.dateNumber, s.almanacYear)) return false;
  s.logPhase = 0;
  s.year = s.almanacYear;
  return true;
}

}  // namespace screens
