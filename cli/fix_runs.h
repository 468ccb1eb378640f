// The sights of a fix book, and the runs among them: three or more sights of one body taken
// minutes apart, each run fitted and made one line of position at its middle time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <iosfwd>
#include <memory>
#include <span>
#include <vector>

#include "cli/book_sights.h"
#include "cli/sight_computation.h"
#include "cli/sight_input.h"
#include "nav/sight_run.h"

namespace cli {

// A sight of the fix, kept for the whole book: the figures the fix, its records and the runs
// read, without the texts (its id and body are kept once in FixSights), in 80 bytes.
// Notes:
//  1. The position a book's sight is reduced from is its DR (east positive, a longitude of
//     0 as +0).
//  2. A run's middle sight is worked again for its almanac, Hc and Zn alone, its Ho coming
//     from the fit: the sextant reading, the eye and the shore line are not kept (the shore
//     line of a sight worked lies within its horizon, at any time).
//  3. What follows from the figures kept is not kept: the UT of the day is utSeconds less
//     the whole days to utYear-utMonth-utDay, and a sight's intercept is (Hc - Ho) x 60, as
//     the reduction forms it (a run's line keeps its own, SightRun::intercept). Few rows give
//     a course and speed: those are kept apart, in FixSights::courses. The book's row of a
//     sight is its place among them plus a step that changes only where rows hold no sight
//     (FixSights::Row).
struct FixSight {
  double latitude = 0, longitude = 0;  // the DR, degrees (east positive)
  // What was computed (SightResult's figures of the same names).
  double utSeconds = 0;
  double gha = 0, declination = 0, observedAltitude = 0, computedAltitude = 0, azimuth = 0;
  std::uint32_t idAt = 0;              // the id, in FixSights::ids
  std::uint32_t courseAt = 0;          // 1 + its course and speed in FixSights::courses; 0: none given
  std::int16_t utYear = 0;
  std::uint8_t utMonth = 0, utDay = 0;
  std::uint16_t body = 0;              // its name, in FixSights::bodies
  std::uint8_t idSize = 0;             // the id's length; kLongId: in FixSights::longIds
};

// The idSize of a sight whose id is this long or longer.
inline constexpr std::size_t kLongId = 255;

// The intercept of a book's sight, minutes (positive away), as the reduction forms it.
inline double InterceptOf(const FixSight& s) { return (s.computedAltitude - s.observedAltitude) * 60.0; }

// The UT of a sight within its day, whole seconds.
long SecondsOfDay(const FixSight& s);

// The course and speed a row gives: degrees true, knots.
struct CourseSpeed {
  double course = 0, speed = 0;
};

// The sights of a book in pages of a fixed count, so that a growing book never moves (and
// for a moment holds twice) what it has read.
class SightPages {
 public:
  std::size_t size() const { return size_; }
  FixSight& operator[](std::size_t i) { return pages_[i / kPage][i % kPage]; }
  const FixSight& operator[](std::size_t i) const { return pages_[i / kPage][i % kPage]; }
  void push_back(const FixSight& s) {
    if (size_ % kPage == 0) pages_.push_back(std::make_unique<FixSight[]>(kPage));
    pages_[size_ / kPage][size_ % kPage] = s;
    ++size_;
  }

 private:
  static constexpr std::size_t kPage = 4096;
  std::vector<std::unique_ptr<FixSight[]>> pages_;
  std::size_t size_ = 0;
};

// The sights of a fix book, their ids one after another in one text and the names of their
// bodies once each.
struct FixSights {
  SightPages sights;
  std::string ids;
  std::vector<std::string> bodies;
  std::vector<CourseSpeed> courses;  // of the rows that give them (FixSight::courseAt)
  // The place in ids and the length of each id of kLongId bytes or more, in the order of ids.
  std::vector<std::pair<std::uint32_t, std::size_t>> longIds;
  // From each sight on (its index), the row less the index, where that changes.
  std::vector<std::pair<std::size_t, long>> rowSteps;

  // Keeps what the fix needs of a sight worked from its DR (row, input and result); the
  // record returned is the next of sights, pushed there before the next sight is kept.
  FixSight Compact(long row, const SightInput& in, const SightResult& r);
  // Lets go of the room kept for more sights, once the book is read.
  void Trim() {
    ids.shrink_to_fit();
    courses.shrink_to_fit();
    longIds.shrink_to_fit();
    rowSteps.shrink_to_fit();
  }
  // Sets the figures of s, but its row, id, body and course, from what was read and computed.
  static void Fill(FixSight& s, const SightInput& in, const SightResult& r);
  // Whether the row of s gives a course and speed, and those.
  bool HasRun(const FixSight& s) const { return s.courseAt > 0; }
  const CourseSpeed& Course(const FixSight& s) const { return courses[s.courseAt - 1]; }
  std::string_view Id(const FixSight& s) const;
  // The book's row of sight i (of sights).
  long Row(std::size_t i) const;
  const std::string& Body(const FixSight& s) const { return bodies[s.body]; }
  // The sight to work a run's middle sight from (note 2 of FixSight): its body, DR and run,
  // at the time of the result as a UT stamp.
  SightInput Input(const FixSight& s) const;
};

// The Greenwich date and the whole-second UT of a sight, as reduce writes them.
std::string StampOf(const FixSight& s);

// A run of sights of one body and the one line it gives.
struct SightRun {
  std::span<const std::size_t> sights;  // indices into the book's sights, in time order (in SightRuns)
  nav::RunFit fit;  // its fit; fit.outlier indexes `sights` (the weights are let go once the line is made)
  // The run's line as a sight at the middle time: the DR there (the course and speed of
  // the sight nearest that time), the body's GHA and declination then, Hc from that DR, and
  // Ho = Hc + the fitted Ho - Hc.
  FixSight line;
  double intercept = 0;  // of the line: minus the fitted Ho - Hc, minutes
};

// The runs of a book, the sights of each one after another in one list that their spans
// show (so that a hundred thousand runs are not as many lists); moved, never copied.
class SightRuns {
 public:
  SightRuns() = default;
  SightRuns(SightRuns&&) = default;
  SightRuns& operator=(SightRuns&&) = default;
  SightRuns(const SightRuns&) = delete;
  SightRuns& operator=(const SightRuns&) = delete;

  std::size_t size() const { return runs_.size(); }
  bool empty() const { return runs_.empty(); }
  const SightRun& operator[](std::size_t k) const { return runs_[k]; }
  std::vector<SightRun>::const_iterator begin() const { return runs_.begin(); }
  std::vector<SightRun>::const_iterator end() const { return runs_.end(); }

 private:
  friend SightRuns FindSightRuns(const FixSights&, const std::vector<std::size_t>&, SightComputer&, double);
  std::vector<std::size_t> members_;  // the sights of every run, its room set once
  std::vector<SightRun> runs_;
};

// The time rule of a run: each sight within kRunGapSeconds of the one before it, and the
// whole run within kRunSpanSeconds.
inline constexpr double kRunGapSeconds = 5 * 60;
inline constexpr double kRunSpanSeconds = 20 * 60;

// Finds the runs among the sights of a book and fits each.
// Given: sights, in the book's order; entering; computer, which works the body at a run's middle
//   time; floorMinutes, the fix's least error of a line (> 0).
// Returns: the runs, in the order of the book's sight that ends each (the last of its
//   sights in the book's order); none when no body has a run.
// Notes:
//  1. A run is kRunLeastSights or more sights of one body (the same name: the Sun's lower
//     and upper limb are two bodies) that follow one another in time by gaps of up to
//     kRunGapSeconds, the whole within kRunSpanSeconds; a longer chain is cut where the
//     span would be passed, and its parts are runs when long enough. Two sights of one
//     body at the same second are no run: the chain they are in stays single lines.
//  2. Ho - Hc of each sight is taken from its own DR position, as the fix reduces it; the
//     DR at the middle time is the same weighted sum of the sights' DR positions that gives
//     the fitted Ho - Hc there (nav::RunFit::weight), which is the DR track itself when the
//     positions run steadily with time (or are all one).
//  3. entering, when not empty, names the sights that may make runs (in the book's order);
//     the others take no part.
SightRuns FindSightRuns(const FixSights& sights, const std::vector<std::size_t>& entering,
                        SightComputer& computer, double floorMinutes);

// What a line record shows: its azimuth and residual at the fix, and whether it is named.
struct LineFigures {
  double zn = 0, residual = 0;
  bool outlier = false;
};

// The columns that a book with runs adds at the end of each record of the fix's CSV.
inline constexpr const char* kRunColumns =
    ",run,sights,intercept_min,slope_min_per_min,sigma_min,intercept_sigma_min";

// Writes the record of run k (0-based) as CSV: its line at the middle time from the DR then
// (g, its figures at the fix), the run columns, and after them `more` (the empty fields of
// the columns that follow, ",,,," for the GNSS check's; empty for none).
void WriteRunCsv(const FixSights& sights, const SightRun& run, std::size_t k, const LineFigures& g, std::ostream& out,
                 const char* more = "");

// Writes the runs as the JSON field ,"runs":[...], with their figures at the fix.
// Given: figuresOfRun, the figures at the fix of run k.
void WriteRunsJson(const FixSights& sights, const SightRuns& runs,
                   const std::function<LineFigures(std::size_t)>& figuresOfRun, std::ostream& out);

// Names on err the sight that each run left out.
void WarnRuns(const FixSights& sights, const SightRuns& runs, std::ostream& err);

}  // namespace cli
