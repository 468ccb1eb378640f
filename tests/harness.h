// Key-script harness: drives the whole program on the headless console and reads the screen.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "almanac/body_names.h"
#include "console/headless_console.h"
#include "screen/state.h"

using namespace screens;

namespace harness {

// The stored name of the body that an entry names (almanac::RecognisedBody), or empty.
inline std::string_view RecognisedName(std::string_view entry) {
  const almanac::Body* body = almanac::RecognisedBody(entry);
  return body != nullptr ? body->name : std::string_view();
}

// Where a run starts: at the first form, past the introduction pages and the start screen
// (as with --no-intro, also after a restart), or with them, as the program itself starts.
enum class Begin { AtFirstForm, WithIntro };

// One run of the program on a headless console.
//   Session run("{Enter}{Enter}...");   // keys as ParseKeys reads them
//   Session intro(keys, Begin::WithIntro);
//   run.Go();                       // runs until the script is used up or the program ends
//   EXPECT_EQ(run.Text(3, 31, 6), "Lat   ");
class Session {
 public:
  explicit Session(std::string_view keys = {}, Begin begin = Begin::AtFirstForm);
  // Keys already waiting when the program first looks (typed before it started).
  void TypeAhead(std::string_view keys) { typeAhead_ = keys; }
  // Runs the program from start-up until it asks for a key beyond the script, or ends.
  // Returns true when the script ran out (the program is still going), false when it ended.
  bool Go();
  // Appends keys and runs on from where the program stopped: the program is run afresh
  // with the old and new keys together (a run has no other way to resume).
  bool More(std::string_view keys);

  // The screen.
  std::string Row(int row) const;                        // 80 characters, code page 437
  std::string Text(int row, int column, int length) const;
  std::uint8_t Attr(int row, int column) const;
  std::string Screen() const;                            // 25 lines joined with '\n'
  int CursorRow() const { return con->CursorRow(); }
  int CursorColumn() const { return con->CursorColumn(); }
  bool CursorVisible() const { return con->CursorVisible(); }

  // Counts the error cues played (the three-tone sequence starting at 1000 then 1500 Hz).
  int ErrorCues() const;
  int EndStatus() const { return endStatus_; }

  std::unique_ptr<console::HeadlessConsole> con;
  std::unique_ptr<Program> program;
  // Runs on the fresh program before every run, as the command-line options would.
  std::function<void(Program&)> setUp;
  // Today's year on the console's calendar for every run.
  int calendarYear = console::HeadlessConsole::kStartYear;
  State& s() { return program->s; }

 private:
  std::string keys_;
  std::string typeAhead_;
  Begin begin_;
  int endStatus_ = -1;
};

// Key-script pieces that read like the user's actions.
inline std::string Line(std::string_view text) { return std::string(text) + "{Enter}"; }
inline std::string Enters(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "{Enter}";
  return keys;
}
// Enter through the whole form, keeping every value (method to index correction, with the
// hemisphere and time-kind keys).
inline std::string KeepForm() { return Enters(13); }

// The form's fields in the order the entry visits them, counted from the method field.
namespace field {
inline constexpr int kMethod = 0, kBody = 1, kLatitude = 2, kLatitudeKey = 3, kLongitude = 4,
                     kLongitudeKey = 5, kDate = 6, kTime = 7, kTimeKind = 8,
                     kWatchCorrection = 9, kEyeHeight = 10, kAltitude = 11, kIndex = 12;
}  // namespace field

// Keys from the method field to the form's prompt with the given fields typed (field, keys);
// every other field keeps its value with Enter.
std::string FormWith(std::initializer_list<std::pair<int, std::string>> typed);

// A sight off Sydney (33 55.0 S 151 21.0 E, 3 December, UT, HE 10 m, IC 1.5') typed field
// by field from the method field, then computed with GO; Canopus and then Peacock at evening
// twilight make a fix in south latitude and east longitude.
std::string SouthEastSight(const char* body, const char* time, const char* altitude);

// Compares the screen with tests/golden/NAME.txt; CELNAV_UPDATE_GOLDEN=1 rewrites the file.
// Returns an empty string when they agree, else both screens for the failure message.
std::string CompareGolden(const Session& run, const std::string& name);
// The same for a screen drawn on a console directly.
std::string CompareGolden(const console::Console& con, const std::string& name);

// The first result row of CSV output (celnav reduce, fix), by column name.
std::map<std::string, std::string> FirstCsvRow(const std::string& csv);

// Reduces the state's sight again, as nav::WorkSight reduces it, from the form's method and
// DR position and the result's GHA, declination and Ho: result.reduction.
void ReduceAgain(screens::State& s);

}  // namespace harness
