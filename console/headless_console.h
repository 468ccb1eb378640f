// The console backend for tests: scripted keys, recorded tones and printer lines, a simulated
// clock, and the screen held in memory only.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace console {

// One tone as the program asked for it.
struct ToneRecord {
  int hertz;
  int milliseconds;
  bool operator==(const ToneRecord&) const = default;
};

// Turns a key script into key codes: each character is a key, and names in braces are the
// keys that have no character: {Enter} {Esc} {Bksp} {Tab} {Up} {Down} {Left} {Right} {Home}
// {End} {PgUp} {PgDn} {Ins} {Del} {F1} to {F10}. "{{" is the character '{'.
//   Given:   script   for example "4530{Enter}s{Esc}"
//   Returns: the key codes in order
//   Notes:   1. An unknown name or an unclosed brace throws std::invalid_argument.
std::vector<std::string> ParseKeys(std::string_view script);

// A console that plays a key script and records what the program does.
//
// Notes:
//   1. Script keys are typed when the program asks for a key (ReadKey or PollKey), so
//      FlushKeys leaves them alone; keys given to TypeAhead are already waiting when the
//      program next looks, come before the script, and are discarded by FlushKeys.
//   2. ReadKey with no key left throws ScriptEnded; PollKey then gives nullopt.
//   3. The clock starts at kStartClock seconds and moves only when the program waits: Wait
//      adds its seconds and Tone its duration.
//   4. The calendar year is kStartYear until a test sets another, so that a run does not
//      depend on the day it is made.
class HeadlessConsole : public Console {
 public:
  static constexpr double kStartClock = 36000.0;
  static constexpr int kStartYear = 2028;

  HeadlessConsole() = default;
  explicit HeadlessConsole(std::vector<std::string> keys);
  explicit HeadlessConsole(std::string_view script);

  // Appends keys to the script.
  void AddKeys(const std::vector<std::string>& keys);
  void AddKeys(std::string_view script);
  // Keys already typed ahead, as if pressed before the program looks.
  void TypeAhead(std::string_view script);

  std::string ReadKey() override;
  std::optional<std::string> PollKey() override;
  void FlushKeys() override;
  void Tone(int hertz, int milliseconds) override;
  double Clock() override { return clock_; }
  int CalendarYear() override { return calendarYear_; }
  void SetCalendarYear(int year) { calendarYear_ = year; }
  void Wait(double seconds) override;
  bool PrinterLine(std::string_view line) override;

  // What the run has done, for the test to look at.
  const std::vector<ToneRecord>& Tones() const { return tones_; }
  void ClearTones() { tones_.clear(); }
  const std::vector<std::string>& PrinterLines() const { return printerLines_; }
  std::size_t KeysLeft() const { return script_.size() + typeAhead_.size(); }
  int Flushes() const { return flushes_; }
  // Makes the printer refuse lines (PrinterLine gives false and records nothing).
  void SetPrinterFails(bool fails) { printerFails_ = fails; }

 private:
  std::deque<std::string> script_;
  std::deque<std::string> typeAhead_;
  std::vector<ToneRecord> tones_;
  std::vector<std::string> printerLines_;
  double clock_ = kStartClock;
  int calendarYear_ = kStartYear;
  bool printerFails_ = false;
  int flushes_ = 0;
};

}  // namespace console
