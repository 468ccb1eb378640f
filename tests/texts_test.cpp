#include <gtest/gtest.h>

#include <cstdio>

#include "main/texts.h"

TEST(Texts, ChecksumMatchesTheRecordedValue) {
  char now[32];
  std::snprintf(now, sizeof now, "0x%016llXULL",
                static_cast<unsigned long long>(texts::ComputeTextChecksum()));
  EXPECT_TRUE(texts::TextsIntact()) << "texts changed: record " << now << " in main/texts.cpp";
}

TEST(Texts, SharedRolesAreOneText) {
  // The identities the dialogue depends on.
  EXPECT_EQ(texts::kNewSightWord, texts::kNorthLetter);
  EXPECT_EQ(texts::kQuitAnswerYes, texts::kZoneTimeText);
  EXPECT_EQ(texts::kRedrawWord, texts::kMethodLabel);
  EXPECT_EQ(texts::kConcisePageWord, texts::kConciseTableText);
  EXPECT_EQ(texts::kStartingCaption, texts::kClearText);
}
