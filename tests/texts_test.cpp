#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

#include "screen/texts.h"

using namespace screens;

TEST(Texts, ChecksumMatchesTheRecordedValue) {
  char now[32];
  std::snprintf(now, sizeof now, "0x%016llXULL",
                static_cast<unsigned long long>(texts::ComputeTextChecksum()));
  EXPECT_TRUE(texts::TextsIntact()) << "texts changed: record " << now << " in screen/texts.cpp";
}

TEST(Texts, SharedRolesAreOneText) {
  // The identities the dialogue depends on: each role is the very constant of the text it
  // shares (the same characters at the same address), and that text is the one the keys and
  // words of the dialogue expect.
  struct Role {
    const char* name;
    std::string_view role, text;
    std::string_view want;
  } const roles[] = {
      {"new-sight word", texts::kNewSightWord, texts::kNorthLetter, "N"},
      {"quit answer no", texts::kQuitAnswerNo, texts::kNorthLetter, "N"},
      {"zone-time text", texts::kZoneTimeText, texts::kSouthLetter, "S"},
      {"quit answer yes", texts::kQuitAnswerYes, texts::kSouthLetter, "S"},
      {"time help word", texts::kTimeHelpWord, texts::kUniversalTimeText, "U"},
      {"redraw word", texts::kRedrawWord, texts::kMethodLabel, "RD"},
      {"concise-page word", texts::kConcisePageWord, texts::kConciseTableText, "C"},
      {"starting caption", texts::kStartingCaption, texts::kClearText, "--"},
      {"fix store word", texts::kFixStoreWord, texts::kClosingAnswer, "G"},
  };
  for (const Role& r : roles) {
    EXPECT_EQ(static_cast<const void*>(r.role.data()), static_cast<const void*>(r.text.data()))
        << r.name << " is a text of its own";
    EXPECT_EQ(r.role.size(), r.text.size()) << r.name;
    EXPECT_EQ(r.text, r.want) << r.name << ": want \"" << r.want << "\" got \"" << r.text << "\"";
    EXPECT_EQ(r.role, r.want) << r.name << ": want \"" << r.want << "\" got \"" << r.role << "\"";
  }
}
