/*
 * Repeats clicks while the left mouse button holds the button down. A press arms one timer with
 * the start delay. Its first tick swaps that for the repeat interval, and each tick fires
 * OnRepeatClick. A release, or the pointer leaving, disarms it through MouseUp. The mouse handlers
 * keep a copy of FAlive across the inherited calls and stop if the button was destroyed meanwhile.
 */
#include "widgets/ZYR_repsbut.h"

#include <algorithm>

#include "widgets/ZYR_comptimer_p.h"

namespace zyr {

EZYRRepSpeedButton::~EZYRRepSpeedButton() = default;

TRepSpeedButton::TRepSpeedButton(TComponent *AOwner) : TSpeedButton(AOwner) {}

// Clears the shared flag first, so handler calls still on the stack see the button gone, then
// drops the timer whose callback points at this object.
TRepSpeedButton::~TRepSpeedButton() {
  *FAlive = false;
  FTimer.reset();
}

void TRepSpeedButton::switchTimer(bool StartDelay) {
  FIsStart = StartDelay;
  FTimer.reset();
  const int32_t ms = StartDelay ? FStartIv : FRepClickIv;
  // No timer is started while the button is not held, so an interval change while released starts
  // nothing.
  if (ms <= 0 || !FRClickTimerEnabled)
    return;
  FTimer = StartControlTimer<EZYRRepSpeedButton>(this, ms, [this] { DoTimer(); });
}

void TRepSpeedButton::DoTimer() {
  if (FIsStart)
    switchTimer(false);
  // A copy: the handler may free the button, and with it OnRepeatClick.
  const TNotifyEvent handler = OnRepeatClick;
  if (handler)
    handler(this);
}

void TRepSpeedButton::SetRepeatClickInterval(int32_t Value) {
  // Example: 5 becomes 10. While held, the repeat interval replaces any start delay still running.
  Value = std::max<int32_t>(Value, 10);
  if (Value == FRepClickIv)
    return;
  FRepClickIv = Value;
  if (!designing())
    switchTimer(false);
}

void TRepSpeedButton::SetStartClickInterval(int32_t Value) {
  Value = std::max<int32_t>(Value, 10);
  if (Value == FStartIv)
    return;
  FStartIv = Value;
  if (!designing())
    switchTimer(true);
}

void TRepSpeedButton::SetOnRepeatClick(TNotifyEvent Value) {
  OnRepeatClick = std::move(Value);
  if (!designing())
    switchTimer(false);
}

void TRepSpeedButton::Click() {
  // Suppresses the inherited click for the release that releaseOnLeave fakes.
  if (!FSyntheticRelease)
    TSpeedButton::Click();
}

void TRepSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  const std::shared_ptr<bool> alive = FAlive;
  TSpeedButton::MouseDown(Button, Shift, X, Y);
  // Stops if the inherited handler destroyed the button; only the left button arms the timer,
  // first with the start delay.
  if (!*alive || Button != mbLeft)
    return;
  FRClickTimerEnabled = true;
  switchTimer(true);
}

void TRepSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  const std::shared_ptr<bool> alive = FAlive;
  TSpeedButton::MouseUp(Button, Shift, X, Y);
  if (!*alive || Button != mbLeft)
    return;
  FRClickTimerEnabled = false;
  switchTimer(false);
}

void TRepSpeedButton::releaseOnLeave() {
  FSyntheticRelease = true;
  const std::shared_ptr<bool> alive = FAlive;
  try {
    MouseUp(mbLeft, TShiftState(), 0, 0);
  } catch (...) {
    // The flag is reset only while the button still exists.
    if (*alive)
      FSyntheticRelease = false;
    throw;
  }
  if (*alive)
    FSyntheticRelease = false;
}

void TRepSpeedButton::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  const std::shared_ptr<bool> alive = FAlive;
  TSpeedButton::MouseMove(Shift, X, Y);
  // While a button is held the window system reports the pointer leaving
  // only after the release, so a held button notices it here.
  if (*alive && FRClickTimerEnabled && !ClientRect().Contains(TPoint(X, Y)))
    releaseOnLeave();
}

void TRepSpeedButton::MouseLeave() {
  const std::shared_ptr<bool> alive = FAlive;
  TSpeedButton::MouseLeave();
  if (*alive)
    releaseOnLeave();
}

} // namespace zyr
