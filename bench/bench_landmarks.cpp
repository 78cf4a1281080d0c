// The map control's landmark list: loading a landmark file of 10^6
// landmarks (about 370 bytes a landmark, 370 MB), and appending 10^6
// landmarks to the control's list beside push_back of the same records into
// a plain std::vector (its default doubling growth). A third row shows the
// growth the list had before, 1000 entries at a time, on a plain vector of
// 10^5 and 10^6 records: each enlargement moves every record so far.
//
// Figures: items_per_second (landmarks), the time of one pass, and the
// memory the list holds (list_MB = capacity x record size, the texts of the
// records aside). Run with --benchmark_enable_random_interleaving=true and
// repetitions so that the sides alternate.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "geo/ZYR_geomap.h"

namespace {

using zyr::TGeoMap;
using zyr::TLandMark;

constexpr int32_t kLandmarks = 1000000;

// The record the i-th landmark gets, as AddLandmark builds it.
TLandMark record(int32_t i) {
  TLandMark l;
  l.Lat = -60 + (i % 12000) * 0.01;
  l.Long = -170 + (i / 12000) * 0.1;
  l.Class = uint8_t(i % 7);
  l.Element = uint8_t(i % 9);
  l.Size = 3 + i % 5;
  l.ColorFg = 0x0000FF;
  l.ColorBg = 0xFFFFFF;
  l.ID = "LM" + std::to_string(i % 100000);
  l.Date = 45000 + i * 1e-4;
  l.TextProps.CapSize = 8;
  l.TextProps.CapFontName = "MS Sans Serif";
  return l;
}

void add(TGeoMap &Map, const TLandMark &L) {
  Map.AddLandmark(L.Element, L.Class, L.Lat, L.Long, L.Alti, L.ID, L.Date, L.UserTag, L.ColorFg,
                  L.ColorBg, L.Size, L.Transp, L.Dir, L.Leng);
}

const std::vector<TLandMark> &records() {
  static const std::vector<TLandMark> r = [] {
    std::vector<TLandMark> v;
    v.reserve(size_t(kLandmarks));
    for (int32_t i = 0; i < kLandmarks; ++i)
      v.push_back(record(i));
    return v;
  }();
  return r;
}

// The file of the 10^6 landmarks, written once by the control's writer.
const std::string &landmarkFile() {
  static const std::string name = [] {
    std::string n = "/tmp/zyr_bench_landmarks_" + std::to_string(::getpid()) + ".xml";
    TGeoMap map(nullptr);
    map.SetSuppressPaint(true);
    for (const TLandMark &l : records())
      add(map, l);
    map.SaveLandmarks(n, "bench");
    return n;
  }();
  return name;
}

struct RemoveFile {
  ~RemoveFile() { std::remove(landmarkFile().c_str()); }
};

double megabytes(size_t Capacity) { return double(Capacity) * sizeof(TLandMark) / 1e6; }

void BM_LoadLandmarkFile(benchmark::State &state) {
  static RemoveFile cleanup;
  const std::string &file = landmarkFile();
  size_t capacity = 0;
  for (auto _ : state) {
    TGeoMap map(nullptr);
    map.SetSuppressPaint(true);
    if (!map.LoadLandmarks(file, "bench") || map.NumLandmarks() != kLandmarks)
      state.SkipWithError("landmarks not read");
    capacity = map.LandMarks().capacity();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kLandmarks);
  state.counters["list_MB"] = megabytes(capacity);
}
BENCHMARK(BM_LoadLandmarkFile)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_AddLandmarkToTheList(benchmark::State &state) {
  const std::vector<TLandMark> &r = records();
  size_t capacity = 0;
  for (auto _ : state) {
    TGeoMap map(nullptr);
    map.SetSuppressPaint(true);
    for (const TLandMark &l : r)
      add(map, l);
    capacity = map.LandMarks().capacity();
    benchmark::DoNotOptimize(map.NumLandmarks());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kLandmarks);
  state.counters["list_MB"] = megabytes(capacity);
}
BENCHMARK(BM_AddLandmarkToTheList)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlainVectorPushBack(benchmark::State &state) {
  const std::vector<TLandMark> &r = records();
  size_t capacity = 0;
  for (auto _ : state) {
    std::vector<TLandMark> v;
    for (const TLandMark &l : r) {
      TLandMark copy = l; // AddLandmark builds its record from its arguments too
      v.push_back(std::move(copy));
    }
    capacity = v.capacity();
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kLandmarks);
  state.counters["list_MB"] = megabytes(capacity);
}
BENCHMARK(BM_PlainVectorPushBack)->Unit(benchmark::kMillisecond)->Iterations(3);

// The former growth: room for 1000 more whenever the list is full.
void BM_StepsOf1000Before(benchmark::State &state) {
  const std::vector<TLandMark> &r = records();
  const size_t n = size_t(state.range(0));
  for (auto _ : state) {
    std::vector<TLandMark> v;
    v.reserve(1000);
    for (size_t i = 0; i < n; ++i) {
      if (v.size() == v.capacity())
        v.reserve(v.capacity() + 1000);
      v.push_back(r[i]);
    }
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(n));
}
BENCHMARK(BM_StepsOf1000Before)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
