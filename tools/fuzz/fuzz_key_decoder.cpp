// Feeds the key decoder random bytes and time steps and checks what it gives.
//
// usage: fuzz_key_decoder [--keys N] [--seed S]
//   --keys   keys to decode in all (default 1000000)
//   --seed   seed of the random stream (default 1)
// The stream mixes the sequences that terminals send for the PC's keys (with modifiers, cut
// short, split across reads), UTF-8 characters, control bytes, random bytes and pauses
// around the Escape timeout. Checked after every step:
//   1. every key is an ordinary key (one character 1-126) or an extended key (NUL and one
//      of the PC scan codes);
//   2. a pending sequence has between 1 and kEscapeTimeoutMs milliseconds left, and none is
//      pending once that time has passed;
//   3. no byte gives more than two keys;
//   4. after any input and the timeout, a key's own sequence gives exactly that key, whole
//      or split into pieces that arrive less than the timeout apart.
// A failure prints the seed, the step and the bytes since the last check point, and ends
// with status 1. Build with the sanitizers to find memory faults as well.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/key_decoder.h"

namespace {

using console::KeyDecoder;

// Sequences of the xterm and VT families and the key each names.
struct Sequence {
  const char* bytes;
  std::string key;
};

std::vector<Sequence> KnownSequences() {
  namespace k = console::keys;
  return {
      {"\x1b[A", k::Extended(k::kScanUp)},        {"\x1b[B", k::Extended(k::kScanDown)},
      {"\x1b[C", k::Extended(k::kScanRight)},     {"\x1b[D", k::Extended(k::kScanLeft)},
      {"\x1bOA", k::Extended(k::kScanUp)},        {"\x1b[1;5D", k::Extended(k::kScanLeft)},
      {"\x1b[H", k::Extended(k::kScanHome)},      {"\x1b[F", k::Extended(k::kScanEnd)},
      {"\x1b[1~", k::Extended(k::kScanHome)},     {"\x1b[4~", k::Extended(k::kScanEnd)},
      {"\x1b[2~", k::Extended(k::kScanInsert)},   {"\x1b[3~", k::Extended(k::kScanDelete)},
      {"\x1b[5~", k::Extended(k::kScanPageUp)},   {"\x1b[6~", k::Extended(k::kScanPageDown)},
      {"\x1b[5;3~", k::Extended(k::kScanPageUp)}, {"\x1bOP", k::Extended(k::kScanF1)},
      {"\x1bOS", k::Extended(k::kScanF1 + 3)},    {"\x1b[15~", k::Extended(k::kScanF1 + 4)},
      {"\x1b[21~", k::Extended(k::kScanF1 + 9)},  {"\x1b[[A", k::Extended(k::kScanF1)},
      {"\x1b[[E", k::Extended(k::kScanF1 + 4)},   {"\x1bOM", std::string(1, k::kEnter)},
      {"\r", std::string(1, k::kEnter)},          {"\r\n", std::string(1, k::kEnter)},
      {"\x7f", std::string(1, k::kBackspace)},    {"a", "a"},
      {"7", "7"},                                 {"\x1bOq", "1"},
  };
}

// Pieces of hostile input: sequences cut short, long parameters, private and mouse
// sequences, UTF-8, control bytes.
const std::string kNoise[] = {
    "\x1b", "\x1b[", "\x1bO", "\x1b[1;", "\x1b[99999999999999999999~", "\x1b[?1049h",
    "\x1b[<0;10;20M", "\x1b[200~pasted\x1b[201~", "\x1b[[", "\x1b\x1b[A", "\xc3\xa9", "\xe2\x94\x80",
    "\xf0\x9f\x98\x80", "\xc3", "\xe2\x94", "\x80\x80", "\xff", std::string(1, '\0'), "\n", "\r",
    "\x1b\r", "\x1b[12;34;56;78;90;12;34;56;78;90R", "\x1b]0;title\x07", "\x1bP", "\x1b[M abc"};

class Fuzzer {
 public:
  explicit Fuzzer(unsigned long seed) : rng_(seed), seed_(seed), known_(KnownSequences()) {}

  // Runs until the decoder has given the wanted number of keys; false on a failure.
  bool Run(long long wanted) {
    while (keys_ < wanted) {
      if (!Step()) return false;
      ++steps_;
    }
    std::printf("fuzz_key_decoder: seed %lu, %lld steps, %lld bytes, %lld keys, %lld recoveries checked, "
                "no faults\n",
                seed_, steps_, bytes_, keys_, recoveries_);
    return true;
  }

 private:
  // One random action on the decoder, then the checks.
  bool Step() {
    const int kind = static_cast<int>(rng_() % 100);
    if (kind < 30) {
      Feed(std::string(known_[rng_() % known_.size()].bytes));
    } else if (kind < 45) {
      Feed(kNoise[rng_() % std::size(kNoise)]);
    } else if (kind < 65) {
      Feed(std::string(1, static_cast<char>(rng_() & 0xFF)));
    } else if (kind < 80) {
      Feed(std::string(1, static_cast<char>(32 + rng_() % 95)));
    } else if (kind < 92) {
      // Pauses around the timeout: 0, 1, 49, 50, 51 ms and others.
      static const int kPauses[] = {0, 1, 10, 25, 49, 50, 51, 80, 200};
      Pause(kPauses[rng_() % std::size(kPauses)]);
    } else {
      return Recovery();
    }
    return Check();
  }

  void Feed(const std::string& bytes) {
    trail_ += bytes;
    for (unsigned char b : bytes) {
      decoder_.Feed(b);
      ++bytes_;
      if (!Collect(2)) return;
    }
  }

  void Pause(int ms) {
    decoder_.TimePassed(ms);
    trail_ += '<';
    trail_ += std::to_string(ms);
    trail_ += "ms>";
    Collect(2);
  }

  // Takes the keys the decoder has ready, checking each; at most `limit` after one byte.
  bool Collect(int limit) {
    int taken = 0;
    while (auto key = decoder_.Next()) {
      ++keys_;
      if (++taken > limit) return Fail("more than two keys from one byte");
      if (!Valid(*key)) return Fail("an invalid key");
      last_.push_back(*key);
    }
    return failed_.empty();
  }

  static bool Valid(const std::string& key) {
    static const std::string scans = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68,
                                      71, 72, 73, 75, 77, 79, 80, 81, 82, 83};
    if (key.size() == 1) return key[0] >= 1 && key[0] <= 126;
    return key.size() == 2 && key[0] == 0 && scans.find(key[1]) != std::string::npos;
  }

  // The timeout left is in range, and nothing is pending after the full timeout.
  bool Check() {
    if (!failed_.empty()) return false;
    if (const auto left = decoder_.TimeoutLeft(); left && (*left < 1 || *left > KeyDecoder::kEscapeTimeoutMs)) {
      return Fail("timeout left out of range: " + std::to_string(*left));
    }
    return true;
  }

  // After the timeout, a known sequence (whole, or split with pauses under the timeout)
  // gives exactly its key.
  bool Recovery() {
    decoder_.TimePassed(KeyDecoder::kEscapeTimeoutMs);
    Collect(2);
    if (decoder_.TimeoutLeft()) return Fail("a sequence still pending after the timeout");
    const Sequence& s = known_[rng_() % known_.size()];
    const std::string bytes = s.bytes;
    last_.clear();
    trail_ = "<recovery>";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (rng_() % 2 == 0) Pause(static_cast<int>(rng_() % KeyDecoder::kEscapeTimeoutMs));
      Feed(bytes.substr(i, 1));
    }
    // The timeout resolves whatever is still open (nothing, for a complete sequence).
    decoder_.TimePassed(KeyDecoder::kEscapeTimeoutMs);
    Collect(2);
    ++recoveries_;
    if (last_.size() != 1 || last_[0] != s.key) return Fail("a known sequence did not give its key");
    last_.clear();
    trail_.clear();
    return Check();
  }

  bool Fail(const std::string& what) {
    if (!failed_.empty()) return false;
    failed_ = what;
    std::printf("fuzz_key_decoder: seed %lu, step %lld: %s\ninput since the last check point:", seed_, steps_,
                what.c_str());
    for (unsigned char c : trail_) std::printf(c >= 32 && c < 127 ? "%c" : "\\x%02x", c);
    std::printf("\n");
    return false;
  }

  std::mt19937 rng_;
  unsigned long seed_;
  std::vector<Sequence> known_;
  KeyDecoder decoder_;
  std::vector<std::string> last_;
  std::string trail_, failed_;
  long long steps_ = 0, bytes_ = 0, keys_ = 0, recoveries_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  long long wanted = 1000000;
  unsigned long seed = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--keys" && i + 1 < argc) wanted = std::atoll(argv[++i]);
    else if (a == "--seed" && i + 1 < argc) seed = std::strtoul(argv[++i], nullptr, 10);
    else {
      std::fprintf(stderr, "usage: %s [--keys N] [--seed S]\n", argv[0]);
      return 2;
    }
  }
  return Fuzzer(seed).Run(wanted) ? 0 : 1;
}
