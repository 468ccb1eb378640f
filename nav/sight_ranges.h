// The ranges that the values of a sight admit, alike in the form and in a sight book.
#pragma once

namespace nav {

// The watch correction, seconds: at most a minute either way.
inline constexpr double kWatchCorrectionMin = -60, kWatchCorrectionMax = 60;

// A shore-line distance short of the horizon: 0.1 to 5 nautical miles or kilometres, or 1 to
// 50 cables.
inline constexpr double kShoreDistanceMin = 0.1, kShoreDistanceMax = 5.0;
inline constexpr double kShoreDistanceMinCables = 1.0, kShoreDistanceMaxCables = 50.0;

// Heights of eye, metres, allowed while a shore-line distance is in force.
inline constexpr double kShoreEyeHeightMin = 1.0, kShoreEyeHeightMax = 60.0;

}  // namespace nav
