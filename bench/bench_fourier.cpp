// TFastFourier::Transform beside FFTW's best plan, complex double, the same
// +i sign for the forward transform, both directions; the inverse includes
// the division by N on both sides (TFastFourier divides; FFTW does not, so
// its side scales the result).
//
// FFTW's side: six plans per size and direction, made before any timing -
// FFTW_ESTIMATE (planned without measuring and without wisdom: what a
// program gets that plans on the spot), FFTW_MEASURE (FFTW's default) and
// FFTW_PATIENT, each in place and from one buffer into another. The
// MEASURE and PATIENT plans' wisdom is kept in two files (one per planning
// rigour, since FFTW would otherwise serve a MEASURE request from PATIENT
// wisdom), so that reruns plan in moments; ZYR_FFTW_WISDOM names their
// common prefix (default /tmp/zyr_bench_fourier_wisdom), ZYR_FFTW_PLANS the
// rigours to plan (default all three).
//
// Each benchmark iteration is one round that times a batch of our
// transforms and a batch of each plan, one after the other, in an order
// that rotates from round to round, so that all of them see the same load
// of the shared machine. The counters are the medians over the rounds of
// the thread's CPU time per transform: ours, each plan, "ratio" = ours /
// the fastest plan (FFTW's best plan, named in the label), and
// "ratio_estimate" and "ratio_measure" = ours / the faster plan of that
// rigour.
//
// TFastFourier builds its twiddle factors once before timing, as a plan is
// built. Each side transforms its own copy of the same random data; the
// data are restored, outside the timed stretches, every kRestore transforms
// so that they stay within the range of doubles.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "numerics/ZYR_fourier.h"

#ifdef ZYR_HAVE_FFTW
#include <fftw3.h>
#endif

namespace {

constexpr int kRestore = 8;

std::vector<double> RandomData(size_t n) {
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  std::vector<double> v(2 * n);
  for (double &x : v)
    x = dist(rng);
  return v;
}

// CPU time of this thread, in seconds.
double ThreadSeconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 != 0 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

// One contestant: restores its data and runs one transform.
class TSide {
public:
  virtual ~TSide() = default;
  virtual void Restore() = 0;
  virtual void Run() = 0;
  // CPU seconds per transform over count transforms, restored every
  // kRestore outside the timed stretches.
  double Time(int count) {
    double t = 0;
    for (int done = 0; done < count;) {
      Restore();
      const int k = std::min(kRestore, count - done);
      const double t0 = ThreadSeconds();
      for (int i = 0; i < k; ++i)
        Run();
      benchmark::ClobberMemory();
      t += ThreadSeconds() - t0;
      done += k;
    }
    return t / count;
  }
};

class TZyrSide : public TSide {
public:
  TZyrSide(const std::vector<double> &Data, int Direction)
      : FData(Data), FDirection(Direction), FFft(nullptr) {
    FFft.SetSpectrumSize(uint32_t(Data.size() / 2));
    Restore();
    FFft.Transform(Direction); // builds the twiddle factors once, as a plan would
  }
  void Restore() override {
    for (size_t j = 0; j < FData.size() / 2; ++j) {
      FFft.SetReal(int(j + 1), FData[2 * j]);
      FFft.SetImag(int(j + 1), FData[2 * j + 1]);
    }
  }
  void Run() override { FFft.Transform(FDirection); }

private:
  const std::vector<double> &FData;
  int FDirection;
  zyr::TFastFourier FFft;
};

#ifdef ZYR_HAVE_FFTW
enum class TRigour { Estimate, Measure, Patient };

std::string WisdomFile(TRigour Rigour) {
  const char *prefix = std::getenv("ZYR_FFTW_WISDOM");
  return std::string(prefix != nullptr && *prefix != 0 ? prefix : "/tmp/zyr_bench_fourier_wisdom") +
         (Rigour == TRigour::Patient ? ".patient" : ".measure");
}

// The planning rigours of FFTW's side: all three, or those named in
// ZYR_FFTW_PLANS (e.g. "estimate,measure": PATIENT plans of the large sizes
// can take many minutes on a loaded machine when no wisdom holds them).
std::vector<TRigour> Rigours() {
  const char *names = std::getenv("ZYR_FFTW_PLANS");
  if (names == nullptr || *names == 0)
    return {TRigour::Estimate, TRigour::Measure, TRigour::Patient};
  const std::string list = names;
  std::vector<TRigour> rigours;
  if (list.find("estimate") != std::string::npos)
    rigours.push_back(TRigour::Estimate);
  if (list.find("measure") != std::string::npos)
    rigours.push_back(TRigour::Measure);
  if (list.find("patient") != std::string::npos)
    rigours.push_back(TRigour::Patient);
  return rigours;
}

class TFftwSide : public TSide {
public:
  // Plans with FFTW_ESTIMATE (no wisdom), FFTW_MEASURE or FFTW_PATIENT (from
  // and back into the wisdom file of that rigour), in place or not.
  TFftwSide(const std::vector<double> &Data, int Direction, TRigour Rigour, bool InPlace)
      : FData(Data), FScale(Direction < 0 ? 1.0 / double(Data.size() / 2) : 1.0) {
    const size_t n = Data.size() / 2;
    FIn = fftw_alloc_complex(n);
    FOut = InPlace ? FIn : fftw_alloc_complex(n);
    // FFTW_BACKWARD is the +i sign of TFastFourier's forward transform.
    const int sign = Direction > 0 ? FFTW_BACKWARD : FFTW_FORWARD;
    fftw_forget_wisdom();
    if (Rigour == TRigour::Estimate) {
      FPlan = fftw_plan_dft_1d(int(n), FIn, FOut, sign, FFTW_ESTIMATE);
    } else {
      const std::string file = WisdomFile(Rigour);
      fftw_import_wisdom_from_filename(file.c_str()); // none yet: planned anew
      FPlan = fftw_plan_dft_1d(int(n), FIn, FOut, sign,
                               Rigour == TRigour::Patient ? FFTW_PATIENT : FFTW_MEASURE);
      // What another run stored meanwhile joins the export, not lost by it.
      fftw_import_wisdom_from_filename(file.c_str());
      fftw_export_wisdom_to_filename(file.c_str());
      fftw_forget_wisdom();
    }
    Name = std::string(Rigour == TRigour::Estimate  ? "ESTIMATE"
                       : Rigour == TRigour::Measure ? "MEASURE"
                                                    : "PATIENT") +
           (InPlace ? " in place" : " out of place");
  }
  ~TFftwSide() override {
    fftw_destroy_plan(FPlan);
    if (FOut != FIn)
      fftw_free(FOut);
    fftw_free(FIn);
  }
  void Restore() override { std::copy(FData.begin(), FData.end(), &FIn[0][0]); }
  void Run() override {
    fftw_execute(FPlan);
    if (FScale != 1.0) {
      double *o = &FOut[0][0];
      const size_t m = FData.size();
      for (size_t i = 0; i < m; ++i)
        o[i] *= FScale;
    }
  }
  std::string Name;

private:
  const std::vector<double> &FData;
  double FScale;
  fftw_complex *FIn, *FOut;
  fftw_plan FPlan;
};
#endif

// The contestants of one size and direction, made once (outside any
// timing) and kept for the repetitions: ours first, then FFTW's plans.
struct TContest {
  std::vector<double> Data;
  std::vector<std::unique_ptr<TSide>> Sides;
  std::vector<std::string> Names;
};

TContest &Contest(size_t n, int Direction) {
  static std::map<std::pair<size_t, int>, std::unique_ptr<TContest>> contests;
  auto &c = contests[{n, Direction}];
  if (!c) {
    c = std::make_unique<TContest>();
    c->Data = RandomData(n);
    c->Sides.push_back(std::make_unique<TZyrSide>(c->Data, Direction));
    c->Names.push_back("ours");
#ifdef ZYR_HAVE_FFTW
    for (TRigour rigour : Rigours())
      for (bool inPlace : {true, false}) {
        auto f = std::make_unique<TFftwSide>(c->Data, Direction, rigour, inPlace);
        c->Names.push_back(f->Name);
        c->Sides.push_back(std::move(f));
      }
#endif
  }
  return *c;
}

// Arg: the number of points; Direction +1 (forward) or -1 (inverse).
void Alternating(benchmark::State &State, int Direction) {
  const size_t n = size_t(State.range(0));
  TContest &c = Contest(n, Direction);
  const size_t sides = c.Sides.size();
  // About 0.1 ms of work per batch at the small sizes, kRestore transforms
  // at the large ones.
  const int batch = int(std::max<size_t>(kRestore, (size_t(1) << 16) / n));
  std::vector<std::vector<double>> times(sides);
  size_t round = 0;
  for (auto _ : State) {
    for (size_t i = 0; i < sides; ++i) {
      const size_t s = (round + i) % sides;
      times[s].push_back(c.Sides[s]->Time(batch));
    }
    ++round;
  }
  const double ours = Median(times[0]);
  State.counters["ours_us"] = 1e6 * ours;
  size_t best = 0;
  // The fastest plan of each rigour (ESTIMATE, MEASURE): "ratio_estimate",
  // "ratio_measure".
  std::map<std::string, double> fastest;
  for (size_t s = 1; s < sides; ++s) {
    const double m = Median(times[s]);
    std::string key = c.Names[s];
    for (char &ch : key)
      if (ch == ' ')
        ch = '_';
    State.counters[key + "_us"] = 1e6 * m;
    if (best == 0 || m < Median(times[best]))
      best = s;
    const std::string rigour = c.Names[s].substr(0, c.Names[s].find(' '));
    if (fastest.count(rigour) == 0 || m < fastest[rigour])
      fastest[rigour] = m;
  }
  if (best != 0) {
    State.counters["ratio"] = ours / Median(times[best]);
    for (const char *rigour : {"ESTIMATE", "MEASURE"})
      if (fastest.count(rigour) != 0)
        State.counters[std::string("ratio_") + (rigour[0] == 'E' ? "estimate" : "measure")] =
            ours / fastest[rigour];
    State.SetLabel("FFTW best: " + c.Names[best]);
  }
}
void BM_Forward(benchmark::State &State) { Alternating(State, 1); }
void BM_Inverse(benchmark::State &State) { Alternating(State, -1); }

// Sizes 2^10 .. 2^20, 15 rounds each.
void Sizes(benchmark::internal::Benchmark *b) {
  for (int e = 10; e <= 20; ++e)
    b->Arg(int64_t(1) << e);
  b->Iterations(15)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_Forward)->Apply(Sizes);
BENCHMARK(BM_Inverse)->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
