// The program's fixed texts, named by role, and the integrity check that guards them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "almanac/body_names.h"
#include "nav/sight_words.h"

namespace screens {

namespace texts {

// The version comes from the build (the project's version), so that the program and its
// package say the same; the texts that show it are made from it.
#ifndef CELNAV_VERSION
#error "CELNAV_VERSION is set by the build"
#endif

#define CELNAV_TEXT(name, text) inline constexpr std::string_view name = text;
#include "screen/texts.def"
#include "screen/start_end_texts.def"
#undef CELNAV_TEXT

// Texts that serve more than one role are one text; these names give the other roles.
inline constexpr std::string_view kNewSightWord = kNorthLetter;
inline constexpr std::string_view kQuitAnswerNo = kNorthLetter;
inline constexpr std::string_view kZoneTimeText = nav::kZoneTimeLetter;
static_assert(kZoneTimeText == kSouthLetter, "the zone-time text is the south letter");
inline constexpr std::string_view kQuitAnswerYes = kSouthLetter;
inline constexpr std::string_view kTimeHelpWord = kUniversalTimeText;
inline constexpr std::string_view kRedrawWord = kMethodLabel;
inline constexpr std::string_view kConcisePageWord = kConciseTableText;
inline constexpr std::string_view kStartingCaption = kClearText;
inline constexpr std::string_view kFixStoreWord = kClosingAnswer;

// The months' names, January first.
inline constexpr std::string_view kMonthNames[12] = {
    kMonthName1, kMonthName2, kMonthName3, kMonthName4,  kMonthName5,  kMonthName6,
    kMonthName7, kMonthName8, kMonthName9, kMonthName10, kMonthName11, kMonthName12};

// Every fixed text, in the order of texts.def.
std::span<const std::string_view> AllTexts();

// FNV-1a checksum (64 bits) over every fixed text with its length.
std::uint64_t ComputeTextChecksum();

// The checksum recorded when the texts were last changed on purpose.
extern const std::uint64_t kRecordedTextChecksum;

// True when the stored texts agree with the recorded checksum.
bool TextsIntact();

}  // namespace texts

}  // namespace screens
