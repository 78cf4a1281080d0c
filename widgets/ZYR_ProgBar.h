// TProgBar: a self-drawn progress bar. The bar grows from one edge of an
// inner area in proportion to Value between Min and Max, in one colour or as
// a gradient from a 1024-entry colour table, with optional grid lines, a
// background picture, two frames and a rotatable value text. With AutoInc a
// timer adds AutoIncStep to Value, first after StartInterval and then every
// RepeatInterval milliseconds.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_Controls.h"
#include "platform/ZYP_Published.h"
#include "platform/ZYP_Timers.h"
#include "widgets/zyrwidgets_export.h"

namespace zyr {

class ZYRWIDGETS_EXPORT EZYRProgBar : public EZYRError {
public:
  using EZYRError::EZYRError;
  ~EZYRProgBar() override;
};

inline namespace progbar_enums {
Q_NAMESPACE_EXPORT(ZYRWIDGETS_EXPORT)

// How the colour table is laid over the bar: cgmCover spans the whole inner
// area (the bar uncovers it), cgmStretch squeezes it into the bar, cgmMove
// moves it with the bar's end (which always shows the last entry).
enum TColorMapping : uint8_t { cgmCover, cgmStretch, cgmMove };
Q_ENUM_NS(TColorMapping)

} // namespace progbar_enums

// Called with the value text before it is drawn; the handler may change it.
using TBeforeShowValueEvent = std::function<void(TObject *Sender, std::string &ValueText)>;

class ZYRWIDGETS_EXPORT TProgBar : public TGraphicControl {
  Q_OBJECT
  ZYR_PROP_DEF(BOOL, AutoInc, false)
  ZYR_PROP_DEF(DOUBLE, AutoIncStep, 1.0)
  ZYR_PROP_DEF(PLAIN, BackGroundImg, std::string())
  ZYR_PROP_DEF(COLOR, ColorBackGnd, 0xC0C0C0)
  ZYR_PROP_DEF(COLOR, ColorGrid, 0x000000)
  ZYR_PROP_ENUM_DEF(ColorMapMode, zyr::progbar_enums::TColorMapping, cgmStretch)
  ZYR_PROP_DEF(COLOR, ColorMargin, 0xC0C0C0)
  ZYR_PROP_DEF(COLOR, ColorMax, 0x0000FF)
  ZYR_PROP_DEF(COLOR, ColorMin, 0xFF0000)
  ZYR_PROP_ENUM_DEF(ColorScheme, zyr::zyrbase_enums::TColorScheme, csBWG)
  ZYR_PROP_ENUM_DEF(Direction, zyr::zyrbase_enums::TDirection, dirRightward)
  ZYR_PROP_ENUM_DEF(FrameStyleInner, zyr::zyrbase_enums::TFrameStyle, fsLowered)
  ZYR_PROP_ENUM_DEF(FrameStyleOuter, zyr::zyrbase_enums::TFrameStyle, fsRaised)
  ZYR_PROP_DEF(INT, GridDist, 0)
  ZYR_PROP_DEF(INT, MarginBottom, 4)
  ZYR_PROP_DEF(INT, MarginLeft, 4)
  ZYR_PROP_DEF(INT, MarginRight, 4)
  ZYR_PROP_DEF(INT, MarginTop, 4)
  ZYR_PROP_DEF(DOUBLE, Max, 100.0)
  ZYR_PROP_DEF(DOUBLE, Min, 0.0)
  ZYR_PROP_DEF(INT, RepeatInterval, 700)
  ZYR_PROP_DEF(BOOL, ShowColorGradient, false)
  ZYR_PROP_DEF(INT, StartInterval, 1500)
  ZYR_PROP_ENUM_DEF(TextAlignment, zyr::types_enums::TAlignment, taCenter)
  ZYR_PROP_DEF(INT, TextAngle, 0)
  ZYR_PROP_DEF(INT, TextDecPlaces, 0)
  ZYR_PROP_DEF(INT, TextPosX, 14)
  ZYR_PROP_DEF(INT, TextPosY, 14)
  ZYR_PROP_DEF(BOOL, TextVisible, true)
  ZYR_PROP_DEF(DOUBLE, Value, 10.0)

public:
  static constexpr int32_t BarColorCount = 1024;

  // 300 x 28 pixels; the colour table runs from ColorMin (blue) to ColorMax
  // (red).
  explicit TProgBar(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TProgBar)
  ~TProgBar() override;

  // ---- value ----
  double Value() const { return FValue; }
  void SetValue(double Value);
  double Min() const { return FMin; }
  void SetMin(double Value);
  double Max() const { return FMax; }
  void SetMax(double Value);
  // Min becomes the smaller, Max the larger of the two.
  void SetRange(double AMin, double AMax);

  // ---- automatic increment ----
  bool AutoInc() const { return FAutoInc; }
  // Raises EZYRProgBar "no timer available" when the timer is refused.
  void SetAutoInc(bool Value);
  // Added on each tick; 0 is ignored. Value is not limited to Max.
  double AutoIncStep() const { return FAutoIncStep; }
  void SetAutoIncStep(double Value);
  // Milliseconds before the first tick (1500) and between later ticks
  // (700); values below 10 become 10.
  int32_t StartInterval() const { return FStartInterval; }
  void SetStartInterval(int32_t Value);
  int32_t RepeatInterval() const { return FRepeatInterval; }
  void SetRepeatInterval(int32_t Value);
  // Stores the handler and moves the timer to the repeat phase (assigning
  // the member OnAutoInc directly leaves the timer alone).
  void SetOnAutoInc(TNotifyEvent Value);

  // ---- colours and look ----
  TColor ColorBackGnd() const { return FColorBackGnd; }
  void SetColorBackGnd(TColor Value);
  TColor ColorGrid() const { return FColorGrid; }
  void SetColorGrid(TColor Value);
  TColor ColorMargin() const { return FColorMargin; }
  void SetColorMargin(TColor Value);
  // Entries 0 and 1023 of the colour table. Setting either rebuilds
  // entries 1..1022 as the interpolation between the two.
  TColor ColorMin() const { return FBarColors[0]; }
  void SetColorMin(TColor Value);
  TColor ColorMax() const { return FBarColors[BarColorCount - 1]; }
  void SetColorMax(TColor Value);
  TColorMapping ColorMapMode() const { return FColorMapMode; }
  void SetColorMapMode(TColorMapping Value);
  // csBWG: grey and white frame lines; csSystem: the button shadow and
  // highlight colours.
  TColorScheme ColorScheme() const { return FColorScheme; }
  void SetColorScheme(TColorScheme Value);
  TDirection Direction() const { return FDirection; }
  void SetDirection(TDirection Value);
  TFrameStyle FrameStyleInner() const { return FFrameStyleInner; }
  void SetFrameStyleInner(TFrameStyle Value);
  TFrameStyle FrameStyleOuter() const { return FFrameStyleOuter; }
  void SetFrameStyleOuter(TFrameStyle Value);
  // Pixels between grid lines across the bar; drawn when above 1.
  int32_t GridDist() const { return FGridDist; }
  void SetGridDist(int32_t Value);
  int32_t MarginBottom() const { return FMarginBottom; }
  void SetMarginBottom(int32_t Value);
  int32_t MarginLeft() const { return FMarginLeft; }
  void SetMarginLeft(int32_t Value);
  int32_t MarginRight() const { return FMarginRight; }
  void SetMarginRight(int32_t Value);
  int32_t MarginTop() const { return FMarginTop; }
  void SetMarginTop(int32_t Value);
  bool ShowColorGradient() const { return FShowColorGradient; }
  void SetShowColorGradient(bool Value);
  // A picture file (BMP or PNG) stretched over the inner area. A file that
  // cannot be read is ignored and leaves the name unchanged; an empty name
  // stops drawing the picture.
  const std::string &BackGroundImg() const { return FBackGroundImg; }
  void SetBackGroundImg(const std::string &Value);

  // ---- value text ----
  TAlignment TextAlignment() const { return FTextAlignment; }
  void SetTextAlignment(TAlignment Value);
  // Degrees counter-clockwise, clamped into 0..360.
  int32_t TextAngle() const { return FTextAngle; }
  void SetTextAngle(int32_t Value);
  // 0..10 decimals; -1 exponent form with a two-digit exponent (asterisks
  // when it needs more), -2 with a four-digit exponent. Clamped into -2..10.
  int32_t TextDecPlaces() const { return FTextDecPlaces; }
  void SetTextDecPlaces(int32_t Value);
  // The anchor of the text (its left end, right end or centre by
  // TextAlignment, measured along the rotated text), clamped into the
  // control at the time of setting.
  int32_t TextPosX() const { return FTextPosX; }
  void SetTextPosX(int32_t Value);
  int32_t TextPosY() const { return FTextPosY; }
  void SetTextPosY(int32_t Value);
  bool TextVisible() const { return FTextVisible; }
  void SetTextVisible(bool Value);

  // The colour table; 0 outside 0..1023, where writes are ignored. Writing
  // neither repaints nor rebuilds the table.
  TColor BarColors(int32_t Ix) const;
  void SetBarColors(int32_t Ix, TColor Value);
  TColor GetBarColorElem(int32_t Ix) const { return BarColors(Ix); }
  void SetBarColorElem(int32_t Ix, TColor Value) { SetBarColors(Ix, Value); }

  // From another TProgBar: frames, value, range, colours, scheme,
  // direction, the colour table, the background picture (copied into this
  // bar's own bitmap), grid, mapping, margins and the text settings with
  // OnShowValue; not the automatic-increment settings, OnAutoInc or Font.
  void Assign(const TPersistent *Source) override;

  // Fired after each automatic increment.
  TNotifyEvent OnAutoInc;
  TBeforeShowValueEvent OnShowValue;

protected:
  void AssignTo(TPersistent *Dest) const override;
  void Paint() override;
  // One timer tick: leaves the start phase, then AutoIncEvent, then
  // OnAutoInc.
  virtual void DoTimer();
  // Value += AutoIncStep and repaint.
  void AutoIncEvent();
  // (Re)start the timer in the start and the repeat phase; with AutoInc
  // off they only stop it. EZYRProgBar when the timer is refused.
  void InitTimer();
  void UpdateTimer();

private:
  template <typename T> void setAndRepaint(T &Field, const T &Value);
  // A pixel setting painting adds up: Low..MaxExtent, else ERangeError.
  void setPixels(const char *Name, int32_t &Field, int32_t Value, int32_t Low);
  bool designing() const { return ComponentState().Contains(csDesigning); }
  void startTimer(bool StartPhase);
  void rebuildColors();
  void drawFrame(TCanvas *C, TFrameStyle Style, int32_t L, int32_t T, int32_t R, int32_t B);
  std::string valueText() const;

  bool FAutoInc = false;
  double FAutoIncStep = 1;
  std::string FBackGroundImg;
  TColor FColorBackGnd = 0xC0C0C0;
  TColor FColorGrid = 0x000000;
  TColorMapping FColorMapMode = cgmStretch;
  TColor FColorMargin = 0xC0C0C0;
  TColorScheme FColorScheme = csBWG;
  TDirection FDirection = dirRightward;
  TFrameStyle FFrameStyleInner = fsLowered;
  TFrameStyle FFrameStyleOuter = fsRaised;
  int32_t FGridDist = 0;
  int32_t FMarginBottom = 4, FMarginLeft = 4, FMarginRight = 4, FMarginTop = 4;
  double FMax = 100;
  double FMin = 0;
  int32_t FRepeatInterval = 700;
  bool FShowColorGradient = false;
  int32_t FStartInterval = 1500;
  TAlignment FTextAlignment = taCenter;
  int32_t FTextAngle = 0;
  int32_t FTextDecPlaces = 0;
  int32_t FTextPosX = 14;
  int32_t FTextPosY = 14;
  bool FTextVisible = true;
  double FValue = 10;

  std::array<TColor, BarColorCount> FBarColors{};
  TColor FColBlackLine = 0x000000;
  TColor FColGrayLine = 0x808080;
  TColor FColWhiteLine = 0xFFFFFF;
  TBitmap FBackGround;
  TSystemTimerPtr FTimer;
  bool FStartPhase = true;
};

} // namespace zyr
