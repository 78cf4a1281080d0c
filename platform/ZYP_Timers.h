// Timers: one replaceable timer service hands out system timers; TTimer is
// the component form on top of it. Everything runs in the GUI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Published.h"

namespace zyr {

class TTimerService;

// One running periodic timer. It ticks until it is destroyed; destroying it
// (also from inside its own tick) stops it. Obtained from
// TTimerService::CreateTimer, which gives nullptr when no timer is available.
class ZYRPLATFORM_EXPORT TSystemTimer final {
public:
  TSystemTimer(const TSystemTimer &) = delete;
  TSystemTimer &operator=(const TSystemTimer &) = delete;
  ~TSystemTimer();

  // Milliseconds between ticks.
  uint32_t Interval() const { return FInterval; }
  // Unique for the process; never reused.
  uint64_t Id() const { return FId; }

private:
  friend class TTimerService;
  TSystemTimer(TTimerService *Service, uint32_t Interval, std::function<void()> OnTick);
  TTimerService *FService;
  uint32_t FInterval;
  uint64_t FId;
  std::function<void()> FOnTick;
};

using TSystemTimerPtr = std::unique_ptr<TSystemTimer>;

// Source of system timers. The default service runs them on Qt timers of the
// GUI thread; tests install TTestTimerService (ZYP_TestServices.h, in the
// test-support library zyr::testsupport) instead.
class ZYRPLATFORM_EXPORT TTimerService {
public:
  TTimerService();
  TTimerService(const TTimerService &) = delete;
  TTimerService &operator=(const TTimerService &) = delete;
  // Timers still alive stop ticking for good.
  virtual ~TTimerService();

  // Starts a timer that calls OnTick every IntervalMs milliseconds; nullptr
  // when the system refuses it. As on the original system, intervals below
  // 10 ms are raised to 10 ms.
  TSystemTimerPtr CreateTimer(uint32_t IntervalMs, std::function<void()> OnTick);

  static constexpr uint32_t MinimumInterval = 10;

protected:
  // Begin delivering ticks for Timer; false refuses it.
  virtual bool StartTimer(TSystemTimer &Timer) = 0;
  // Timer is being destroyed: no more ticks.
  virtual void StopTimer(TSystemTimer &Timer) = 0;
  // Runs Timer's tick handler; the handler may destroy Timer.
  static void Tick(TSystemTimer &Timer);

private:
  friend class TSystemTimer;
  void release(TSystemTimer &Timer);
  std::vector<TSystemTimer *> FLive;
};

// The service in use: the installed one, else the default.
ZYRPLATFORM_EXPORT TTimerService &TimerService();
// Installs Service (nullptr: back to the default) and returns the one
// installed before (nullptr when that was the default).
ZYRPLATFORM_EXPORT TTimerService *SetTimerService(TTimerService *Service);

// Raised by TTimer when the system refuses a timer.
class ZYRPLATFORM_EXPORT EOutOfResources : public Exception {
public:
  using Exception::Exception;
  ~EOutOfResources() override;
};

// The timer component: while Enabled and Interval > 0 it calls OnTimer every
// Interval milliseconds. Changing Interval or Enabled restarts the count.
class ZYRPLATFORM_EXPORT TTimer : public TNonVisualComponent {
  Q_OBJECT
  ZYR_PROP_DEF(BOOL, Enabled, true)
  ZYR_PROP_DEF(INT64, Interval, 1000)

public:
  // Enabled, Interval 1000. Raises EOutOfResources "Not enough timers
  // available" when the system refuses the timer.
  explicit TTimer(TComponent *AOwner);
  ~TTimer() override;
  std::string ClassName() const override;

  bool Enabled() const { return FEnabled; }
  // Raises EOutOfResources when the timer cannot be started.
  void SetEnabled(bool Value);
  uint32_t Interval() const { return FInterval; }
  // 0 stops the timer. Raises EOutOfResources when it cannot be started.
  void SetInterval(uint32_t Value);

  TNotifyEvent OnTimer;

protected:
  // Called on every tick; the default calls OnTimer.
  virtual void Timer();

private:
  void updateTimer();
  bool FEnabled = true;
  uint32_t FInterval = 1000;
  TSystemTimerPtr FHandle;
};

} // namespace zyr
