// Key-script tests of the worksheet pages from the result prompt: the words that open them,
// the line of position each hands back into sightRecord, and their golden screens.
#include <gtest/gtest.h>

#include <cmath>

#include "screen/texts.h"
#include "pages/page_texts.h"
#include "tests/harness.h"

using namespace screens;

using harness::KeepForm;
using harness::Line;
using harness::Session;
namespace tx = page_texts;

namespace {

// The word that computes the sight. It stands between the form's keys and the result-prompt words,
// because the scripts here are single strings read from the front.
const std::string kCompute = Line("go");
// The default Vega sight, computed, then the given result-prompt words.
std::string Vega(std::initializer_list<const char*> words) {
  std::string keys = KeepForm() + kCompute;
  for (const char* word : words) keys += Line(word);
  return keys;
}
// Canopus never rises at 46 N.
std::string Canopus(std::initializer_list<const char*> words) {
  std::string keys = harness::FormWith({{harness::field::kBody, Line("can")}}) + kCompute;
  for (const char* word : words) keys += Line(word);
  return keys;
}
// A cell counts as framed when it holds anything but a blank, so this tells the two looks apart
// only at a cell the plain page leaves empty, such as row 1, column 1.
bool FramedAt(const Session& run, int row, int column) { return run.Text(row, column, 1) != " "; }

}  // namespace

// The direct session computes the sight and opens no page, which gives the baseline record. The
// other sessions start from the same keys, so a difference from that record comes from the page
// word.
TEST(WorksheetPages, EachPageHandsItsLineOfPositionBack) {
  Session direct(Vega({}));
  direct.Go();
  const SightRecord before = direct.s().sightRecord;
  ASSERT_EQ(before.methodTag, "");

  Session three(Vega({"c"}));
  three.Go();
  const SightRecord& r3 = three.s().sightRecord;
  EXPECT_EQ(r3.methodTag, tx::kConciseTag);
  EXPECT_EQ(r3.azimuth, std::nearbyint(r3.azimuth)) << "whole degrees";
  // Rounding to a whole degree can by itself move the azimuth by 0.5, so a limit of 1.0 leaves
  // half a degree for the difference between the methods.
  EXPECT_NEAR(r3.azimuth, before.azimuth, 1.0);
  // Altitudes are in degrees, so times 60 gives minutes. A whole minute such as 30 1/60 has no
  // exact double, hence the 1e-6 instead of plain equality.
  EXPECT_EQ(std::fabs(r3.observedAltitude * 60 - std::nearbyint(r3.observedAltitude * 60)) < 1e-6, true)
      << "Ho to the minute";
  // Half a minute, 0.5 / 60 of a degree, is the most that rounding to the nearest minute can shift
  // a value.
  EXPECT_NEAR(r3.observedAltitude, three.s().result.corrections.observedAltitude, 0.5 / 60);
  EXPECT_EQ(r3.bodyName, three.s().form.body->name);
  EXPECT_NEAR(r3.declination, three.s().result.almanac.declination, 0.5 / 60);
  EXPECT_EQ(three.s().dialogue.pages.shown, PageShown::Three);
  EXPECT_EQ(r3.gha, before.gha) << "the page leaves the rest of the record";

  for (const char* word : {"p1", "p2"}) {
    SCOPED_TRACE(word);
    Session run(Vega({word}));
    run.Go();
    const SightRecord& r = run.s().sightRecord;
    // Made a std::string first, since comparing two const char* would compare addresses and not
    // letters.
    const bool one = std::string(word) == "p1";
    EXPECT_EQ(r.methodTag, one ? tx::kHaversineTag : tx::kDividedTag);
    EXPECT_NEAR(r.azimuth, before.azimuth, 0.2);
    EXPECT_NEAR(r.interceptSize, before.interceptSize, 1.0);
    EXPECT_EQ(r.directionText, before.directionText);
    EXPECT_NEAR(r.observedAltitude, run.s().result.corrections.observedAltitude, 0.5 / 60);
    EXPECT_EQ(run.s().dialogue.pages.shown, one ? PageShown::One : PageShown::Two);
    EXPECT_EQ(run.s().dialogue.pages.drawn, one ? PageDrawn::One : PageDrawn::Two);
    EXPECT_EQ(run.CursorRow(), 23) << "the prompt follows the page";
  }
}

TEST(WorksheetPages, ConciseMethodLeadsToPageThree) {
  // Here "c" goes into the form's method field and not to the result prompt. After the sight is
  // computed only an empty line follows, so page 3 is reached without a page word.
  Session run(harness::FormWith({{harness::field::kMethod, Line("c")}}) + kCompute + Line(""));
  run.Go();
  EXPECT_EQ(run.s().dialogue.pages.shown, PageShown::Three);
  EXPECT_FALSE(run.s().dialogue.pageThreeMode);
  EXPECT_EQ(run.s().sightRecord.methodTag, tx::kConciseTag);
  EXPECT_EQ(run.Text(2, 27, static_cast<int>(tx::kConciseHeading.size())), tx::kConciseHeading);
}

TEST(WorksheetPages, PageOneRefusesABodyBelowTheHorizon) {
  Session run(Canopus({"p1"}));
  run.Go();
  EXPECT_EQ(harness::CompareGolden(run, "page1_below_horizon"), "");
  EXPECT_EQ(run.Text(14, 30, static_cast<int>(tx::kBelowLine1.size())), tx::kBelowLine1);
  const auto& tones = run.con->Tones();
  int pairs = 0;
  // Counts neighbouring tones of 600 then 800 Hz. Two refusals in a row (600, 800, 600, 800) would
  // give 2, so the 1 expected below also proves the signal sounded once. Writing i + 1 < size()
  // keeps an empty list from wrapping the unsigned size.
  for (std::size_t i = 0; i + 1 < tones.size(); ++i) pairs += tones[i].hertz == 600 && tones[i + 1].hertz == 800;
  EXPECT_EQ(pairs, 1) << "600 Hz then 800 Hz";
  EXPECT_NE(run.s().dialogue.pages.shown, PageShown::One) << "the flags stay as they were";
  EXPECT_EQ(run.s().sightRecord.methodTag, "") << "nothing is handed back";
  EXPECT_EQ(run.Text(12, 5, 3), "SHA") << "the result screen stays around the box";
}

TEST(WorksheetPages, WordsOnAPage) {
  // The plain words redraw the page that is current, without and with its frame.
  Session plain(Vega({"p2", "pl"}));
  plain.Go();
  // "pl" changes the look only: the page opened by "p2" is still the one shown.
  EXPECT_EQ(plain.s().dialogue.pages.shown, PageShown::Two);
  EXPECT_FALSE(FramedAt(plain, 1, 1));
  EXPECT_EQ(plain.Text(2, 23, static_cast<int>(tx::kDividedHeading.size())), tx::kDividedHeading);
  Session framed(Vega({"c", "pl", "plof"}));
  framed.Go();
  EXPECT_EQ(framed.s().dialogue.pages.shown, PageShown::Three);
  EXPECT_TRUE(FramedAt(framed, 1, 1));
  // The extended-off word draws page 1 again and clears its drawn flag.
  Session extendedOff(Vega({"p1", "exof"}));
  extendedOff.Go();
  EXPECT_EQ(extendedOff.s().dialogue.pages.shown, PageShown::One);
  // The page shown and the page drawn are separate state: after "exof" the first still says One
  // while the second no longer does.
  EXPECT_NE(extendedOff.s().dialogue.pages.drawn, PageDrawn::One);
  EXPECT_EQ(extendedOff.Text(2, 24, static_cast<int>(tx::kHaversineHeading.size())), tx::kHaversineHeading);
  // The almanac-year word leaves pages 1 and 2 as they are; page 3 takes the stamp.
  Session year(Vega({"p1", "y"}));
  year.Go();
  EXPECT_NE(year.Text(2, 59, 7), "ALMANAC");
  Session yearThree(Vega({"c", "y"}));
  yearThree.Go();
  EXPECT_EQ(yearThree.Text(2, 59, 7), "ALMANAC");
  EXPECT_EQ(yearThree.Text(2, 27, static_cast<int>(tx::kConciseHeading.size())), tx::kConciseHeading)
      << "the stamp leaves the heading whole";
  // The distance-off word mends the rule of page 3 where the distance note stood.
  Session distanceOff(Vega({"nm", "c", "doff"}));
  distanceOff.Go();
  // The 23 cells from column 56 must all hold the double-line character, so a single leftover
  // letter of the note fails the comparison.
  EXPECT_EQ(distanceOff.Text(3, 56, 23), std::string(23, '\xCD'));
  // A page left for the form can be opened again after the sight is shown again.
  Session again(Vega({"c", "rd", "p1"}));
  again.Go();
  EXPECT_EQ(again.s().dialogue.pages.shown, PageShown::One);
  // The tag is now that of page 1, not of page 3 opened earlier: the last page opened decides what
  // the record holds.
  EXPECT_EQ(again.s().sightRecord.methodTag, tx::kHaversineTag);
}

TEST(WorksheetPages, GoldenScreens) {
  // A null second word marks a script of one word. In the plain cases "pl" comes before the page
  // word, so the page is opened plain and not redrawn from a framed one.
  const struct {
    const char* words[2];
    const char* golden;
  } cases[] = {
      {{"c", nullptr}, "page3_framed"}, {{"pl", "c"}, "page3_plain"},
      {{"p1", nullptr}, "page1_framed"}, {{"pl", "p1"}, "page1_plain"},
      {{"p2", nullptr}, "page2_framed"}, {{"pl", "p2"}, "page2_plain"},
  };
  for (const auto& c : cases) {
    std::string keys = KeepForm() + kCompute;
    for (const char* word : c.words) {
      if (word != nullptr) keys += Line(word);
    }
    Session run(keys);
    run.Go();
    EXPECT_EQ(harness::CompareGolden(run, c.golden), "");
  }
}

// The first session stops before storing, to read the azimuth page 3 gave. The second repeats the
// same keys and adds "st", so the two azimuths can be compared exactly.
TEST(WorksheetPages, StoringAfterPageThreeKeepsThePagesAzimuthAside) {
  Session page(Vega({"c"}));
  page.Go();
  const double pageAzimuth = page.s().sightRecord.azimuth;
  Session stored(Vega({"c", "st"}));
  stored.Go();
  EXPECT_EQ(stored.s().shownAzimuth, pageAzimuth);
  EXPECT_EQ(stored.s().storedSight.methodTag, tx::kConciseTag);
}
