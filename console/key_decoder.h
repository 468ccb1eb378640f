// Turns the bytes a terminal sends for the keyboard into PC key codes.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace console {

// A decoder fed with input bytes and the time that passes between them; it gives keys as the
// PC keyboard does: an ordinary key one character, an extended key NUL then its scan code.
//
// Notes:
//   1. Escape sequences of the VT and xterm families are decoded in both their CSI (ESC [) and
//      SS3 (ESC O) forms; modifier parameters (Shift, Ctrl, Alt) are ignored. Sequences that
//      name no key of the PC keyboard are swallowed whole.
//   2. A lone ESC byte is the Escape key only once kEscapeTimeoutMs have passed without a
//      following byte; the time is told by TimePassed, the decoder never reads a clock.
//   3. CR, LF and a CR LF pair each give one Enter (13); DEL (127) and BS (8) give Backspace (8).
//   4. Multibyte UTF-8 characters give no key: the fields take plain ASCII only.
class KeyDecoder {
 public:
  static constexpr int kEscapeTimeoutMs = 50;

  // Takes the next input byte.
  void Feed(unsigned char byte);
  void Feed(std::string_view bytes);
  // Tells the decoder that ms milliseconds have passed since the last byte (calls add up).
  void TimePassed(int ms);
  // Milliseconds left before a pending sequence is resolved; nullopt when none is pending.
  std::optional<int> TimeoutLeft() const;
  // The next decoded key, taken out of the queue.
  std::optional<std::string> Next();
  bool HasKey() const { return !keys_.empty(); }
  // Forgets decoded keys and any sequence in progress.
  void Reset();

 private:
  enum class State { kGround, kEscape, kCsi, kSs3, kLinuxFunction, kUtf8 };

  void Ground(unsigned char byte);
  void Escape(unsigned char byte);
  void Csi(unsigned char byte);
  void Ss3(unsigned char byte);
  void LinuxFunction(unsigned char byte);
  void Utf8(unsigned char byte);
  void FinishCsi(unsigned char final);
  void FinishSs3(unsigned char final);
  void PushExtended(unsigned char scan);
  void PushChar(char c);
  void Abandon() { state_ = State::kGround; }

  State state_ = State::kGround;
  std::string params_;           // parameter bytes of the CSI or SS3 sequence in progress
  int utf8Left_ = 0;             // continuation bytes still expected
  bool afterCarriageReturn_ = false;
  int elapsedMs_ = 0;            // time since the last byte
  std::deque<std::string> keys_;
};

}  // namespace console
