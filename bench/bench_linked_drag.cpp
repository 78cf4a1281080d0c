// A crosshair drag over linked charts: a shown overview (TKartex, 749 x
// 222) of 10 layers x 100,000 points (lines), and two detail charts
// (370 x 360 each) showing the overview's items through UseDataOf. The
// overview's four vertical crosshairs bound the details' x ranges (1 and 2
// the left detail's, 3 and 4 the right one's), each a tenth of the data.
// A drag of crosshair 1 is sent as mouse events (press, then one move a
// step, then the release); the overview's OnCrossHairMove sets the
// details' ranges, in one of two ways:
//   joined:    layers 2..10 of each detail follow layer 1 (JointLayers),
//              one SetRange(1, ..) a detail;
//   per layer: no joins, SetRange(L, ..) for each of the 10 layers.
// A move is timed from the mouse event until the events it leads to have
// run (the paints of the shown charts included). Medians and maxima of
// wall-clock time per move go into a table at the end; BM_Drag's own
// figure is the median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "charting/ZYR_kartex.h"
#include "platform/ZYP_Application.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;

namespace {

constexpr int32_t kLayers = 10;
constexpr int32_t kPoints = 100000;
constexpr int32_t kMoves = 60;

double Curve(int32_t Layer, int32_t I) {
  const double i = I;
  return Layer * 3 + std::sin(0.0021 * i + Layer) * 1.2 + 0.4 * std::sin(0.093 * i) +
         0.15 * std::cos(0.71 * i * (1 + 0.01 * Layer));
}

struct Figures {
  double median = 0, max = 0;
  // Full paints a move: the overview's, the details' (both together).
  double overPaints = 0, detailPaints = 0;
};
std::map<std::string, Figures> table;

struct Linked {
  std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
  std::unique_ptr<TKartex> over, left, right;
  bool joined = true;
  // Full paints (each ends with OnScalesRendered).
  int64_t overPaints = 0, detailPaints = 0;

  std::unique_ptr<TKartex> add(int32_t X, int32_t Y, int32_t W, int32_t H) {
    auto k = std::make_unique<TKartex>(nullptr);
    k->SetParent(form.get());
    k->SetBounds(X, Y, W, H);
    return k;
  }

  explicit Linked(bool Joined) : joined(Joined) {
    form->SetBounds(0, 0, 760, 620);
    over = add(0, 0, 749, 222);
    left = add(0, 230, 370, 360);
    right = add(379, 230, 370, 360);
    over->SetMouseAction(maDragCrossH);
    for (TKartex *k : {over.get(), left.get(), right.get()}) {
      if (joined && k != over.get())
        for (int32_t l = 2; l <= kLayers; ++l) {
          k->JointLayers()->SetXControlledBy(l, 1);
          k->JointLayers()->SetYControlledBy(l, 1);
        }
      k->SetRange(0, 0, -1, kPoints - 1, kLayers * 3 + 3);
    }
    const double at[4] = {30000, 40000, 60000, 70000};
    TCrossHair *ch[4] = {over->CrossHair1(), over->CrossHair2(), over->CrossHair3(),
                         over->CrossHair4()};
    for (int i = 0; i < 4; ++i) {
      ch[i]->SetLayer(1);
      ch[i]->SetMode(chVert);
      ch[i]->SetPosX(at[i]);
      ch[i]->SetPosY(0);
    }
    left->SetUseDataOf(over.get());
    right->SetUseDataOf(over.get());
    for (int32_t l = 1; l <= kLayers; ++l) {
      over->SetActiveLayer(l);
      over->SetDataColor(TColor(0x102030 * l) & 0xFFFFFF);
      over->AddMoveToItem(0.0, Curve(l, 0));
      for (int32_t i = 1; i < kPoints; ++i)
        over->AddLineToItem(double(i), Curve(l, i));
    }
    over->ShowItems();
    over->OnCrossHairMove = [this](TObject *, TCrossHair *) { follow(); };
    over->OnScalesRendered = [this](TObject *, TCanvas *, int32_t, int32_t) { ++overPaints; };
    for (TKartex *k : {left.get(), right.get()})
      k->OnScalesRendered = [this](TObject *, TCanvas *, int32_t, int32_t) { ++detailPaints; };
    form->Show();
    follow();
    ProcessPendingEvents();
  }

  // What the host's OnCrossHairMove does: the details' x ranges from the
  // crosshairs, their y ranges kept.
  void follow() {
    const auto set = [this](TKartex *K, double Lo, double Hi) {
      for (int32_t l = 1; l <= (joined ? 1 : kLayers); ++l) {
        const TScalePropsVert *y = K->LayerScalePropsY(l);
        K->SetRange(l, Lo, y->RangeLow(), Hi, y->RangeHigh());
      }
    };
    set(left.get(), over->CrossHair1()->PosX(), over->CrossHair2()->PosX());
    set(right.get(), over->CrossHair3()->PosX(), over->CrossHair4()->PosX());
  }

  // Pixel column of a world x of the overview's layer 1.
  int32_t column(double X) {
    int32_t px = 0, py = 0;
    over->WorldToPixel(1, X, 0, px, py);
    return px;
  }
};

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void BM_Drag(benchmark::State &state) {
  const bool joined = state.range(0) != 0;
  Linked l(joined);
  std::vector<double> moves;
  const int32_t y = 100;
  const int64_t over0 = l.overPaints, detail0 = l.detailPaints;
  for (auto _ : state) {
    int32_t x = l.column(l.over->CrossHair1()->PosX());
    SendMouseDown(l.over.get(), mbLeft, {ssLeft}, x, y);
    ProcessPendingEvents();
    // There and back: 2 pixels a move.
    for (int32_t i = 0; i < kMoves; ++i) {
      x += i < kMoves / 2 ? 2 : -2;
      const double t0 = now();
      SendMouseMove(l.over.get(), {ssLeft}, x, y);
      ProcessPendingEvents();
      const double t = now() - t0;
      moves.push_back(t);
    }
    SendMouseUp(l.over.get(), mbLeft, {}, x, y);
    ProcessPendingEvents();
    state.SetIterationTime(moves.empty() ? 0 : moves.back());
  }
  std::sort(moves.begin(), moves.end());
  Figures f;
  if (!moves.empty()) {
    f.median = moves[moves.size() / 2];
    f.max = moves.back();
  }
  // Counted over the whole drag: the press and release paint too.
  f.overPaints = double(l.overPaints - over0) / double(moves.size());
  f.detailPaints = double(l.detailPaints - detail0) / double(moves.size());
  state.counters["median ms"] = f.median * 1e3;
  state.counters["max ms"] = f.max * 1e3;
  table[joined ? "joined layers, one SetRange a detail" : "each of the 10 layers' SetRange"] = f;
}

} // namespace

int main(int argc, char **argv) {
  InitTestApplication(argc, argv);
  benchmark::Initialize(&argc, argv);
  for (int joined : {1, 0})
    benchmark::RegisterBenchmark(joined ? "BM_Drag/joined" : "BM_Drag/per_layer", BM_Drag)
        ->Arg(joined)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\n| ranges set | median a move | max a move | paints a move: overview, details |\n"
              "|---|---|---|---|\n");
  for (const auto &[name, f] : table)
    std::printf("| %s | %.1f ms | %.1f ms | %.2f, %.2f |\n", name.c_str(), f.median * 1e3,
                f.max * 1e3, f.overPaints, f.detailPaints);
  benchmark::Shutdown();
  return 0;
}
