#include "cli/almanac_pages.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>

#include "almanac/calendar.h"
#include "almanac/year_span.h"
#include "cli/almanac_appendix.h"
#include "cli/csv.h"
#include "cli/daily_pages.h"
#include "cli/file_output.h"
#include "cli/option_parser.h"
#include "cli/pdf_pages.h"
#include "cli/sight_fields.h"

namespace cli {

namespace {

constexpr int kExitUsage = 2;
constexpr const char* kWho = "celnav almanac";
constexpr const char* kUsage = "usage: celnav almanac --pages FROM TO [--pdf FILE] [--paper a4|letter]";
// A span longer than this (days) tells its progress.
constexpr long kQuietDays = 31;

// The request read from the words.
struct PagesRequest {
  long first = 0, last = 0;  // day numbers from 1970-01-01
  std::string pdf;           // empty: text on standard output
  Paper paper = Paper::A4;
};

bool Fail(std::ostream& err, const std::string& message) {
  err << kWho << ": " << message << '\n';
  return false;
}

// A date of the pages, within the years the almanac carries.
std::optional<long> PageDay(const std::string& text, const char* what, std::ostream& err) {
  int y = 0, m = 0, d = 0;
  std::string why;
  if (!ReadDate(text, y, m, d, why)) {
    Fail(err, std::string(what) + ": " + why);
    return std::nullopt;
  }
  if (!almanac::Carries(y)) {
    std::string message = "--pages takes dates from ";
    message += std::to_string(almanac::kFirstYear);
    message += "-01-01 to ";
    message += std::to_string(almanac::kLastYear);
    message += "-12-31, not '" + ShownText(text) + "'";
    Fail(err, message);
    return std::nullopt;
  }
  return almanac::DaysFromCivil(y, m, d);
}

// Reads FROM TO and the options.
bool ReadRequest(const std::vector<std::string>& words, PagesRequest& r, std::ostream& err) {
  std::vector<std::string> dates;
  const Option options[] = {
      {"--pdf", Option::Value::kNonEmpty,
       [&r](const std::string& v, std::string&) {
         r.pdf = v;
         return true;
       }},
      {"--paper", Option::Value::kText,
       [&r](const std::string& v, std::string&) {
         if (v != "a4" && v != "letter") return false;
         r.paper = v == "a4" ? Paper::A4 : Paper::Letter;
         return true;
       },
       "--paper takes a4 or letter, not '{value}'"},
  };
  OptionRules rules;
  rules.who = kWho;
  rules.unknownAfter = std::string(" (") + kUsage + ")";
  rules.operand = [&dates](const std::string& w) {
    if (w.size() > 1 && w[0] == '-' && w[1] == '-') return false;
    dates.push_back(w);
    return true;
  };
  if (!ParseOptions(words, options, rules, err)) return false;
  if (dates.size() != 2) return Fail(err, kUsage);
  const auto first = PageDay(dates[0], "FROM", err);
  if (!first) return false;
  const auto last = PageDay(dates[1], "TO", err);
  if (!last) return false;
  if (*last < *first) return Fail(err, "TO is before FROM");
  r.first = *first;
  r.last = *last;
  // The pages go to a new file, never over what the command reads or writes beside it.
  if (!r.pdf.empty() && (SameFile(STDIN_FILENO, r.pdf) || SameFile(STDOUT_FILENO, r.pdf) ||
                         SameFile(STDERR_FILENO, r.pdf))) {
    return Fail(err, "--pdf '" + ShownText(r.pdf) + "' is the standard input or output");
  }
  return true;
}

// "2028-03-31" of a day number.
std::string DateText(long dayNumber) {
  int y = 0, m = 0, d = 0;
  almanac::CivilFromDays(dayNumber, y, m, d);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
  return text;
}

// "2028-03" of a day number.
std::string MonthText(long dayNumber) {
  int y = 0, m = 0, d = 0;
  almanac::CivilFromDays(dayNumber, y, m, d);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d", y, m);
  return text;
}

}  // namespace

int RunAlmanacPages(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
                    const char* cairoLibrary) {
  PagesRequest r;
  if (!ReadRequest(words, r, err)) return kExitUsage;
  // Cairo is loaded before any page is worked: without it the command ends at once.
  std::unique_ptr<PdfPages> pdf;
  if (!r.pdf.empty()) {
    std::string why;
    pdf = PdfPages::Begin(r.paper, why, cairoLibrary != nullptr ? cairoLibrary : kCairoLibrary);
    if (!pdf) {
      Fail(err, "cannot draw the PDF: " + why);
      return kExitUsage;
    }
  }
  const long openings = (r.last - r.first) / 3 + 1;
  const bool progress = r.last - r.first + 1 > kQuietDays;
  bool firstPage = true;
  // Each page as text, the pages after the first beginning with a form feed.
  const auto text = [&](const Page& page) {
    if (!firstPage) out << '\f';
    firstPage = false;
    out << PageText(page);
  };
  long done = 0;
  for (long day = r.first; day <= r.last && out; day += 3) {
    const int days = static_cast<int>(std::min<long>(3, r.last - day + 1));
    const Opening o = DailyOpening(day, days);
    if (pdf) {
      pdf->Add(o.left);
      pdf->Add(o.right);
    } else {
      if (!firstPage) out << '\f';
      firstPage = false;
      out << PageText(o.left) << '\n' << PageText(o.right);
    }
    ++done;
    // Told when the next opening begins in another month, and at the end.
    const long next = day + days;
    if (progress && (next > r.last || MonthText(next) != MonthText(day))) {
      err << kWho << ": pages to " << DateText(next - 1) << " done (" << done << " of " << openings
          << " openings)\n";
    }
  }
  int firstYear = 0, lastYear = 0, m = 0, d = 0;
  almanac::CivilFromDays(r.first, firstYear, m, d);
  almanac::CivilFromDays(r.last, lastYear, m, d);
  for (const Page& page : AppendixPages(firstYear, lastYear)) {
    if (pdf) {
      pdf->Add(page);
    } else {
      text(page);
    }
  }
  if (!pdf) return 0;
  std::string bytes, why;
  if (!pdf->Finish(bytes, why) || !WriteFileWhole(r.pdf, bytes, why)) {
    err << kWho << ": cannot write the pages to '" << ShownText(r.pdf) << "': " << why << '\n';
    return kExitUsage;
  }
  return 0;
}

}  // namespace cli
