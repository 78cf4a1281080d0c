// TRotLab: a label that draws its caption at any angle around a reference
// point, inside an optional frame.
#pragma once

#include <cstdint>

#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_Published.h"
#include "platform/ZYP_StdCtrls.h"
#include "widgets/zyrwidgets_export.h"

namespace zyr {

class ZYRWIDGETS_EXPORT TRotLab : public TCustomLabel {
  Q_OBJECT
  ZYR_PROP_ENUM_DEF(Alignment, zyr::types_enums::TAlignment, taCenter)
  ZYR_PROP_DEF(BOOL, AntiAlias, true)
  ZYR_PROP_DEF(BOOL, AutoCenter, true)
  ZYR_PROP_CONTROL_COLOR_DEF(clBtnFace)
  ZYR_PROP_ENUM_DEF(FrameStyle, zyr::zyrbase_enums::TFrameStyle, fsLowered)
  // Always stored: a label read with AutoCenter on is centred on its size.
  ZYR_PROP(INT, PosX)
  ZYR_PROP(INT, PosY)
  ZYR_PROP_DEF(INT, TextAngle, 0)
  // Stored once set to a new value through the property (a new label keeps
  // the constructor's True).
  Q_PROPERTY(bool Transparent READ qtGetTransparent WRITE qtSetTransparent)
  ZYR_PROP_ACCESS_(BOOL, Transparent)

public:
  Q_INVOKABLE bool qtStoredTransparent() const { return FTransparentSet; }
  // Caption drawn centred on (10, 10) until the first resize with a parent;
  // font "Arial" 11 pt, 200 x 200 pixels.
  explicit TRotLab(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TRotLab)
  ~TRotLab() override;
  std::string ClassName() const override;

  // Where the text lies relative to the reference point (taCenter).
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // Smoothed letters (on).
  bool AntiAlias() const { return FAntiAlias; }
  void SetAntiAlias(bool Value);
  // The reference point follows the control's centre (on).
  bool AutoCenter() const { return FAutoCenter; }
  void SetAutoCenter(bool Value);
  // Background when not Transparent (clBtnFace).
  TColor Color() const { return FBgColor; }
  void SetColor(TColor Value);
  TFrameStyle FrameStyle() const { return FFrameStyle; }
  void SetFrameStyle(TFrameStyle Value);
  // The reference point in client pixels; under AutoCenter a new value
  // re-centres instead.
  int32_t PosX() const { return FTextPosX; }
  void SetPosX(int32_t Value);
  int32_t PosY() const { return FTextPosY; }
  void SetPosY(int32_t Value);
  // Degrees counter-clockwise, any value.
  int32_t TextAngle() const { return FTextAngle; }
  void SetTextAngle(int32_t Value);
  // On: the parent shows around the letters (on).
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);

  // PosX := Width div 2, PosY := Height div 2.
  void AdjustAutoCenter();

  // From another TRotLab: AutoCenter, FrameStyle, TextAngle, PosX, PosY and
  // AntiAlias.
  void Assign(const TPersistent *Source) override;
  void AssignTo(TPersistent *Dest) const override;

protected:
  void Paint() override;
  void Resize() override;
  // Re-centres under AutoCenter once the label has a parent.
  void ProcessResize();

private:
  void repaintLabel();
  void drawText(TCanvas *C);
  int32_t FTextAngle = 0;
  int32_t FTextPosX = 10;
  int32_t FTextPosY = 10;
  bool FAntiAlias = true;
  bool FAutoCenter = true;
  TColor FBgColor = clBtnFace;
  bool FTransparent = true;
  // Transparent was given a new value through its setter.
  bool FTransparentSet = false;
  TAlignment FAlignment = taCenter;
  TFrameStyle FFrameStyle = fsLowered;
};

} // namespace zyr
