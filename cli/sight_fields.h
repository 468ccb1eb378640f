// Readers of the values of a sight as a navigator writes them in a sight book.
//
// Each reader takes the text of one field (blanks at the ends are ignored) and gives the
// value, or false with a short reason in `why` (for a message naming the row and column).
// Angles are decimal degrees; latitude north positive, longitude east positive.
#pragma once

#include <string>
#include <string_view>

#include "nav/sight.h"

namespace cli {

// A decimal number: optional sign, digits, optional fraction, optional exponent (1.5e3).
// Nothing else (no "nan" or "inf", no hexadecimal), so that every value read is finite; a
// number too large or too small for a double is refused as out of range.
bool ReadNumber(std::string_view text, double& value, std::string& why);

// A latitude or longitude in any of three spellings:
//   signed decimal degrees, north and east positive     -33.9      151.2083
//   degrees and minutes with the hemisphere letter      33 54.0 S  151 12.5 E  (also 33°54.0'S)
//   the form's packed number with the letter            3354.0 S   15112.5 E
// Given: text; latitude, true for a latitude (N/S, at most 90), false for a longitude (E/W,
//        at most 180).
// Notes:
//  1. A packed number below 60 with a letter ("36.5 N") could be meant as 36.5 degrees or
//     as the packed 0 36.5'; it is refused, with both unambiguous spellings in the reason.
//  2. A number whose last two whole digits and fraction make 60 minutes or more is no packed
//     number: within the limit it is degrees (90 N, 180 E, 75.5 S).
//  3. No spelling takes a number with an exponent: 1E2 could be meant as 1 degree 2 minutes
//     east, and would read as 100 degrees.
bool ReadPosition(std::string_view text, bool latitude, double& degrees, std::string& why);

// An altitude: decimal degrees (62.9733, also with an exponent) or degrees and minutes
// (62 58.4, 62°58.4'; whole degrees and plain minutes).
bool ReadAltitude(std::string_view text, double& degrees, std::string& why);

// A calendar date, YYYY-MM-DD or DD/MM/YYYY (as the form shows it; also D/M/YYYY).
bool ReadDate(std::string_view text, int& year, int& month, int& day, std::string& why);

// A time of day, HH:MM:SS, HH:MM:SS.s, HH:MM or the form's packed HHMMSS; gives the packed
// number hours x 10000 + minutes x 100 + seconds.
bool ReadTime(std::string_view text, double& packedTime, std::string& why);

// A universal time stamp, YYYY-MM-DDTHH:MM:SS (a blank for the T, a trailing Z allowed).
bool ReadStamp(std::string_view text, int& year, int& month, int& day, double& packedTime,
               std::string& why);

// The kind of time: zone (ZT, ZONE, or the form's S), daylight (DT, DAYLIGHT, D) or universal
// (UT, UTC, GMT, UNIVERSAL, U).
bool ReadTimeKind(std::string_view text, nav::TimeKind& kind, std::string& why);

// Yes or no: 1, Y, YES, TRUE, AH are yes; 0, N, NO, FALSE or empty are no.
bool ReadYesNo(std::string_view text, bool& yes, std::string& why);

// A distance unit (nav::DistanceUnit): NMI, NM, M (nautical miles),
// KM, CABLE, CABLES, CBL.
bool ReadDistanceUnit(std::string_view text, nav::DistanceUnit& unit, std::string& why);

// The method: DR (also C, DIRECT; the default when empty) or A/P (also AP, ASSUMED).
bool ReadMethod(std::string_view text, bool& assumedPosition, std::string& why);

}  // namespace cli
