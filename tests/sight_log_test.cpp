// The form's sight log as it is appended to: rows the disk cannot take yet are held back and
// written later (and only a row that is lost is called lost), a row left open by an earlier
// run is closed, and the ids go on from the log's own.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/form_extras.h"
#include "cli/form_options.h"
#include "cli/reduce_command.h"
#include "cli/sight_log.h"
#include "screen/texts.h"
#include "tests/command_harness.h"
#include "tests/harness.h"

using namespace screens;

namespace {

// A disk that takes at most `room` more bytes (-1: any number), as write(2) on a filling
// disk does: a part of what is asked, then nothing.
struct Disk {
  std::string bytes;
  long room = -1;

  cli::SightLog::Writer Writer() {
    return [this](const char* data, std::size_t size) -> long {
      std::size_t n = size;
      if (room >= 0) n = std::min(size, static_cast<std::size_t>(room));
      if (n == 0) return -1;  // ENOSPC
      bytes.append(data, n);
      if (room >= 0) room -= static_cast<long>(n);
      return static_cast<long>(n);
    };
  }
};

// The ids (first fields) of a log's rows after its header.
std::vector<std::string> Ids(const std::string& log) {
  std::vector<std::string> ids;
  std::istringstream in(log);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) ids.push_back(line.substr(0, line.find(',')));
  return ids;
}

// A computed sight as the form leaves it in the state (the form's defaults, worked), as the
// log takes it.
cli::LoggedSight ComputedSight() {
  harness::Session run(harness::KeepForm() + harness::Line("go"));
  run.Go();
  return app::LoggedSightOfState(run.s());
}

}  // namespace

// A full disk holds the row back: it is told as held, not lost, and written whole before
// the next row once there is room, partial writes and all; the log then reads back whole.
TEST(SightLog, ARowTheDiskCannotTakeYetIsHeldAndWrittenLater) {
  const cli::LoggedSight s = ComputedSight();
  Disk disk;
  cli::SightLog log(disk.Writer(), {});
  struct Step {
    long room;
    cli::LogOutcome want;
  } const steps[] = {
      {-1, cli::LogOutcome::Written},
      {0, cli::LogOutcome::Held},     // full
      {60, cli::LogOutcome::Held},    // room for a part of the held row
      {0, cli::LogOutcome::Held},
      {-1, cli::LogOutcome::Written}, // room again: the held rows go first, in order
      {-1, cli::LogOutcome::Written},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    disk.room = steps[i].room;
    EXPECT_EQ(log.Write(s), steps[i].want) << "row " << i + 1;
  }
  EXPECT_FALSE(log.Failed());
  EXPECT_TRUE(log.Flush());
  EXPECT_EQ(Ids(disk.bytes), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"})) << disk.bytes;
  const command_test::Outcome reduced = command_test::RunOnBook(cli::RunReduceCommand, disk.bytes, {});
  EXPECT_EQ(reduced.status, 0) << reduced.err;
  EXPECT_EQ(command_test::Records(reduced.out).size(), 6u);
}

// A row still held back at the end is lost, and so is a row beyond the ones that may be held
// (told as lost at once).
TEST(SightLog, ARowIsLostOnlyWhenItCannotBeHeldOrWritten) {
  const cli::LoggedSight s = ComputedSight();
  Disk disk;
  disk.room = 0;
  cli::SightLog log(disk.Writer(), {});
  for (std::size_t i = 0; i < cli::SightLog::kHeldRows; ++i) ASSERT_EQ(log.Write(s), cli::LogOutcome::Held) << i;
  EXPECT_EQ(log.Write(s), cli::LogOutcome::Lost);
  EXPECT_FALSE(log.Flush());
  EXPECT_EQ(log.LostRows(), static_cast<long>(cli::SightLog::kHeldRows) + 1);
  // Room at last: the held rows go, the one told lost stays lost.
  disk.room = -1;
  EXPECT_TRUE(log.Flush());
  EXPECT_EQ(log.LostRows(), 1);
  EXPECT_EQ(Ids(disk.bytes).size(), cli::SightLog::kHeldRows);
}

// The screen tells a held row and a lost row apart, in the same cells.
TEST(SightLog, TheNoticeSaysHeldOrLostAsItIs) {
  for (const SightLogOutcome outcome : {SightLogOutcome::Held, SightLogOutcome::Lost, SightLogOutcome::Written}) {
    harness::Session run(harness::KeepForm() + harness::Line("go"));
    run.setUp = [outcome](Program& p) { p.sightLog = [outcome](const State&) { return outcome; }; };
    EXPECT_TRUE(run.Go()) << "the program waits at the result prompt";
    const std::string_view want = outcome == SightLogOutcome::Held   ? texts::kSightLogHeldNotice
                                  : outcome == SightLogOutcome::Lost ? texts::kSightLogNotice
                                                                     : std::string_view("                     ");
    EXPECT_EQ(run.Text(24, 5, static_cast<int>(want.size())), want);
    EXPECT_EQ(run.Text(19, 5, 2), "Hc") << "the result screen is shown all the same";
  }
}

// What a log holds when it is opened: empty, ending inside a row, and its greatest running
// number (ids that are not running numbers are passed over).
TEST(SightLog, TheStartOfALogIsReadFromWhatItHolds) {
  struct Case {
    std::string log;
    bool empty, openRow;
    long last;
  } const cases[] = {
      {"", true, false, 0},
      {"id,body\n", false, false, 0},
      {"id,body\n1,VEGA\n2,DENEB\n", false, false, 2},
      {"id,body\n1,VEGA\n2,DEN", false, true, 2},
      {"id,body\n1,VEGA\n3", false, true, 3},
      {"id,body\n7,VEGA\ns9,DENEB\n2,SUN\n\n", false, false, 7},
      {"id,body\r\n4,VEGA\r\n", false, false, 4},
      {"id,body\n99999999999999999999,VEGA\n5,SUN\n", false, false, 5},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.log);
    const cli::SightLogStart start = cli::ReadSightLogStart(in);
    EXPECT_EQ(start.empty, c.empty) << c.log;
    EXPECT_EQ(start.openRow, c.openRow) << c.log;
    EXPECT_EQ(start.lastNumber, c.last) << c.log;
  }
}

// Three runs append to one log; the second ended while its row was half written. The third
// run's row starts a line of its own, and every id stands once: the log reads back with
// only the cut row refused.
TEST(SightLog, RunsAppendingToOneLogKeepRowsApartAndIdsUnique) {
  char path[] = "/tmp/celnav-log-XXXXXX";
  close(mkstemp(path));
  const auto runOnce = [&path](int sights) {
    cli::FormOptions options;
    options.sightLogFile = path;
    cli::FormExtras extras;
    std::ostringstream err;
    ASSERT_TRUE(extras.Open(options, err)) << err.str();
    std::string keys = harness::KeepForm() + harness::Line("go");
    for (int i = 1; i < sights; ++i) keys += harness::Line("") + harness::KeepForm() + harness::Line("go");
    harness::Session run(keys);
    run.setUp = [&extras](Program& p) { app::AttachFormExtras(extras, p); };
    EXPECT_TRUE(run.Go());
    EXPECT_EQ(extras.Finish(0, err), 0) << err.str();
  };
  const auto contents = [&path] {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  runOnce(2);
  runOnce(1);
  // The second run's row cut short, as a run killed while writing it leaves it.
  std::string log = contents();
  log.resize(log.rfind('\n', log.size() - 2) + 1 + 25);  // "3,VEGA,2028-11-15,19:30:0"
  std::ofstream(path, std::ios::binary | std::ios::trunc) << log;
  runOnce(2);
  log = contents();
  EXPECT_EQ(Ids(log), (std::vector<std::string>{"1", "2", "3", "4", "5"})) << log;
  const command_test::Outcome reduced = command_test::RunOnBook(cli::RunReduceCommand, log, {});
  EXPECT_EQ(reduced.status, 1);
  EXPECT_EQ(reduced.err.rfind("celnav reduce: row 4, ", 0), 0u) << reduced.err;
  EXPECT_EQ(reduced.err.find("row 5"), std::string::npos) << reduced.err;
  EXPECT_EQ(command_test::Records(reduced.out).size(), 4u) << reduced.err;
  std::remove(path);
}
