#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/key_decoder.h"

namespace {

using console::KeyDecoder;
namespace keys = console::keys;

std::vector<std::string> Drain(KeyDecoder& decoder) {
  std::vector<std::string> out;
  while (auto key = decoder.Next()) out.push_back(*key);
  return out;
}

std::vector<std::string> Decode(const std::string& bytes) {
  KeyDecoder decoder;
  decoder.Feed(bytes);
  return Drain(decoder);
}

std::string Ch(char c) { return std::string(1, c); }
std::string Ext(unsigned char scan) { return keys::Extended(scan); }

std::string Show(const std::vector<std::string>& keys) {
  std::string s;
  for (const std::string& k : keys) {
    s += '[';
    for (unsigned char c : k) s += std::to_string(c) + ' ';
    s += ']';
  }
  return s;
}

struct Case {
  const char* name;
  std::string bytes;
  std::vector<std::string> want;
};

TEST(KeyDecoder, DecodesKeysAndSequences) {
  const Case cases[] = {
      {"letter", "a", {"a"}},
      {"digits", "4530", {"4", "5", "3", "0"}},
      {"tab", "\t", {Ch(keys::kTab)}},
      {"CR", "\r", {Ch(keys::kEnter)}},
      {"LF", "\n", {Ch(keys::kEnter)}},
      {"CR LF is one Enter", "\r\n", {Ch(keys::kEnter)}},
      {"two CRs", "\r\r", {Ch(keys::kEnter), Ch(keys::kEnter)}},
      {"CR LF LF", "\r\n\n", {Ch(keys::kEnter), Ch(keys::kEnter)}},
      {"DEL", "\x7f", {Ch(keys::kBackspace)}},
      {"BS", "\b", {Ch(keys::kBackspace)}},
      {"CSI up", "\x1b[A", {Ext(keys::kScanUp)}},
      {"CSI down", "\x1b[B", {Ext(keys::kScanDown)}},
      {"CSI right", "\x1b[C", {Ext(keys::kScanRight)}},
      {"CSI left", "\x1b[D", {Ext(keys::kScanLeft)}},
      {"SS3 up", "\x1bOA", {Ext(keys::kScanUp)}},
      {"Ctrl up", "\x1b[1;5A", {Ext(keys::kScanUp)}},
      {"page up", "\x1b[5~", {Ext(keys::kScanPageUp)}},
      {"page down", "\x1b[6~", {Ext(keys::kScanPageDown)}},
      {"home 1~", "\x1b[1~", {Ext(keys::kScanHome)}},
      {"end 4~", "\x1b[4~", {Ext(keys::kScanEnd)}},
      {"home H", "\x1b[H", {Ext(keys::kScanHome)}},
      {"end F", "\x1b[F", {Ext(keys::kScanEnd)}},
      {"SS3 home", "\x1bOH", {Ext(keys::kScanHome)}},
      {"SS3 end", "\x1bOF", {Ext(keys::kScanEnd)}},
      {"insert", "\x1b[2~", {Ext(keys::kScanInsert)}},
      {"delete", "\x1b[3~", {Ext(keys::kScanDelete)}},
      {"shift delete", "\x1b[3;2~", {Ext(keys::kScanDelete)}},
      {"F1 SS3", "\x1bOP", {Ext(59)}},
      {"F4 SS3", "\x1bOS", {Ext(62)}},
      {"F1 CSI 11~", "\x1b[11~", {Ext(59)}},
      {"shift F2", "\x1b[1;2Q", {Ext(60)}},
      {"F5", "\x1b[15~", {Ext(63)}},
      {"F6", "\x1b[17~", {Ext(64)}},
      {"F10", "\x1b[21~", {Ext(68)}},
      {"Linux console F1", "\x1b[[A", {Ext(59)}},
      {"keypad Enter", "\x1bOM", {Ch(keys::kEnter)}},
      {"keypad 7", "\x1bOw", {"7"}},
      {"Escape before a sequence", "\x1b\x1b[A", {Ch(keys::kEscape), Ext(keys::kScanUp)}},
      {"Escape then a letter", "\x1bx", {Ch(keys::kEscape), "x"}},
      {"unknown CSI swallowed", "\x1b[Z", {}},
      {"F11 swallowed", "\x1b[23~", {}},
      {"device report swallowed", "\x1b[?1;2c", {}},
      {"mouse report swallowed", "\x1b[<0;10;5M", {}},
      {"paste marker swallowed", "\x1b[200~x\x1b[201~", {"x"}},
      {"long sequence swallowed", "\x1b[99;2;3;4;5;6;7;8;9;10;11;12;13;14~z", {"z"}},
      {"broken CSI gives the byte", "\x1b[1\r", {Ch(keys::kEnter)}},
      {"UTF-8 letter dropped", "\xc3\xa9", {}},
      {"degree sign between letters", "a\xc2\xb0" "b", {"a", "b"}},
      {"box drawing dropped", "\xe2\x94\x80", {}},
      {"four-byte character dropped", "\xf0\x9f\x98\x80!", {"!"}},
      {"stray continuation byte", "\x80q", {"q"}},
      {"truncated character", "\xc3" "a", {"a"}},
      {"NUL dropped", std::string(1, '\0'), {}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> got = Decode(c.bytes);
    EXPECT_EQ(got, c.want) << c.name << ": want " << Show(c.want) << " got " << Show(got);
  }
}

TEST(KeyDecoder, LoneEscapeWaitsForTheTimeout) {
  KeyDecoder decoder;
  decoder.Feed(0x1b);
  EXPECT_EQ(decoder.TimeoutLeft(), KeyDecoder::kEscapeTimeoutMs);
  decoder.TimePassed(49);
  EXPECT_FALSE(decoder.HasKey()) << "49 ms is still inside the sequence time";
  EXPECT_EQ(decoder.TimeoutLeft(), 1);
  decoder.TimePassed(1);
  EXPECT_EQ(Drain(decoder), std::vector<std::string>{Ch(keys::kEscape)});
  EXPECT_FALSE(decoder.TimeoutLeft());
}

TEST(KeyDecoder, SequenceSplitAcrossReadsWithin49Ms) {
  KeyDecoder decoder;
  decoder.Feed(0x1b);
  decoder.TimePassed(49);
  decoder.Feed('[');
  decoder.TimePassed(49);  // each byte starts the time again
  decoder.Feed('A');
  EXPECT_EQ(Drain(decoder), std::vector<std::string>{Ext(keys::kScanUp)});
}

TEST(KeyDecoder, SequenceCutShortByTheTimeoutIsDropped) {
  KeyDecoder decoder;
  decoder.Feed("\x1b[1");
  decoder.TimePassed(50);
  EXPECT_FALSE(decoder.HasKey());
  decoder.Feed('A');
  EXPECT_EQ(Drain(decoder), std::vector<std::string>{"A"});
}

TEST(KeyDecoder, ResetForgetsKeysAndPartialSequences) {
  KeyDecoder decoder;
  decoder.Feed("ab\x1b[");
  decoder.Reset();
  EXPECT_FALSE(decoder.TimeoutLeft());
  decoder.Feed('A');
  EXPECT_EQ(Drain(decoder), std::vector<std::string>{"A"});
}

// Random bytes and pauses never give anything but a valid key, and nothing stays pending
// once the timeout has passed.
TEST(KeyDecoder, RandomInputGivesOnlyValidKeys) {
  const std::string scans = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 71, 72, 73, 75, 77, 79, 80, 81, 82, 83};
  std::mt19937 random(20280704);
  KeyDecoder decoder;
  for (int round = 0; round < 20000; ++round) {
    const int kind = static_cast<int>(random() % 10);
    if (kind == 0) {
      decoder.TimePassed(static_cast<int>(random() % 80));
    } else if (kind == 1) {
      decoder.Feed(0x1b);  // escape bytes are common in real input
    } else {
      decoder.Feed(static_cast<unsigned char>(random() & 0xFF));
    }
    while (auto key = decoder.Next()) {
      const auto first = static_cast<unsigned char>((*key)[0]);
      if (key->size() == 1) {
        ASSERT_TRUE(first >= 1 && first <= 126) << "round " << round << " char " << int(first);
      } else {
        ASSERT_EQ(key->size(), 2u) << "round " << round;
        ASSERT_EQ(first, 0) << "round " << round;
        ASSERT_NE(scans.find((*key)[1]), std::string::npos) << "round " << round << " scan " << int((*key)[1]);
      }
    }
  }
  decoder.TimePassed(KeyDecoder::kEscapeTimeoutMs);
  EXPECT_FALSE(decoder.TimeoutLeft());
}

}  // namespace
