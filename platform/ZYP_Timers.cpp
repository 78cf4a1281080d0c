/*
 * Hands out periodic timers. TTimerService creates each TSystemTimer for a unique_ptr owner and
 * keeps a raw pointer to it in FLive. Destroying a timer calls release, which stops it, and
 * destroying the service detaches the timers still in FLive. The default service maps Qt timer ids
 * to timers through a hidden dispatcher object owned by the application; each event goes through
 * the static Tick, with exceptions passed to the application's handler. TTimer replaces its system
 * timer whenever Enabled or Interval changes.
 */
#include "platform/ZYP_Timers.h"

#include "platform/ZYP_Forms.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QTimerEvent>
#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "platform/ZYP_Dialogs.h"

namespace zyr {

// ---- TSystemTimer -------------------------------------------------------------

namespace {
// Starts at 1 and is only ever incremented, so ids are not reused.
uint64_t gNextTimerId = 1;
}

TSystemTimer::TSystemTimer(TTimerService *Service, uint32_t Interval, std::function<void()> OnTick)
    : FService(Service), FInterval(Interval), FId(gNextTimerId++), FOnTick(std::move(OnTick)) {}

// FService is null after the service was destroyed or after StartTimer refused this timer.
TSystemTimer::~TSystemTimer() {
  if (FService != nullptr)
    FService->release(*this);
}

// ---- TTimerService ------------------------------------------------------------

TTimerService::TTimerService() = default;

TTimerService::~TTimerService() {
  for (TSystemTimer *t : FLive)
    t->FService = nullptr;
}

// Intervals are clamped: 5 becomes 10. When StartTimer refuses the timer, it is removed from FLive
// and detached before the returned null destroys it, so its destructor does not call release.
TSystemTimerPtr TTimerService::CreateTimer(uint32_t IntervalMs, std::function<void()> OnTick) {
  TSystemTimerPtr t(
      new TSystemTimer(this, std::max(IntervalMs, MinimumInterval), std::move(OnTick)));
  FLive.push_back(t.get());
  if (!StartTimer(*t)) {
    FLive.pop_back();
    t->FService = nullptr;
    return nullptr;
  }
  return t;
}

void TTimerService::release(TSystemTimer &Timer) {
  StopTimer(Timer);
  FLive.erase(std::remove(FLive.begin(), FLive.end(), &Timer), FLive.end());
}

void TTimerService::Tick(TSystemTimer &Timer) {
  // A copy, because the handler may destroy Timer and with it FOnTick.
  std::function<void()> f = Timer.FOnTick;
  if (f)
    f();
}

// ---- the default service on Qt timers -------------------------------------------

namespace {

// The hidden receiver of all timer events of the default service.
class TimerDispatcher : public QObject {
public:
  std::unordered_map<int, TSystemTimer *> Timers;
  std::function<void(TSystemTimer &)> Deliver;

protected:
  // Ids not in the map are ignored.
  void timerEvent(QTimerEvent *e) override {
    auto it = Timers.find(e->timerId());
    if (it != Timers.end())
      Deliver(*it->second);
  }
};

class QtTimerService final : public TTimerService {
public:
  ~QtTimerService() override {
    // The dispatcher belongs to the application object; timers left over
    // are merely detached by the base class.
  }

protected:
  bool StartTimer(TSystemTimer &Timer) override {
    TimerDispatcher *d = dispatcher();
    if (d == nullptr)
      return false;
    // startTimer takes an int, so longer intervals are capped at INT32_MAX; an id of 0 means Qt
    // refused the timer.
    const int id = d->startTimer(int(std::min<uint32_t>(Timer.Interval(), INT32_MAX)));
    if (id == 0)
      return false;
    d->Timers[id] = &Timer;
    FIds[&Timer] = id;
    return true;
  }

  void StopTimer(TSystemTimer &Timer) override {
    auto it = FIds.find(&Timer);
    if (it == FIds.end())
      return;
    // Once the application has destroyed the dispatcher, the QPointer reads null and only the id
    // entry is dropped.
    if (!FDispatcher.isNull()) {
      FDispatcher->killTimer(it->second);
      FDispatcher->Timers.erase(it->second);
    }
    FIds.erase(it);
  }

private:
  // Made on first need and parented to the application. Without a QCoreApplication it gives
  // nullptr, so CreateTimer then returns nullptr.
  TimerDispatcher *dispatcher() {
    if (FDispatcher.isNull()) {
      QCoreApplication *app = QCoreApplication::instance();
      if (app == nullptr)
        return nullptr;
      auto *d = new TimerDispatcher;
      d->setParent(app);
      d->Deliver = [](TSystemTimer &t) { deliver(t); };
      FDispatcher = d;
    }
    return FDispatcher.data();
  }

  // Exceptions must not cross Qt's event loop: a handler's exception goes to
  // the application's exception handling, as any other event's does.
  static void deliver(TSystemTimer &t) {
    try {
      Tick(t);
    } catch (...) {
      Application()->HandleException(nullptr);
    }
  }

  QPointer<TimerDispatcher> FDispatcher;
  std::unordered_map<TSystemTimer *, int> FIds;
};

// Null means the default service is in use.
TTimerService *gInstalledTimerService = nullptr;

TTimerService &defaultTimerService() {
  static QtTimerService service;
  return service;
}

} // namespace

TTimerService &TimerService() {
  return gInstalledTimerService != nullptr ? *gInstalledTimerService : defaultTimerService();
}

// Timers already created keep the service that made them.
TTimerService *SetTimerService(TTimerService *Service) {
  TTimerService *old = gInstalledTimerService;
  gInstalledTimerService = Service;
  return old;
}

// ---- TTimer ---------------------------------------------------------------------

EOutOfResources::~EOutOfResources() = default;

TTimer::TTimer(TComponent *AOwner) : TNonVisualComponent(AOwner) { updateTimer(); }

TTimer::~TTimer() = default;

std::string TTimer::ClassName() const { return "TTimer"; }

void TTimer::SetEnabled(bool Value) {
  if (Value == FEnabled)
    return;
  FEnabled = Value;
  updateTimer();
}

void TTimer::SetInterval(uint32_t Value) {
  if (Value == FInterval)
    return;
  FInterval = Value;
  updateTimer();
}

// Nothing happens when OnTimer is unset.
void TTimer::Timer() {
  if (OnTimer)
    OnTimer(this);
}

// The old timer is destroyed first, which stops it, so every change starts the count afresh. The
// lambda captures this; FHandle is a member, so its timer stops when the component is destroyed.
void TTimer::updateTimer() {
  FHandle.reset();
  if (!FEnabled || FInterval == 0)
    return;
  FHandle = TimerService().CreateTimer(FInterval, [this] { Timer(); });
  if (!FHandle)
    throw EOutOfResources("Not enough timers available");
}

} // namespace zyr
