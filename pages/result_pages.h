// Worksheet pages 1 and 2 on the screen: the sight worked by the cosine-haversine method and
// by the divided triangle of the A and B tables (their arithmetic: nav/worksheet_pages.h).
#pragma once

#include <optional>

#include "console/console.h"
#include "pages/page_common.h"

namespace screens {

// Page 1, the cosine-haversine method. Reads input.directAltitude, observedAltitude,
// reductionLatitude, declination, lha, method, bodyName, caption, captionOn, stamp and plain.
// Returns nothing when the body is below the horizon (only the warning is shown).
std::optional<PageHandBack> ReductionPage1(console::Console& con, const PageInput& input, PageFlags& flags);

// Page 2, the divided triangle. Reads input.observedAltitude, reductionLatitude, declination,
// lha, bodyName, caption, captionOn, stamp and plain.
PageHandBack ReductionPage2(console::Console& con, const PageInput& input, PageFlags& flags);

}  // namespace screens
