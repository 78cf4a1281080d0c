#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ZYP_TestServices.h"
#include "platform/ZYP_Timers.h"

using namespace zyr;

namespace {

// A control-like user of the low-level form: it keeps one timer and raises
// its own error when the system refuses it, as the blinking-caret fields do.
class TBlinker {
public:
  int Ticks = 0;
  bool StopOnNextTick = false;
  void UpdateTimer(uint32_t ms) {
    FTimer.reset();
    FTimer = TimerService().CreateTimer(ms, [this] { tick(); });
    if (!FTimer)
      throw Exception("Component \"Blinker\": no timer available");
  }
  bool Running() const { return FTimer != nullptr; }

private:
  void tick() {
    ++Ticks;
    if (StopOnNextTick)
      FTimer.reset(); // the timer is destroyed from inside its own tick
  }
  TSystemTimerPtr FTimer;
};

} // namespace

TEST(TestTimerService, TTimerFiresOnTheVirtualClockWithItselfAsSender) {
  TTestTimerService svc;
  TTimer timer(nullptr);
  std::vector<std::pair<uint64_t, TObject *>> ticks;
  timer.OnTimer = [&](TObject *sender) { ticks.emplace_back(svc.Now(), sender); };
  EXPECT_EQ(timer.Interval(), 1000u);
  EXPECT_TRUE(timer.Enabled());

  EXPECT_EQ(svc.Advance(999), 0);
  EXPECT_EQ(svc.Advance(1), 1);
  EXPECT_EQ(svc.Advance(2500), 2);
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_EQ(ticks[0], std::make_pair(uint64_t(1000), static_cast<TObject *>(&timer)));
  EXPECT_EQ(ticks[1].first, 2000u);
  EXPECT_EQ(ticks[2].first, 3000u);
  EXPECT_EQ(svc.Now(), 3500u);

  // FireAll ticks every running timer once, whatever the clock says.
  EXPECT_EQ(svc.FireAll(), 1);
  EXPECT_EQ(ticks.size(), 4u);
}

TEST(TestTimerService, TTimerStopsWhenDisabledOrIntervalZeroAndRestartsOnChange) {
  TTestTimerService svc;
  TTimer timer(nullptr);
  int ticks = 0;
  timer.OnTimer = [&](TObject *) { ++ticks; };

  timer.SetEnabled(false);
  EXPECT_EQ(svc.ActiveCount(), 0);
  EXPECT_EQ(svc.Advance(5000), 0);
  EXPECT_EQ(svc.FireAll(), 0);

  timer.SetEnabled(true);
  timer.SetInterval(0);
  EXPECT_EQ(svc.ActiveCount(), 0);
  EXPECT_EQ(svc.Advance(5000), 0);

  timer.SetInterval(500);
  EXPECT_EQ(svc.Intervals(), std::vector<uint32_t>{500});
  svc.Advance(400);
  timer.SetInterval(300); // the count starts again from now
  svc.Advance(299);
  EXPECT_EQ(ticks, 0);
  svc.Advance(1);
  EXPECT_EQ(ticks, 1);

  // An unassigned OnTimer is not called.
  timer.OnTimer = nullptr;
  EXPECT_EQ(svc.FireAll(), 1);
  EXPECT_EQ(ticks, 1);
}

TEST(TestTimerService, TicksOfSeveralTimersComeInTimeOrder) {
  TTestTimerService svc;
  std::vector<std::pair<char, uint64_t>> seen;
  TSystemTimerPtr a = TimerService().CreateTimer(300, [&] { seen.emplace_back('a', svc.Now()); });
  TSystemTimerPtr b = TimerService().CreateTimer(500, [&] { seen.emplace_back('b', svc.Now()); });
  ASSERT_TRUE(a && b);
  EXPECT_EQ(svc.Advance(1000), 5);
  const std::vector<std::pair<char, uint64_t>> want = {
      {'a', 300}, {'b', 500}, {'a', 600}, {'a', 900}, {'b', 1000}};
  EXPECT_EQ(seen, want);
}

TEST(TestTimerService, RefusedTimerIsReported) {
  TTestTimerService svc;

  // The low-level form: no handle, and the caller raises its own error.
  svc.SetRefuse(true);
  EXPECT_EQ(TimerService().CreateTimer(500, [] {}), nullptr);
  TBlinker blinker;
  try {
    blinker.UpdateTimer(500);
    ADD_FAILURE() << "no error raised";
  } catch (const Exception &e) {
    EXPECT_EQ(e.Message(), "Component \"Blinker\": no timer available");
  }
  EXPECT_FALSE(blinker.Running());

  // The component form raises EOutOfResources, at creation or when enabled.
  EXPECT_THROW(TTimer t(nullptr), EOutOfResources);
  svc.SetRefuse(false);
  TTimer timer(nullptr);
  timer.SetEnabled(false);
  svc.SetRefuse(true);
  try {
    timer.SetEnabled(true);
    ADD_FAILURE() << "no error raised";
  } catch (const EOutOfResources &e) {
    EXPECT_EQ(e.Message(), "Not enough timers available");
  }
  EXPECT_EQ(svc.RefusedCount(), 4);
  EXPECT_EQ(svc.ActiveCount(), 0);

  // RefuseNext refuses only that many requests.
  svc.SetRefuse(false);
  svc.RefuseNext(1);
  EXPECT_THROW(blinker.UpdateTimer(500), Exception);
  EXPECT_NO_THROW(blinker.UpdateTimer(500));
  EXPECT_EQ(svc.ActiveCount(), 1);
}

TEST(TestTimerService, TimerStoppedInsideItsOwnTickStaysStopped) {
  TTestTimerService svc;
  TBlinker blinker;
  blinker.UpdateTimer(500);
  svc.Advance(1000);
  EXPECT_EQ(blinker.Ticks, 2);
  blinker.StopOnNextTick = true;
  svc.Advance(500);
  EXPECT_EQ(blinker.Ticks, 3);
  EXPECT_FALSE(blinker.Running());
  EXPECT_EQ(svc.Advance(5000), 0);
  EXPECT_EQ(svc.FireAll(), 0);
}

TEST(TestTimerService, HandlersThatStartOrStopOtherTimers) {
  TTestTimerService svc;
  // A handler that stops a later timer: FireAll must skip it.
  TSystemTimerPtr second;
  int secondTicks = 0;
  TSystemTimerPtr first = TimerService().CreateTimer(100, [&] { second.reset(); });
  second = TimerService().CreateTimer(100, [&] { ++secondTicks; });
  EXPECT_EQ(svc.FireAll(), 1);
  EXPECT_EQ(secondTicks, 0);

  // A timer started by a handler during Advance counts from that moment.
  first.reset();
  std::vector<uint64_t> lateTicks;
  TSystemTimerPtr late;
  TSystemTimerPtr starter = TimerService().CreateTimer(250, [&] {
    if (!late)
      late = TimerService().CreateTimer(100, [&] { lateTicks.push_back(svc.Now()); });
  });
  const uint64_t t0 = svc.Now();
  svc.Advance(500);
  EXPECT_EQ(lateTicks, (std::vector<uint64_t>{t0 + 350, t0 + 450}));
}

TEST(TestTimerService, IntervalsBelowTheSystemMinimumAreRaised) {
  TTestTimerService svc;
  TSystemTimerPtr t0 = TimerService().CreateTimer(0, [] {});
  TSystemTimerPtr t5 = TimerService().CreateTimer(5, [] {});
  TSystemTimerPtr t10 = TimerService().CreateTimer(10, [] {});
  EXPECT_EQ(svc.Intervals(), (std::vector<uint32_t>{10, 10, 10}));
  EXPECT_EQ(svc.Advance(25), 6);
}

TEST(TestTimerService, InstallsForItsLifetimeAndRestoresThePrevious) {
  TTimerService *before = &TimerService();
  auto outer = std::make_unique<TTestTimerService>();
  EXPECT_EQ(&TimerService(), outer.get());
  TSystemTimerPtr survivor;
  {
    TTestTimerService inner;
    EXPECT_EQ(&TimerService(), &inner);
    survivor = TimerService().CreateTimer(100, [] { ADD_FAILURE() << "detached timer ticked"; });
    ASSERT_TRUE(survivor);
  }
  // The timer outlives its service: it no longer ticks and can still be freed.
  EXPECT_EQ(&TimerService(), outer.get());
  EXPECT_EQ(outer->ActiveCount(), 0);
  outer->Advance(1000);
  survivor.reset();
  outer.reset();
  EXPECT_EQ(&TimerService(), before);
}

TEST(TimerService, DefaultServiceHandsOutQtTimers) {
  // Outside a test service: a real timer, stopped again when freed.
  TSystemTimerPtr t = TimerService().CreateTimer(60000, [] {});
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Interval(), 60000u);
  TSystemTimerPtr u = TimerService().CreateTimer(60000, [] {});
  ASSERT_TRUE(u);
  EXPECT_NE(t->Id(), u->Id());
}
