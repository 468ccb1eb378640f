// Worksheet page 3 on the screen: the sight worked by the concise sight reduction tables
// (its arithmetic: nav/worksheet_pages.h).
#pragma once

#include <optional>
#include <string_view>

#include "console/console.h"
#include "nav/worksheet_pages.h"
#include "pages/page_common.h"

namespace screens {

// The sign texts that page 3 shows beside its magnitudes: plus or minus; for H, Hc and Ho
// blank or minus. A magnitude that shows as zero takes the plus (or blank) text.
struct ConciseSigns {
  std::string_view d, B, Z1, F, H, Z2, corr1, corr2, Hc, ho;
};
// The sign texts of a worked page 3.
ConciseSigns ConciseSignsOf(const nav::ConciseWork& w);

// Page 3, the concise sight reduction tables. Reads input.observedAltitude, declination,
// drLatitude, drLongitude, gha, lha, longitudeSide, method, bodyName, caption, captionOn,
// stamp, quiet and plain. Returns nothing when input.quiet (the page is only worked).
std::optional<PageHandBack> ReductionPage3(console::Console& con, const PageInput& input, PageFlags& flags);

}  // namespace screens
