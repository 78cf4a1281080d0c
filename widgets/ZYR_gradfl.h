// TGradFill: a graphic control that fills its area with bands of colour
// running from ColorFirst towards ColorLast, optionally with grid lines and
// a frame. A decorative background element.
#pragma once

#include "platform/ZYP_Published.h"

#include <cstdint>

#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_Controls.h"
#include "widgets/zyrwidgets_export.h"

namespace zyr {

inline namespace gradfl_enums {
Q_NAMESPACE_EXPORT(ZYRWIDGETS_EXPORT)

// Band layout: gtHoriz stacks the bands from top to bottom, gtVert from left
// to right; the MidBand kinds run to ColorLast in the middle band and back.
enum TGradType : uint8_t { gtHoriz, gtVert, gtMidBandHoriz, gtMidBandVert };
Q_ENUM_NS(TGradType)

// Grid lines over the bands: horizontal, vertical or both.
enum TGridMode : uint8_t { gmNone, gmHoriz, gmVert, gmBoth };
Q_ENUM_NS(TGridMode)

} // namespace gradfl_enums

class ZYRWIDGETS_EXPORT TGradFill : public TGraphicControl {
  Q_OBJECT
  ZYR_PROP_DEF(INT, NrColors, 16)
  ZYR_PROP_ENUM_DEF(FillType, zyr::gradfl_enums::TGradType, gtHoriz)
  // ColorFlipped comes before the colours in effect, so that a reader sets
  // them the way round they were; while flipped both are written, since
  // the default pair then stands the other way round.
  ZYR_PROP_DEF(BOOL, ColorFlipped, false)
  ZYR_PROP(COLOR, ColorFirst)
  ZYR_PROP(COLOR, ColorLast)
  ZYR_PROP_ENUM_DEF(FrameStyle, zyr::zyrbase_enums::TFrameStyle, fsNone)
  ZYR_PROP_DEF(COLOR, GridColor, 0x800000)
  ZYR_PROP_ENUM_DEF(GridMode, zyr::gradfl_enums::TGridMode, gmNone)

public:
  Q_INVOKABLE bool qtStoredColorFirst() const {
    return FColorsFlipped || FColorFirst != TColor(0x000080);
  }
  Q_INVOKABLE bool qtStoredColorLast() const {
    return FColorsFlipped || FColorLast != TColor(0x00FFFF);
  }

  explicit TGradFill(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TGradFill)
  ~TGradFill() override;

  // Number of bands, 1..255 (16); other values are clamped.
  int32_t NrColors() const { return FNrColors; }
  void SetNrColors(int32_t Value);
  TGradType FillType() const { return FGradType; }
  void SetFillType(TGradType Value);
  // The colours in effect ($000080 and $00FFFF). While ColorFlipped is set,
  // ColorFirst is the stored last colour and ColorLast the stored first one,
  // so a colour set while flipped lands at the other end once unflipped.
  TColor ColorFirst() const { return FColorFirst; }
  void SetColorFirst(TColor Value);
  TColor ColorLast() const { return FColorLast; }
  void SetColorLast(TColor Value);
  bool ColorFlipped() const { return FColorsFlipped; }
  void SetColorFlipped(bool Value);
  TFrameStyle FrameStyle() const { return FFrameStyle; }
  void SetFrameStyle(TFrameStyle Value);
  // One line in GridColor ($800000) on every border between two bands of
  // the chosen direction; a direction the bands do not divide gets
  // NrColors equal divisions.
  TGridMode GridMode() const { return FGridMode; }
  void SetGridMode(TGridMode Value);
  TColor GridColor() const { return FGridColor; }
  void SetGridColor(TColor Value);

  // Draws the bands, the grid and the frame into Bmp. The bands fill the
  // bitmap; the frame follows the control's size, so Bmp is expected to have
  // it. Nothing happens for nullptr.
  void DrawGradient(TBitmap *Bmp);

  // Fired at the end of every paint.
  TNotifyEvent OnPaint;

protected:
  void Paint() override;

private:
  int32_t FNrColors = 16;
  TGradType FGradType = gtHoriz;
  TColor FColorFirst = 0x000080;
  TColor FColorLast = 0x00FFFF;
  TColor FColFirstOrg = 0x000080;
  TColor FColLastOrg = 0x00FFFF;
  bool FColorsFlipped = false;
  TFrameStyle FFrameStyle = fsNone;
  TGridMode FGridMode = gmNone;
  TColor FGridColor = 0x800000;
};

} // namespace zyr
