// Worksheet page 3: the sight worked by the concise sight reduction tables.
#pragma once

#include <string>

#include "console/console.h"
#include "navmath/page_common.h"

namespace nav {

// Every quantity of the concise-table reduction, rounded as the tables print it.
// Angles in degrees; t, A0, F0, P0 whole degrees; corrections in degrees (whole minutes).
struct ConciseWork {
  double gha = 0, declination = 0, longitude = 0, lha = 0, ho = 0;  // inputs to the minute
  double s = 0;                        // signed LHA, (-180, +180]
  double L = 0, t = 0, assumedLongitude = 0;
  double d = 0;                        // declination signed by its name against L
  double A = 0, Z1 = 0, B = 0, F = 0;  // A and B to the minute, Z1 to 0.1 degree
  double A0 = 0, F0 = 0, H = 0, Z2 = 0, P0 = 0;
  double corr1 = 0, corr2 = 0, Hc = 0, Z = 0, Zn = 0, wholeZn = 0;
  double intercept = 0;                // minutes, not signed
  std::string latitudeSide, declinationSide, declinationSign, signB, signF, signH, signZ2,
      signCorr1, signCorr2, signHc;
  std::string towardAway, direction;  // direction: the small-intercept text where it applies
};

// Works the concise-table reduction (no drawing).
ConciseWork WorkConcise(double radiansPerDegree, double observedAltitude, double declination,
                        double latitude, double longitude, double gha, double lha,
                        const std::string& methodText);

// The concise-table page: computes, draws (unless quiet) and hands the line of position back.
// The arguments are the caller's variables in the calling order of the page family; the
// unnamed ones are passed for symmetry with pages 1 and 2 and not read.
void ReductionPage3(console::Console& con, double& radiansPerDegree, double& handDeclination,
                    double& handAzimuth, double& observedAltitude, double& handHo,
                    std::string& handBodyName, double& handIntercept, std::string& handDirection,
                    std::string& handMethodTag, std::string& caption, PageFlag& captionFlag,
                    double& longitudeToMinute, double& declinationToMinute, double& hoToMinute,
                    double& intercept, std::string& direction, double& assumedLatitude,
                    double& assumedLongitude, double& declination, double& latitude,
                    double& longitude, double& gha, double& directAltitude, double& lha,
                    std::string& latitudeSide, std::string& longitudeSide, std::string& bodyName,
                    std::string& declinationSide, std::string& methodText, std::string& stamp,
                    PageFlag& pageOneDrawn, PageFlag& pageTwoDrawn, PageFlag& quiet,
                    PageFlag& returnToResults, PageFlag& pageOneShown, PageFlag& pageTwoShown,
                    PageFlag& pageThreeShown, PageFlag& plain);

}  // namespace nav
