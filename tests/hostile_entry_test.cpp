// Key-script tests of the form's fields under awkward entries: values whose shown form is longer
// than what was typed, and what a later, shorter value leaves behind.
#include <gtest/gtest.h>

#include "tests/harness.h"

using harness::KeepForm;
using harness::Line;
using harness::Session;

namespace {

using namespace harness::field;

}  // namespace

// A watch correction typed as -.4 is shown as -0.4, one cell wider than its entry, and an index
// correction -.001 as -0.001; the value cleared afterwards covers the unit that stood there.
TEST(HostileEntry, AShorterValueCoversTheUnitOfALongerOne) {
  Session run(harness::FormWith({{kWatchCorrection, Line("-.4")}, {kIndex, Line("-.001")}}) +
              Line("ST") + Line("") + Line("") + "{Enter}" + Line("--") +  // the time group again
              Line("HS") + Line("") + Line("") + Line("--"));               // the sextant group again
  run.Go();
  EXPECT_EQ(run.Text(6, 5, 22), "WC          0   s     ");
  EXPECT_EQ(run.Text(6, 59, 21), "IC        0    '     ");
}
