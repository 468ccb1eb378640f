// The result rows of celnav reduce (and of the form's sight log): CSV, JSON lines, and the
// navigator's notation of the screens.
#pragma once

#include <string>

#include "cli/sight_computation.h"

namespace cli {

enum class Notation {
  Decimal,  // degrees with 8 decimals (0.0001' is kept), corrections in degrees
  Nav,      // as the screens show them: degrees and minutes to 0.1', corrections in minutes
};

// The header of the result columns, comma separated, without a line end.
std::string ResultHeader();
// One result row in CSV (the columns of ResultHeader), without a line end.
std::string ResultCsv(const SightResult& r, Notation notation);
// The same row appended to a line that the caller reuses from row to row.
void AppendResultCsv(std::string& out, const SightResult& r, Notation notation);
// The result columns of the form's sight log, after its input columns: the same as
// ResultCsv without id, body, polaris_lat and warning (a log keeps the columns it was begun with),
// and with ut, lat and lon named ut_used, lat_used and lon_used, so that no column name is
// given twice.
std::string ResultHeaderForLog();
std::string ResultCsvForLog(const SightResult& r);
// One result as a JSON object on one line, without a line end.
std::string ResultJson(const SightResult& r, Notation notation);
// The same object appended to a line that the caller reuses from row to row.
void AppendResultJson(std::string& out, const SightResult& r, Notation notation);

// A number with the given decimals, never -0 (a value that rounds to zero has no sign).
std::string Fixed(double value, int decimals);
// An angle as the screens show it: whole degrees and minutes to 0.1' ("63 15.2'"), with a
// hemisphere letter when one is given (positive, negative), e.g. "N" and "S".
std::string NavAngle(double degrees, const char* positive = nullptr, const char* negative = nullptr);
// The Greenwich time stamp of a result, YYYY-MM-DDTHH:MM:SS.
std::string Stamp(const SightResult& r);
// A text as a JSON string literal, always valid JSON (see AppendJsonString).
std::string JsonString(const std::string& text);

}  // namespace cli
