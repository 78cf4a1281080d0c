// LatLongToUTM and UTMToLatLong on 10^6 points on WGS 1984, one call per
// point, in two sets: zone 32 (latitudes 0 to 72, longitudes 6 to 12
// degrees) and zone 0 (latitudes beyond 84 N and 80 S at every longitude:
// the transverse Mercator about the Greenwich meridian), beside
// GeographicLib's TransverseMercator (the Krueger series in n to the sixth
// order; it also computes the meridian convergence and the scale) and, on
// zone 32, PROJ's proj_trans on "+proj=utm +zone=32 +ellps=WGS84" (the
// Poder/Engsager form of the Krueger series) and on its "+approx" form (the
// classic series). Figures in points per second (items_per_second).
//
// Every side converts the same points, one call per point, and applies the
// same false easting and northing; the inverse starts from the eastings and
// northings of our forward conversion. The sums of the results keep the
// compiler from dropping the work.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "geo/ZYR_geobasics.h"

#ifdef ZYR_HAVE_GEOGRAPHICLIB
#include <GeographicLib/TransverseMercator.hpp>
#endif
#ifdef ZYR_HAVE_PROJ
#include <proj.h>
#endif

namespace {

constexpr size_t kPoints = 1000000;
constexpr double kDeg = 3.14159265358979323846 / 180;
constexpr double kFalseNorthing = 10000000;

struct Points {
  int32_t zone;                    // of every point
  double lon0;                     // its central meridian, degrees
  std::vector<double> lat, lon;    // degrees
  std::vector<double> east, north; // metres
  std::vector<char> south;         // the southern hemisphere's false northing
};

// Latitudes from lat(rng), longitudes uniform in lonLow..lonHigh; every
// point lies in zone (with lon0 its central meridian), or the set stops.
template <class LatDist>
Points makePoints(int32_t zone, double lon0, LatDist lat, double lonLow, double lonHigh) {
  Points q{zone, lon0, {}, {}, {}, {}, {}};
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> lon(lonLow, lonHigh);
  q.lat.resize(kPoints);
  q.lon.resize(kPoints);
  q.east.resize(kPoints);
  q.north.resize(kPoints);
  q.south.resize(kPoints);
  for (size_t i = 0; i < kPoints; ++i) {
    q.lat[i] = lat(rng);
    q.lon[i] = lon(rng);
    int32_t z;
    zyr::LatLongToUTM(zyr::gelWGS84, q.lat[i], q.lon[i], z, q.east[i], q.north[i]);
    q.south[i] = q.lat[i] < 0;
    if (z != zone)
      std::abort();
  }
  return q;
}

const Points &zone32() {
  static const Points p =
      makePoints(32, 9, std::uniform_real_distribution<double>(0.0, 71.9), 6.0, 11.999);
  return p;
}

// Latitudes (84, 90] and [-90, -80), spread evenly over the 16 degrees.
const Points &zone0() {
  static const Points p = makePoints(
      0, 0,
      [d = std::uniform_real_distribution<double>(0.0, 16.0)](std::mt19937_64 &r) mutable {
        const double t = d(r);
        return t < 6 ? 90 - t : t - 96;
      },
      -180.0, 179.999);
  return p;
}

void finish(benchmark::State &state, double sum) {
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kPoints));
}

void ZyrForward(benchmark::State &state, const Points &(*set)()) {
  const Points &p = set();
  double sum = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < kPoints; ++i) {
      int32_t zone;
      double e, n;
      zyr::LatLongToUTM(zyr::gelWGS84, p.lat[i], p.lon[i], zone, e, n);
      sum += e + n + zone;
    }
  }
  finish(state, sum);
}
BENCHMARK_CAPTURE(ZyrForward, Zone32, zone32)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ZyrForward, Zone0, zone0)->Unit(benchmark::kMillisecond);

void ZyrInverse(benchmark::State &state, const Points &(*set)()) {
  const Points &p = set();
  double sum = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < kPoints; ++i) {
      double lat, lon;
      zyr::UTMToLatLong(p.zone, p.south[i], zyr::gelWGS84, p.east[i], p.north[i], lat, lon);
      sum += lat + lon;
    }
  }
  finish(state, sum);
}
BENCHMARK_CAPTURE(ZyrInverse, Zone32, zone32)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ZyrInverse, Zone0, zone0)->Unit(benchmark::kMillisecond);

#ifdef ZYR_HAVE_GEOGRAPHICLIB
void GeographicLibForward(benchmark::State &state, const Points &(*set)()) {
  const Points &p = set();
  const GeographicLib::TransverseMercator &tm = GeographicLib::TransverseMercator::UTM();
  double sum = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < kPoints; ++i) {
      double x, y;
      tm.Forward(p.lon0, p.lat[i], p.lon[i], x, y);
      sum += x + 500000 + (y < 0 ? y + kFalseNorthing : y);
    }
  }
  finish(state, sum);
}
BENCHMARK_CAPTURE(GeographicLibForward, Zone32, zone32)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GeographicLibForward, Zone0, zone0)->Unit(benchmark::kMillisecond);

void GeographicLibInverse(benchmark::State &state, const Points &(*set)()) {
  const Points &p = set();
  const GeographicLib::TransverseMercator &tm = GeographicLib::TransverseMercator::UTM();
  double sum = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < kPoints; ++i) {
      double lat, lon;
      tm.Reverse(p.lon0, p.east[i] - 500000,
                 p.south[i] ? p.north[i] - kFalseNorthing : p.north[i], lat, lon);
      sum += lat + lon;
    }
  }
  finish(state, sum);
}
BENCHMARK_CAPTURE(GeographicLibInverse, Zone32, zone32)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GeographicLibInverse, Zone0, zone0)->Unit(benchmark::kMillisecond);
#endif

#ifdef ZYR_HAVE_PROJ
// definition: a PROJ string; direction PJ_FWD or PJ_INV. Angles in radians.
void Proj(benchmark::State &state, const char *definition, PJ_DIRECTION direction) {
  const Points &p = zone32();
  PJ_CONTEXT *ctx = proj_context_create();
  PJ *pj = proj_create(ctx, definition);
  if (!pj) {
    state.SkipWithError("proj_create failed");
    proj_context_destroy(ctx);
    return;
  }
  double sum = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < kPoints; ++i) {
      PJ_COORD c = direction == PJ_FWD ? proj_coord(p.lon[i] * kDeg, p.lat[i] * kDeg, 0, 0)
                                       : proj_coord(p.east[i], p.north[i], 0, 0);
      c = proj_trans(pj, direction, c);
      sum += c.v[0] + c.v[1];
    }
  }
  proj_destroy(pj);
  proj_context_destroy(ctx);
  finish(state, sum);
}
const char *const kUtm = "+proj=utm +zone=32 +ellps=WGS84";
const char *const kUtmApprox = "+proj=utm +zone=32 +ellps=WGS84 +approx";
BENCHMARK_CAPTURE(Proj, Forward, kUtm, PJ_FWD)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Proj, Inverse, kUtm, PJ_INV)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Proj, ForwardApprox, kUtmApprox, PJ_FWD)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Proj, InverseApprox, kUtmApprox, PJ_INV)->Unit(benchmark::kMillisecond);
#endif

} // namespace

BENCHMARK_MAIN();
