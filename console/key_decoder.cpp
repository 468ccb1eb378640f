#include "console/key_decoder.h"

#include "console/console.h"

namespace console {
namespace {

constexpr unsigned char kEsc = 0x1B;
// Longest parameter string kept; longer sequences are still swallowed to their end.
constexpr std::size_t kMaxParams = 16;

// Scan code of a CSI sequence ending in '~', by its first parameter (VT220 numbering).
unsigned char TildeScan(int code) {
  switch (code) {
    case 1: case 7: return keys::kScanHome;
    case 2: return keys::kScanInsert;
    case 3: return keys::kScanDelete;
    case 4: case 8: return keys::kScanEnd;
    case 5: return keys::kScanPageUp;
    case 6: return keys::kScanPageDown;
    case 11: case 12: case 13: case 14: case 15: return static_cast<unsigned char>(keys::kScanF1 + code - 11);
    case 17: case 18: case 19: case 20: case 21: return static_cast<unsigned char>(keys::kScanF1 + code - 12);
    default: return 0;
  }
}

// Scan code of a sequence named by its final letter alone (cursor keys, Home, End, F1-F4).
unsigned char LetterScan(unsigned char final) {
  switch (final) {
    case 'A': return keys::kScanUp;
    case 'B': return keys::kScanDown;
    case 'C': return keys::kScanRight;
    case 'D': return keys::kScanLeft;
    case 'H': return keys::kScanHome;
    case 'F': return keys::kScanEnd;
    case 'P': case 'Q': case 'R': case 'S': return static_cast<unsigned char>(keys::kScanF1 + final - 'P');
    default: return 0;
  }
}

// The first number of a parameter string such as "5" or "1;5"; 0 when there is none.
int FirstParameter(const std::string& params) {
  int value = 0;
  for (char c : params) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    if (value > 1000) return 0;
  }
  return value;
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes) {
  for (char c : bytes) Feed(static_cast<unsigned char>(c));
}

void KeyDecoder::Feed(unsigned char byte) {
  elapsedMs_ = 0;
  switch (state_) {
    case State::kGround: Ground(byte); break;
    case State::kEscape: Escape(byte); break;
    case State::kCsi: Csi(byte); break;
    case State::kSs3: Ss3(byte); break;
    case State::kLinuxFunction: LinuxFunction(byte); break;
    case State::kUtf8: Utf8(byte); break;
  }
}

void KeyDecoder::TimePassed(int ms) {
  if (state_ == State::kGround || ms <= 0) return;
  elapsedMs_ += ms;
  if (elapsedMs_ < kEscapeTimeoutMs) return;
  // A lone ESC is the Escape key; a sequence cut short is dropped.
  if (state_ == State::kEscape) PushChar(keys::kEscape);
  Abandon();
}

std::optional<int> KeyDecoder::TimeoutLeft() const {
  if (state_ == State::kGround) return std::nullopt;
  return kEscapeTimeoutMs - elapsedMs_;
}

std::optional<std::string> KeyDecoder::Next() {
  if (keys_.empty()) return std::nullopt;
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void KeyDecoder::Reset() {
  keys_.clear();
  state_ = State::kGround;
  afterCarriageReturn_ = false;
  elapsedMs_ = 0;
}

// Queues an extended key (NUL, scan code) or an ordinary one.
void KeyDecoder::PushExtended(unsigned char scan) { keys_.push_back(keys::Extended(scan)); }

void KeyDecoder::PushChar(char c) { keys_.push_back(std::string(1, c)); }

// Outside any sequence: plain characters, the keys that send control bytes, and the start of
// an escape sequence or of a UTF-8 character.
void KeyDecoder::Ground(unsigned char byte) {
  const bool wasCarriageReturn = afterCarriageReturn_;
  afterCarriageReturn_ = byte == '\r';
  if (byte == kEsc) {
    state_ = State::kEscape;
  } else if (byte == '\r') {
    PushChar(keys::kEnter);
  } else if (byte == '\n') {
    if (!wasCarriageReturn) PushChar(keys::kEnter);
  } else if (byte == 127 || byte == 8) {
    PushChar(keys::kBackspace);
  } else if (byte >= 0xC2 && byte <= 0xF4) {
    // Lead byte of a multibyte character: skip its continuation bytes.
    utf8Left_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
    state_ = State::kUtf8;
  } else if (byte >= 0x80 || byte == 0) {
    // A stray continuation byte, an invalid lead byte or NUL: no key.
  } else {
    PushChar(static_cast<char>(byte));
  }
}

// After ESC: the introducer of a CSI or SS3 sequence, or the byte of the next key.
void KeyDecoder::Escape(unsigned char byte) {
  params_.clear();
  if (byte == '[') {
    state_ = State::kCsi;
  } else if (byte == 'O') {
    state_ = State::kSs3;
  } else {
    // Escape pressed on its own, followed quickly by another key (or Alt held with it).
    PushChar(keys::kEscape);
    state_ = State::kGround;
    Ground(byte);
  }
}

// Inside ESC [: parameter and intermediate bytes up to the final byte.
void KeyDecoder::Csi(unsigned char byte) {
  if (params_.empty() && byte == '[') {
    state_ = State::kLinuxFunction;  // the Linux console's ESC [ [ A to E for F1-F5
  } else if (byte >= 0x20 && byte <= 0x3F) {
    if (params_.size() < kMaxParams) params_.push_back(static_cast<char>(byte));
  } else if (byte >= 0x40 && byte <= 0x7E) {
    FinishCsi(byte);
  } else {
    // Not part of any sequence: drop what came so far and take the byte afresh.
    Abandon();
    Ground(byte);
  }
}

// The key of a complete CSI sequence, if it names one.
void KeyDecoder::FinishCsi(unsigned char final) {
  state_ = State::kGround;
  // Private sequences (ESC [ ? ..., ESC [ < ... for a mouse) name no key.
  if (!params_.empty() && (params_[0] < '0' || params_[0] > ';')) return;
  const unsigned char scan = final == '~' ? TildeScan(FirstParameter(params_)) : LetterScan(final);
  if (scan != 0) PushExtended(scan);
}

// Inside ESC O: optional modifier digits, then the key letter.
void KeyDecoder::Ss3(unsigned char byte) {
  if ((byte >= '0' && byte <= '9') || byte == ';') {
    if (params_.size() < kMaxParams) params_.push_back(static_cast<char>(byte));
  } else if (byte >= 0x40 && byte <= 0x7E) {
    FinishSs3(byte);
  } else {
    Abandon();
    Ground(byte);
  }
}

// SS3 finals: cursor keys, Home, End, F1-F4, and the keypad in application mode.
void KeyDecoder::FinishSs3(unsigned char final) {
  state_ = State::kGround;
  if (const unsigned char scan = LetterScan(final)) {
    PushExtended(scan);
  } else if (final == 'M') {
    PushChar(keys::kEnter);
  } else if (final >= 'j' && final <= 'y') {
    PushChar(static_cast<char>("*+,-./0123456789"[final - 'j']));
  }
}

// After ESC [ [: A to E are F1 to F5.
void KeyDecoder::LinuxFunction(unsigned char byte) {
  state_ = State::kGround;
  if (byte >= 'A' && byte <= 'E') PushExtended(static_cast<unsigned char>(keys::kScanF1 + byte - 'A'));
}

// Inside a multibyte character: continuation bytes are dropped; any other byte ends it early.
void KeyDecoder::Utf8(unsigned char byte) {
  if ((byte & 0xC0) == 0x80) {
    if (--utf8Left_ == 0) state_ = State::kGround;
    return;
  }
  Abandon();
  Ground(byte);
}

}  // namespace console
