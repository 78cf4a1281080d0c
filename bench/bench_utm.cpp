// LatLongToUTM and UTMToLatLong on 10^6 points of zone 32 (latitudes 0 to
// 72, longitudes 6 to 12 degrees) on WGS 1984, beside GeographicLib's
// TransverseMercator (the Krueger series in n to the sixth order; it also
// computes the meridian convergence and the scale) and PROJ's proj_trans on
// "+proj=utm +zone=32 +ellps=WGS84" (the Poder/Engsager form of the
// Krueger series) and on its "+approx" form (the classic series). Figures in
// points per second (items_per_second).
//
// Every side converts the same points, one call per point; the inverse
// starts from the eastings and northings of our forward conversion. The
// sums of the results keep the compiler from dropping the work.
#include <benchmark/benchmark.h>

#include <cmath>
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

struct Points {
  std::vector<double> lat, lon;    // degrees
  std::vector<double> east, north; // metres, zone 32 north
};

const Points &points() {
  static const Points p = [] {
    Points q;
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> lat(0.0, 71.9), lon(6.0, 11.999);
    q.lat.resize(kPoints);
    q.lon.resize(kPoints);
    q.east.resize(kPoints);
    q.north.resize(kPoints);
    for (size_t i = 0; i < kPoints; ++i) {
      q.lat[i] = lat(rng);
      q.lon[i] = lon(rng);
      int32_t zone;
      zyr::LatLongToUTM(zyr::gelWGS84, q.lat[i], q.lon[i], zone, q.east[i], q.north[i]);
    }
    return q;
  }();
  return p;
}

void finish(benchmark::State &state, double sum) {
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kPoints));
}

void ZyrForward(benchmark::State &state) {
  const Points &p = points();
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
BENCHMARK(ZyrForward)->Unit(benchmark::kMillisecond);

void ZyrInverse(benchmark::State &state) {
  const Points &p = points();
  double sum = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < kPoints; ++i) {
      double lat, lon;
      zyr::UTMToLatLong(32, false, zyr::gelWGS84, p.east[i], p.north[i], lat, lon);
      sum += lat + lon;
    }
  }
  finish(state, sum);
}
BENCHMARK(ZyrInverse)->Unit(benchmark::kMillisecond);

#ifdef ZYR_HAVE_GEOGRAPHICLIB
void GeographicLibForward(benchmark::State &state) {
  const Points &p = points();
  const GeographicLib::TransverseMercator &tm = GeographicLib::TransverseMercator::UTM();
  double sum = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < kPoints; ++i) {
      double x, y;
      tm.Forward(9, p.lat[i], p.lon[i], x, y);
      sum += x + 500000 + y;
    }
  }
  finish(state, sum);
}
BENCHMARK(GeographicLibForward)->Unit(benchmark::kMillisecond);

void GeographicLibInverse(benchmark::State &state) {
  const Points &p = points();
  const GeographicLib::TransverseMercator &tm = GeographicLib::TransverseMercator::UTM();
  double sum = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < kPoints; ++i) {
      double lat, lon;
      tm.Reverse(9, p.east[i] - 500000, p.north[i], lat, lon);
      sum += lat + lon;
    }
  }
  finish(state, sum);
}
BENCHMARK(GeographicLibInverse)->Unit(benchmark::kMillisecond);
#endif

#ifdef ZYR_HAVE_PROJ
// definition: a PROJ string; direction PJ_FWD or PJ_INV. Angles in radians.
void Proj(benchmark::State &state, const char *definition, PJ_DIRECTION direction) {
  const Points &p = points();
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
