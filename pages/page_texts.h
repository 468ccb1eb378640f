// Fixed texts of the worksheet pages, one per role (code page 437; \xF8 is the degree sign).
#pragma once

#include <string_view>

namespace screens {

namespace page_texts {

// Shared by the three pages.
inline constexpr std::string_view kCaptionLabel = "Cap:";
inline constexpr std::string_view kCaptionEnd = "\xC4";
// DrawPositionBlock picks its block by comparing longitudeSide with kWest, and a static_assert in
// page_calls.cpp ties kWest to texts::kWestLetter, so the two must change together.
inline constexpr std::string_view kNorth = "N", kSouth = "S", kEast = "E", kWest = "W";
inline constexpr std::string_view kPlus = "+", kMinus = "-", kNoSign = " ";
inline constexpr std::string_view kToward = "TOWARD", kAway = "AWAY";
// Shown instead of toward or away when an intercept from an assumed position is below half a
// minute: the line of position passes through the assumed position.
inline constexpr std::string_view kSmallIntercept = "AT A/P";
inline constexpr std::string_view kBracketOpen = "[", kBracketClose = "]";

// Page 3: the concise sight reduction tables.
inline constexpr std::string_view kConciseHeading = "CONCISE SIGHT REDUCTION TABLES";
inline constexpr std::string_view kConciseTag = "Concise tables";
inline constexpr std::string_view kConciseEntryLabel = "Enter with Lat and LHA";
inline constexpr std::string_view kConciseBoxTop =
    "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB";
inline constexpr std::string_view kConciseBoxMiddle = "\xBA                                  \xBA";
inline constexpr std::string_view kConciseBoxBottom =
    "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC";
inline constexpr std::string_view kSmallBoxTop =
    "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB";
inline constexpr std::string_view kSmallBoxMiddle = "\xBA                  \xBA";
inline constexpr std::string_view kSmallBoxBottom =
    "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC";
inline constexpr std::string_view kWestBlockTitle = "West longitude";
inline constexpr std::string_view kEastBlockTitle = "East longitude";
// Each block reads downwards as a subtraction. West: GHA 100 less LHA 60 gives a Lon 40 W; east:
// LHA 140 less GHA 100 gives a Lon 40 E.
inline constexpr std::string_view kGhaLabel = "GHA", kLessLhaLabel = "- LHA", kLhaLabel = "LHA";
inline constexpr std::string_view kLessGhaLabel = "- GHA", kAssumedLongitudeLabel = "= a Lon";
// Printed from column 28, the heads fall at columns 33 (A), 52 (B) and 64 (Z1), where
// DrawReductionBlock starts the figures; moving one means moving the other.
inline constexpr std::string_view kConciseColumns = "     A                  B           Z1";
inline constexpr std::string_view kPLabel = "P", kHColumnLabel = "H", kZ2Label = "Z2";
inline constexpr std::string_view kDeclinationLabel = "Dec", kFLabel = "F";
inline constexpr std::string_view kCorrection1Label = "c1", kCorrection2Label = "c2";
inline constexpr std::string_view kHcLabel = "Hc", kHoLabel = "Ho", kZLabel = "Z";
inline constexpr std::string_view kConciseLatFormat = "Lat %2.0f\xF8 %s        LHA %3.0f\xF8";
// Printed from column 28, this puts the sign of B at 28 + 23 = 51 and that of Z1 at 63. Its
// padding blanks columns 33 and 52, so A and B must be printed after it.
inline constexpr std::string_view kConciseRow8Format = "%-23s%s%-11s%s%5.1f";
inline constexpr std::string_view kSignAtColumn51Format = "%-23s%s";
inline constexpr std::string_view kEntryBoxFormat = "A\xF8 %2.0f    F\xF8 %3.0f";
// P0 takes columns 28 to 30 and the sign of Z2 lands on 63, in line with that of Z1. The padding
// blanks column 33, so H has to be printed afterwards.
inline constexpr std::string_view kConciseRow14Format = "%-3.0f%-32s%s%5.1f";
inline constexpr std::string_view kCorrectionFormat = "%-5s%s%2.0f'";
inline constexpr std::string_view kConciseZFormat = "%-33s%-2s%5.1f";
// The intercept has no sign, so the direction text alone tells its sense. Zn shows tenths here,
// while the hand-back carries wholeZn.
inline constexpr std::string_view kConciseRow20Format = "Int %4.1f' %-7s Zn %5.1f\xF8";

// Page 1: the cosine-haversine method with the ABC azimuth.
inline constexpr std::string_view kHaversineHeading = "COSINE-HAVERSINE SIGHT REDUCTION";
inline constexpr std::string_view kHaversineTag = "Cosine-haversine & ABC";
inline constexpr std::string_view kSumLabel = "Sum logs =";
inline constexpr std::string_view kHcResultLabel = "90-z =", kLopLabel = "LOP  =";
inline constexpr std::string_view kSameName = "SAME NAME", kContraryName = "CONTRARY";
inline constexpr std::string_view kNameMarker = kContraryName;  // shown blinking
inline constexpr std::string_view kBelowTitle = " WARNING ";
inline constexpr std::string_view kBelowLine1 = "Body below the horizon";
inline constexpr std::string_view kBelowLine2 = "(direct Hc below 0):";
inline constexpr std::string_view kBelowLine3 = "no haversine page.";
inline constexpr std::string_view kAngleSlotFormat = "%-6s%s%s %s";
inline constexpr std::string_view kLogSlotFormat = "%-7s%8.5f";      // logarithms (+10)
inline constexpr std::string_view kNaturalSlotFormat = "%-7s%8.5f";  // naturals, 1 and below
inline constexpr std::string_view kNatHavZFormat = "%-3s%8.5f";
inline constexpr std::string_view kShortSlotFormat = "%-3s%8.4f";      // ABC values
inline constexpr std::string_view kShortSlotWideFormat = "%-3s%8.1f";  // ABC values above 1000
// From this value on, four decimals round up to 1000.0000, nine characters in an eight-column
// field, so the one-decimal form is needed; 999.9999 still fits.
inline constexpr double kAbcThreshold = 999.99995;
inline constexpr std::string_view kShortLogFormat = "%-3s%5.1f\xF8";
inline constexpr std::string_view kLopFormat = "%5.1f\xF8";
// Seven characters, as wide as kTableValueFormat. kNoTableValue is -1, so it must be caught before
// formatting, or -1 would print as if it were a table value.
inline constexpr std::string_view kNoValue = "     --";
inline constexpr std::string_view kMeridian = " meridian";
inline constexpr std::string_view kDashRule =
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB4";
inline constexpr std::string_view kDashRuleFromEnd =
    "\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4";
inline constexpr std::string_view kInterceptFormat = "Int %4.1f' %-7s";
inline constexpr std::string_view kAzimuthFormat = "Zn %5.1f\xF8";
inline constexpr std::string_view kHaversineLabels[] = {"LHA t", "Dec d", "L~d", "Lat L", "\xE9",
                                                         "z", "Ho"};
inline constexpr std::string_view kLogHavTLabel = "lhav t", kLogCosDLabel = "lcos d";
inline constexpr std::string_view kLogCosLLabel = "lcos L", kNatHavThetaLabel = "nhav \xE9";
inline constexpr std::string_view kNatHavLatDiffLabel = "nh L~d", kNatHavZLabel = "=z";
inline constexpr std::string_view kALabel = "A", kBLabel = "B", kCLabel = "C", kAzLabel = "Az";
inline constexpr int kWarningToneMs = 180;

// Page 2: the divided triangle of the A and B tables.
inline constexpr std::string_view kDividedHeading = "DIVIDED TRIANGLE: A AND B TABLES";
inline constexpr std::string_view kDividedTag = "A and B tables";
inline constexpr std::string_view kKLLabel = "K~L";
inline constexpr std::string_view kKLabel = "K";
// The value comes in as text, so a number made by kTableValueFormat and the dash of kNoValue can
// share one slot.
inline constexpr std::string_view kTableSlotFormat = "%-5s%s";
inline constexpr std::string_view kTableSlotShortFormat = "%-5s%s";
// Table values are logarithms times 100000, hence no decimals: the log cosecant of 30 degrees,
// 0.30103, prints as 30103.
inline constexpr std::string_view kTableValueFormat = "%7.0f";
inline constexpr std::string_view kZnValueFormat = "%5.1f\xF8";
inline constexpr std::string_view kZFormat = "%s%.1f\xF8%s";
inline constexpr std::string_view kTLabel = "t", kLatLabel = "L", kDecLabel = "d";
// The letter names the table, A for log cosecants and B for log secants; the bracket names the
// angle looked up.
inline constexpr std::string_view kATLabel = "A(t)", kBDLabel = "B(d)", kARLabel = "A(R)";
inline constexpr std::string_view kADLabel = "A(d)", kBRLabel = "B(R)", kBKLLabel = "B(K~L)";
inline constexpr std::string_view kBTLabel = "B(t)", kAKLLabel = "A(K~L)", kZnLabel = "Zn";
inline constexpr std::string_view kDividedRow2Middle =
    "                                     ";

}  // namespace page_texts

}  // namespace screens
