// Graphic controls of forms built in code: an image that shows a picture
// and can be drawn on, and a splitter that resizes the aligned control
// before it by mouse.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/ZYP_Controls.h"
#include "platform/ZYP_Graphics.h"

namespace zyr {

// ---- image --------------------------------------------------------------------------

// Shows its picture at the top left (or stretched over the control when
// Stretch is on). Canvas draws on the picture's bitmap: an empty picture
// (or one of another kind) becomes a bitmap of the control's size first.
// The image shows what was drawn at its next paint.
class ZYRPLATFORM_EXPORT TImage : public TGraphicControl {
  Q_OBJECT
  ZYR_PROP_DEF(BOOL, Stretch, false)

public:
  explicit TImage(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TImage)
  ~TImage() override;

  TPicture *Picture() { return &FPicture; }
  // Copies the given picture.
  void SetPicture(const TPicture *Value) { FPicture.Assign(Value); }
  // The picture's bitmap canvas (not the control's own).
  TCanvas *Canvas();
  bool Stretch() const { return FStretch; }
  void SetStretch(bool Value);

protected:
  void Paint() override;

private:
  TPicture FPicture;
  bool FStretch = false;
};

// ---- splitter -------------------------------------------------------------------------

// A bar aligned to a side (alLeft by default, 3 pixels wide). Dragging it
// resizes the visible control aligned to the same side just before it, so
// that the control and the space left beside it keep at least MinSize
// pixels; OnMoved fires after each resize. A splitter with alNone or
// alClient, or without such a control, does nothing.
class ZYRPLATFORM_EXPORT TSplitter : public TGraphicControl {
  Q_OBJECT
  ZYR_PROP_DEF(INT, MinSize, 30)

public:
  explicit TSplitter(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TSplitter)
  ~TSplitter() override;

  // At least 1.
  int32_t MinSize() const { return FMinSize; }
  void SetMinSize(int32_t Value) { FMinSize = Value < 1 ? 1 : Value; }
  // The control the last drag resized (nullptr before a drag).
  TControl *Resized() const { return FControl; }

  TNotifyEvent OnMoved;

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

private:
  TControl *findControl() const;
  // The control's extent along the splitter's axis.
  int32_t extent(const TControl *C) const;
  TControl *FControl = nullptr;
  bool FDragging = false;
  // Mouse position along the axis at the press, in the parent's pixels, and
  // the control's extent then.
  int32_t FDownPos = 0;
  int32_t FDownSize = 0;
  int32_t FMinSize = 30;
};

} // namespace zyr
