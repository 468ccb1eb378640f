// Speed of the almanac: AlmanacAt calls per second for a mix of bodies, beside the same
// quantities (GHA and declination) from the second theory, VSOP87 and ELP 2000-82B series
// (Debian's libnova) reduced to apparent places with ERFA (liberfa), in one run.
//
//   build/bench_ephemeris
//
// The two libraries are opened at run time, so that nothing but the benchmark needs them;
// without them the second benchmark reports that it was skipped.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <array>
#include <cmath>

#include "almanac/ephemeris.h"
#include "nav/angles.h"

namespace {

const std::array<almanac::Body, 5> kMix = {
    almanac::BodyNamed("SUN LL"), almanac::BodyNamed("MOON LL"), almanac::BodyNamed("VENUS"),
    almanac::BodyNamed("JUPITER"), almanac::BodyNamed("ARCTURUS")};
constexpr double kPi = nav::kPi;

struct Instant {
  int month, dayOfMonth, dayOfYear;
  double hours;
};
constexpr std::array<Instant, 4> kInstants = {
    {{7, 14, 196, 3.25}, {8, 30, 243, 17.5}, {10, 9, 283, 9.75}, {12, 24, 359, 21.0}}};
// The same mix of bodies in January to June.
constexpr std::array<Instant, 4> kFirstHalfInstants = {
    {{1, 14, 14, 3.25}, {2, 29, 60, 17.5}, {4, 9, 100, 9.75}, {6, 24, 176, 21.0}}};

// AlmanacAt calls for the mix of bodies at the given instants, in turn, in 2028 or (with
// everyYear) in each year of the tables in turn.
void RunEphemeris(benchmark::State& state, const std::array<Instant, 4>& instants,
                  bool everyYear = false) {
  size_t i = 0;
  const int years = almanac::kLastYear - almanac::kFirstYear + 1;
  for (auto _ : state) {
    const Instant& t = instants[i % instants.size()];
    const int year = everyYear ? almanac::kFirstYear + static_cast<int>(i / 4 % years) : almanac::kAlmanacYear;
    const almanac::AlmanacValues v = almanac::AlmanacAt(
        kMix[i % kMix.size()], {year, t.month, t.dayOfMonth, t.dayOfYear, t.hours});
    benchmark::DoNotOptimize(v.gha);
    benchmark::DoNotOptimize(v.declination);
    ++i;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
void BM_Ephemeris(benchmark::State& state) { RunEphemeris(state, kInstants); }
void BM_EphemerisJanuaryToJune(benchmark::State& state) { RunEphemeris(state, kFirstHalfInstants); }
void BM_EphemerisEveryYear(benchmark::State& state) { RunEphemeris(state, kInstants, true); }
// Every star of the catalogue in turn, Polaris among them, at the July to December instants.
void BM_EphemerisStars(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) {
    const Instant& t = kInstants[i % kInstants.size()];
    const almanac::AlmanacValues v = almanac::AlmanacAt(
        almanac::BodyNamed(almanac::kStarNames[i % almanac::kStarNames.size()]),
        {almanac::kAlmanacYear, t.month, t.dayOfMonth, t.dayOfYear, t.hours});
    benchmark::DoNotOptimize(v.gha);
    benchmark::DoNotOptimize(v.declination);
    ++i;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_EphemerisStars);
BENCHMARK(BM_Ephemeris);
BENCHMARK(BM_EphemerisJanuaryToJune);
BENCHMARK(BM_EphemerisEveryYear);

// The functions of the second theory, found at run time.
struct Helio { double l, b, r; };
struct Rect { double x, y, z; };
struct SecondTheory {
  void (*earth)(double, Helio*), (*venus)(double, Helio*), (*jupiter)(double, Helio*);
  void (*moon)(double, Rect*, double);
  void (*pnm06a)(double, double, double[3][3]);
  void (*ecm06)(double, double, double[3][3]);
  double (*gst06a)(double, double, double, double);
  void (*ab)(double[3], double[3], double, double, double[3]);
  void (*ld)(double, double[3], double[3], double[3], double, double, double[3]);
  void (*atci13)(double, double, double, double, double, double, double, double, double*,
                 double*, double*);
  bool ok = false;
};

template <typename F>
bool Find(void* lib, const char* name, F& f) {
  f = lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
  return f != nullptr;
}

SecondTheory Open() {
  SecondTheory s{};
  void* nova = dlopen("libnova-0.16.so.0", RTLD_NOW);
  void* erfa = dlopen("liberfa.so.1", RTLD_NOW);
  s.ok = Find(nova, "ln_get_earth_helio_coords", s.earth) &&
         Find(nova, "ln_get_venus_helio_coords", s.venus) &&
         Find(nova, "ln_get_jupiter_helio_coords", s.jupiter) &&
         Find(nova, "ln_get_lunar_geo_posn", s.moon) && Find(erfa, "eraPnm06a", s.pnm06a) &&
         Find(erfa, "eraEcm06", s.ecm06) && Find(erfa, "eraGst06a", s.gst06a) &&
         Find(erfa, "eraAb", s.ab) && Find(erfa, "eraLd", s.ld) &&
         Find(erfa, "eraAtci13", s.atci13);
  return s;
}

constexpr double kAuKm = 149597870.691, kCAuPerDay = 173.1446327;

// Heliocentric ecliptic (J2000) position in au as ICRS axes.
void Heliocentric(const SecondTheory& s, void (*fn)(double, Helio*), double jd,
                  const double ecl[3][3], double out[3]) {
  Helio h;
  fn(jd, &h);
  const double l = h.l * kPi / 180, b = h.b * kPi / 180;
  const double v[3] = {h.r * std::cos(b) * std::cos(l), h.r * std::cos(b) * std::sin(l),
                       h.r * std::sin(b)};
  for (int i = 0; i < 3; ++i) out[i] = ecl[0][i] * v[0] + ecl[1][i] * v[1] + ecl[2][i] * v[2];
  (void)s;
}

// GHA and declination (degrees) of one body of the mix from the second theory.
void SecondTheoryPlace(const SecondTheory& s, int body, double ut1, double& gha, double& dec) {
  const double tt = ut1 + 69.1 / 86400.0;
  double ecl[3][3], npb[3][3], e[3], e2[3], p[3] = {0, 0, 0};
  s.ecm06(2451545.0, 0.0, ecl);
  const double gast = s.gst06a(ut1, 0.0, tt, 0.0);
  if (body == 4) {  // a star: catalogue place through ERFA
    double ri, di, eo;
    // Arcturus: Hipparcos position (J2000), proper motion, parallax, radial velocity.
    const double mas = kPi / 180 / 3.6e6, ra = 14.26102001 * 15 * kPi / 180;
    const double de = 19.18241038 * kPi / 180;
    s.atci13(ra, de, -1093.45 * mas / std::cos(de), -1999.40 * mas, 0.08885, -5.2, tt, 0.0,
             &ri, &di, &eo);
    gha = std::fmod((gast - (ri - eo)) * 180 / kPi + 720.0, 360.0);
    dec = di * 180 / kPi;
    return;
  }
  Heliocentric(s, s.earth, tt, ecl, e);
  Heliocentric(s, s.earth, tt + 1.0 / 24, ecl, e2);
  double v[3];
  for (int i = 0; i < 3; ++i) v[i] = (e2[i] - e[i]) * 24.0 / kCAuPerDay;
  // Position from the Earth, with two passes of light time.
  double tau = 0, pb[3] = {0, 0, 0};
  for (int pass = 0; pass < 2; ++pass) {
    if (body == 1) {
      // The Moon seen from where the Earth was when the light left it.
      Rect m;
      s.moon(tt - tau, &m, 0.0);
      Heliocentric(s, s.earth, tt - tau, ecl, pb);
      const double g[3] = {m.x / kAuKm, m.y / kAuKm, m.z / kAuKm};
      for (int i = 0; i < 3; ++i)
        pb[i] += ecl[0][i] * g[0] + ecl[1][i] * g[1] + ecl[2][i] * g[2];
    } else if (body == 2 || body == 3) {
      Heliocentric(s, body == 2 ? s.venus : s.jupiter, tt - tau, ecl, pb);
    }
    for (int i = 0; i < 3; ++i) p[i] = pb[i] - e[i];
    tau = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]) / kCAuPerDay;
  }
  const double dist = tau * kCAuPerDay, em = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
  double u[3], q[3], en[3], d[3], a[3];
  const double qn = std::sqrt(pb[0] * pb[0] + pb[1] * pb[1] + pb[2] * pb[2]);
  for (int i = 0; i < 3; ++i) {
    u[i] = p[i] / dist;
    q[i] = body == 0 ? 0 : pb[i] / qn;
    en[i] = e[i] / em;
  }
  if (body == 0) {
    for (int i = 0; i < 3; ++i) d[i] = u[i];
  } else {
    s.ld(1.0, u, q, en, em, 1e-9, d);
  }
  s.ab(d, v, em, std::sqrt(1 - (v[0] * v[0] + v[1] * v[1] + v[2] * v[2])), a);
  s.pnm06a(tt, 0.0, npb);
  double t[3];
  for (int i = 0; i < 3; ++i) t[i] = npb[i][0] * a[0] + npb[i][1] * a[1] + npb[i][2] * a[2];
  gha = std::fmod((gast - std::atan2(t[1], t[0])) * 180 / kPi + 720.0, 360.0);
  dec = std::atan2(t[2], std::hypot(t[0], t[1])) * 180 / kPi;
}

void BM_SecondTheory(benchmark::State& state) {
  static const SecondTheory s = Open();
  if (!s.ok) {
    state.SkipWithError("libnova-0.16.so.0 or liberfa.so.1 not found");
    return;
  }
  // Both sides compute the same quantities: their largest difference, in minutes of arc.
  double worst = 0, gha = 0, dec = 0;
  for (size_t k = 0; k < kMix.size() * kInstants.size(); ++k) {
    const Instant& t = kInstants[k % kInstants.size()];
    const auto v = almanac::AlmanacAt(kMix[k % kMix.size()], {almanac::kAlmanacYear, t.month,
                                      t.dayOfMonth, t.dayOfYear, t.hours});
    SecondTheoryPlace(s, static_cast<int>(k % kMix.size()),
                      2461770.5 + t.dayOfYear + t.hours / 24.0, gha, dec);
    const double dGha = std::remainder(gha - v.gha, 360.0) * std::cos(dec * kPi / 180);
    worst = std::fmax(worst, std::fmax(std::fabs(dGha), std::fabs(dec - v.declination)) * 60);
  }
  state.counters["max_diff_arcmin"] = worst;
  size_t i = 0;
  for (auto _ : state) {
    const Instant& t = kInstants[i % kInstants.size()];
    const double ut1 = 2461770.5 + t.dayOfYear + t.hours / 24.0;
    SecondTheoryPlace(s, static_cast<int>(i % kMix.size()), ut1, gha, dec);
    benchmark::DoNotOptimize(gha);
    benchmark::DoNotOptimize(dec);
    ++i;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_SecondTheory);

}  // namespace

BENCHMARK_MAIN();
