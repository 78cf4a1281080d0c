// The timer of a self-timed control: a timer of the platform's timer
// service whose ticks run in the GUI thread, with errors of a tick passed to
// the application's exception handler.
#pragma once

#include <cstdint>
#include <functional>

#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Timers.h"

namespace zyr {

// Starts a timer that calls Tick every Ms milliseconds on behalf of
// Control. Raises E "no timer available" (in the component message form)
// when the system refuses the timer.
template <typename E>
TSystemTimerPtr StartControlTimer(TComponent *Control, int32_t Ms, std::function<void()> Tick) {
  TSystemTimerPtr t = TimerService().CreateTimer(uint32_t(Ms), [Control, Tick = std::move(Tick)] {
    try {
      Tick();
    } catch (...) {
      Application()->HandleException(Control);
    }
  });
  if (!t)
    RaiseError<E>(Control, "no timer available");
  return t;
}

} // namespace zyr
