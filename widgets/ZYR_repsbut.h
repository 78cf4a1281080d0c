// TRepSpeedButton: a speed button that keeps firing OnRepeatClick while it
// is held with the left mouse button: first after StartClickInterval, then
// every RepeatClickInterval milliseconds, until the button is released or
// the pointer leaves it.
#pragma once

#include <cstdint>
#include <memory>

#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_StdCtrls.h"
#include "platform/ZYP_Timers.h"
#include "widgets/zyrwidgets_export.h"

namespace zyr {

class ZYRWIDGETS_EXPORT EZYRRepSpeedButton : public EZYRError {
public:
  using EZYRError::EZYRError;
  ~EZYRRepSpeedButton() override;
};

class ZYRWIDGETS_EXPORT TRepSpeedButton : public TSpeedButton {
  Q_OBJECT
  ZYR_PROP_DEF(INT, RepeatClickInterval, 200)
  ZYR_PROP_DEF(INT, StartClickInterval, 500)

public:
  explicit TRepSpeedButton(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TRepSpeedButton)
  ~TRepSpeedButton() override;

  // Milliseconds between repeats (200); values below 10 become 10. A
  // change while the button is held takes effect at once. EZYRRepSpeedButton
  // "no timer available" when the timer is refused.
  int32_t RepeatClickInterval() const { return FRepClickIv; }
  void SetRepeatClickInterval(int32_t Value);
  // Milliseconds from the press to the first repeat (500); values below 10
  // become 10. A change while held starts the delay again.
  int32_t StartClickInterval() const { return FStartIv; }
  void SetStartClickInterval(int32_t Value);
  // Stores the handler and, while held, moves to the repeat interval
  // (assigning the member OnRepeatClick directly leaves the timer alone).
  void SetOnRepeatClick(TNotifyEvent Value);

  TNotifyEvent OnRepeatClick;

protected:
  // One timer tick: after the start delay, switches to the repeat interval;
  // then fires OnRepeatClick.
  virtual void DoTimer();
  void Click() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseLeave() override;

private:
  bool designing() const { return ComponentState().Contains(csDesigning); }
  // Kills the timer and, while held, starts it with the start delay or the
  // repeat interval.
  void switchTimer(bool StartDelay);
  // The release that ends the repetition when the pointer has left.
  void releaseOnLeave();

  bool FRClickTimerEnabled = false;
  int32_t FRepClickIv = 200;
  int32_t FStartIv = 500;
  bool FIsStart = true;
  // Set while the release on leaving runs: it never counts as a click.
  bool FSyntheticRelease = false;
  TSystemTimerPtr FTimer;
  // Cleared on destruction, so handlers may free the button.
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

} // namespace zyr
