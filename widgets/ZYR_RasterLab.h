// TRasterLab: a line of text shown as on a dot-matrix display: every
// character a pattern of square dots, lit ones in ColorDotOn, unlit ones in
// ColorDotOff, on ColorLabBakG. Glyphs come from a character matrix built
// from the built-in 7 x 12 dot font or sampled from any font. The text can
// scroll in four directions on a timer.
#pragma once

#include <cstdint>
#include <string>

#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_Controls.h"
#include "platform/ZYP_Published.h"
#include "platform/ZYP_Timers.h"
#include "widgets/zyrwidgets_export.h"

namespace zyr {

class ZYRWIDGETS_EXPORT EZYRRasterLabError : public EZYRError {
public:
  using EZYRError::EZYRError;
  ~EZYRRasterLabError() override;
};

// The glyphs of codes 0..255: BitData[code][row] has bit n set for a dot in
// column n (bit 0 leftmost), row 0 at the top.
struct TRDCharMatrix {
  int32_t FontWidth;  // widest glyph, dot columns
  int32_t FontHeight; // dot rows in use
  uint8_t LeftMostBit[256];
  uint8_t RightMostBit[256];
  uint32_t BitData[256][32];
};

inline namespace rasterlab_enums {
Q_NAMESPACE_EXPORT(ZYRWIDGETS_EXPORT)

enum TRDBlockMode : uint8_t { rdbmOff, rdbmOn, rdbmRaster };
Q_ENUM_NS(TRDBlockMode)

enum TRDScrollMode : uint8_t { rdsmOff, rdsmLeft, rdsmRight, rdsmDown, rdsmUp };
Q_ENUM_NS(TRDScrollMode)

} // namespace rasterlab_enums

class ZYRWIDGETS_EXPORT TRasterLab : public TGraphicControl {
  Q_OBJECT
  ZYR_PROP_DEF(STR, Text, std::string("Text"))
  ZYR_PROP_DEF(COLOR, ColorDotOn, 0x00FF00)
  ZYR_PROP_DEF(COLOR, ColorDotOff, 0x404040)
  ZYR_PROP_DEF(COLOR, ColorLabBakG, 0x000000)
  ZYR_PROP_ENUM_DEF(FrameStyle, zyr::zyrbase_enums::TFrameStyle, fsLowered)
  ZYR_PROP_ENUM_DEF(ColorScheme, zyr::zyrbase_enums::TColorScheme, csBWG)
  ZYR_PROP_ENUM_DEF(CharBlockMode, zyr::rasterlab_enums::TRDBlockMode, rdbmOn)
  ZYR_PROP_DEF(BOOL, Proportional, true)
  ZYR_PROP_DEF(INT, DotSize, 3)
  ZYR_PROP_DEF(INT, DotSpacing, 1)
  ZYR_PROP_DEF(INT, PosX, 1)
  ZYR_PROP_DEF(INT, PosY, 1)
  ZYR_PROP_DEF(BOOL, AutoHeight, false)
  ZYR_PROP_DEF(BOOL, AutoCenter, false)
  ZYR_PROP_ENUM_DEF(ScrollMode, zyr::rasterlab_enums::TRDScrollMode, rdsmOff)
  ZYR_PROP_DEF(INT, ScrollInterval, 100)
  ZYR_PROP_DEF(INT, ScrollIncrement, 1)
  ZYR_PROP_DEF(BOOL, ScrollLoop, true)
  // The text is stored as Text only.
  ZYR_PROP_NOSTORE(STR, Caption)

public:
  // 400 x 68 pixels, font "default" (the built-in dots), text "Text".
  explicit TRasterLab(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TRasterLab)
  ~TRasterLab() override;
  std::string ClassName() const override;

  // The text (UTF-8). Shown through the 8-bit Latin set: U+20AC is code
  // 128, U+00A0..U+00FF keep their codes; other characters, and codes 0..31,
  // show as a blank of the space's width.
  std::string Text() const override { return FLabText; }
  void SetText(const std::string &Value) override;

  TColor ColorDotOn() const { return FColorDotOn; }
  void SetColorDotOn(TColor Value);
  TColor ColorDotOff() const { return FColorDotOff; }
  void SetColorDotOff(TColor Value);
  TColor ColorLabBakG() const { return FColorLabBakG; }
  void SetColorLabBakG(TColor Value);
  TFrameStyle FrameStyle() const { return FFrameStyle; }
  void SetFrameStyle(TFrameStyle Value);
  TColorScheme ColorScheme() const { return FColorScheme; }
  void SetColorScheme(TColorScheme Value);
  TRDBlockMode CharBlockMode() const { return FCharBlockMode; }
  void SetCharBlockMode(TRDBlockMode Value);
  bool Proportional() const { return FProportional; }
  void SetProportional(bool Value);
  // Pixels per dot, 1..32.
  int32_t DotSize() const { return FDotSize; }
  void SetDotSize(int32_t Value);
  // Pixels between dots, 0..3.
  int32_t DotSpacing() const { return FDotSpacing; }
  void SetDotSpacing(int32_t Value);
  // Pixel position of the text's first dot.
  int32_t PosX() const { return FXPos; }
  void SetPosX(int32_t Value);
  int32_t PosY() const { return FYPos; }
  void SetPosY(int32_t Value);
  bool AutoHeight() const { return FAutoHeight; }
  void SetAutoHeight(bool Value);
  // Off puts PosX back to 1.
  bool AutoCenter() const { return FAutoCenter; }
  void SetAutoCenter(bool Value);
  // Raises EZYRRasterLabError "no timer available" when the timer is refused.
  TRDScrollMode ScrollMode() const { return FScrollMode; }
  void SetScrollMode(TRDScrollMode Value);
  // Milliseconds per step, at least 10.
  int32_t ScrollInterval() const { return FScrollIv; }
  void SetScrollInterval(int32_t Value);
  // Pixels per step, at least 1 (a negative value counts by its size).
  int32_t ScrollIncrement() const { return FScrollInc; }
  void SetScrollIncrement(int32_t Value);
  bool ScrollLoop() const { return FScrollLoop; }
  void SetScrollLoop(bool Value);
  void SetOnScrollTimer(TNotifyEvent Value);
  void SetOnScrollLoopRestart(TNotifyEvent Value);
  // The offsets scrolling adds to the text position.
  int32_t ScrollPosX() const { return FScrollPosX; }
  int32_t ScrollPosY() const { return FScrollPosY; }

  const TRDCharMatrix &CharMatrix() const { return FCMat; }
  void SetCharMatrix(const TRDCharMatrix &Value);

  // The built-in font when Font is nullptr or named "default" (any case),
  // else the glyphs of Font sampled (every non-white pixel a dot; parts
  // beyond 32 x 32 pixels are lost).
  static TRDCharMatrix CreateBitFont(const TFont *Font);
  // Draws one character; returns its width in pixels. ColorOff and ColorBak
  // are not used.
  int32_t PaintChar(TCanvas *Canvas, const TRDCharMatrix &CMat, int32_t X, int32_t Y, uint8_t Ch,
                    int32_t DotSize, int32_t DotSpacing, TColor ColorOn, TColor ColorOff,
                    TColor ColorBak, bool FixedPitch);
  // Draws Text (UTF-8); its width in BitLength.
  void PaintString(TCanvas *Canvas, const TRDCharMatrix &CMat, int32_t X, int32_t Y,
                   const std::string &Text, int32_t DotSize, int32_t DotSpacing, TColor ColorOn,
                   TColor ColorOff, TColor ColorBak, TRDBlockMode BlockMode, bool Proportional,
                   int32_t &BitLength);
  // Width of Text in pixels.
  int32_t CalcTextBitLength(const std::string &Text) const;
  void AdjustAutoHeight();
  void AdjustAutoCenter();
  void UpdateTimer();

  void Assign(const TPersistent *Source) override;
  void AssignTo(TPersistent *Dest) const override;

protected:
  void Paint() override;
  void FontChanged() override;
  // One scroll step, then OnScrollTimer.
  virtual void DoTimer();
  virtual void DoScrLoopRestart();

private:
  int32_t pitch() const { return FDotSize + FDotSpacing; }
  int32_t border() const;
  void paintNow();
  // The text's place (PosX, PosY): within the largest control either way.
  void setPos(const char *Name, int32_t &Field, int32_t Value);
  void afterDotChange();
  void scrollTimerEvent();

  TRDCharMatrix FCMat{};
  std::string FLabText = "Text";
  TFrameStyle FFrameStyle = fsLowered;
  TColorScheme FColorScheme = csBWG;
  TRDBlockMode FCharBlockMode = rdbmOn;
  bool FProportional = true;
  bool FAutoHeight = false;
  bool FAutoCenter = false;
  int32_t FDotSize = 3;
  int32_t FDotSpacing = 1;
  int32_t FXPos = 1;
  int32_t FYPos = 1;
  TColor FColorDotOn = 0x00FF00;
  TColor FColorDotOff = 0x404040;
  TColor FColorLabBakG = 0x000000;
  TColor FColBlackLine = 0x000000;
  TColor FColGrayLine = 0x808080;
  TColor FColWhiteLine = 0xFFFFFF;
  TRDScrollMode FScrollMode = rdsmOff;
  int32_t FScrollPosX = 0;
  int32_t FScrollPosY = 0;
  bool FScrollLoop = true;
  int32_t FScrollIv = 100;
  int32_t FScrollInc = 1;
  bool FScrTimerEnabled = false;
  int32_t FTextBitLength = 0;
  TNotifyEvent FOnScrollTimer;
  TNotifyEvent FOnScrLoopRestart;
  TSystemTimerPtr FTimer;
};

} // namespace zyr
