// Worksheet pages 1 and 2: the sight worked by the cosine-haversine method and by the
// divided triangle of the A and B tables.
#pragma once

#include <string>

#include "console/console.h"
#include "navmath/page_common.h"

namespace nav {

// A table value that does not exist (the logarithm of 0): shown as a dash, never as a number.
inline constexpr double kNoTableValue = -1.0;

// The given parts of the triangle of pages 1 and 2: latitude, declination, LHA and Ho to the
// minute, the meridian angle t (0 to 180) and its side, the names of L and d.
struct PageTriangle {
  double L = 0, d = 0, lha = 0, t = 0, ho = 0;
  std::string tSide, latitudeSide, declinationSide;
};

// The cosine-haversine worksheet: hav z = hav(L ~ d) + cos L cos d hav t, by five-figure
// logarithms and naturals; the azimuth by the ABC tables.
struct HaversineWork : PageTriangle {
  double logHavT = kNoTableValue, logCosD = kNoTableValue, logCosL = kNoTableValue;  // + 10
  double logHavTheta = kNoTableValue, theta = 0;  // the sum and its angle
  double latDiff = 0, havTheta = 0, havLatDiff = 0, havZ = 0, z = 0, Hc = 0;
  bool abcDefined = false;                        // false on the meridian and at a pole
  double a = 0, b = 0, c = 0, azimuthAngle = 0, Zn = 0, lop = 0;
  double intercept = 0;                           // minutes, not signed
  bool contrary = false;
  std::string aName, bName, cName, direction;
};

// The divided triangle: R, K, K ~ L by log cosecants (A) and log secants (B) x 100000.
struct DividedWork : PageTriangle {
  double aT = kNoTableValue, bD = kNoTableValue, aR = kNoTableValue, aD = kNoTableValue;
  double bR = kNoTableValue, bT = kNoTableValue, bKL = kNoTableValue, aKL = kNoTableValue;
  double R = 0, K = 0, KL = 0, Hc = 0, Z = 0, Zn = 0, intercept = 0;
  std::string kSide, direction;
};

HaversineWork WorkHaversine(double radiansPerDegree, double observedAltitude, double latitude,
                            double declination, double lha, const std::string& methodText);
DividedWork WorkDivided(double radiansPerDegree, double observedAltitude, double latitude,
                        double declination, double lha);

// Page 1. Unnamed arguments are passed for symmetry with the other pages and not read.
void ReductionPage1(console::Console& con, double& radiansPerDegree, double& handDeclination,
                    double& handAzimuth, double& observedAltitude, double& handHo,
                    std::string& handBodyName, double& handIntercept, std::string& handDirection,
                    std::string& handMethodTag, double& directAltitude, std::string& caption,
                    PageFlag& captionFlag, double& unused, double& latitude, double& longitude,
                    double& declination, double& lha, std::string& latitudeSide,
                    std::string& bodyName, std::string& declinationSide, std::string& methodText,
                    std::string& stamp, PageFlag& pageOneDrawn, PageFlag& pageTwoDrawn,
                    PageFlag& quiet, PageFlag& returnToResults, PageFlag& pageOneShown,
                    PageFlag& pageTwoShown, PageFlag& pageThreeShown, PageFlag& plain);

// Page 2.
void ReductionPage2(console::Console& con, double& radiansPerDegree, double& handDeclination,
                    double& handAzimuth, double& observedAltitude, double& handHo,
                    std::string& handBodyName, double& handIntercept, std::string& handDirection,
                    std::string& handMethodTag, std::string& caption, PageFlag& captionFlag,
                    double& latitude, double& declination, double& lha, std::string& latitudeSide,
                    std::string& bodyName, std::string& declinationSide, std::string& methodText,
                    std::string& stamp, PageFlag& pageOneDrawn, PageFlag& pageTwoDrawn,
                    PageFlag& quiet, PageFlag& pageOneShown, PageFlag& pageTwoShown,
                    PageFlag& pageThreeShown, PageFlag& plain);

}  // namespace nav
