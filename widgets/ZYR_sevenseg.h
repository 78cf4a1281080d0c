// TSevenSeg: a short text (digits 0-9, hexadecimal letters A-F, minus,
// plus, colon, degree sign, decimal points) shown the way a seven-segment
// LED display does, in slanted segments of one colour on a background of
// another.
//
// Each character is composed on a 312 x 432 design cell from six segment
// pictures (compiled-in resources, black shapes on white), then scaled
// down with smoothing into an image cache of the 21 characters
// "0123456789-+:°ABCDEF."; painting copies cached characters into the
// digit cells. The cache is rebuilt when the size, the colours, NumDigits,
// Margin or InterDigDist change, never for the caption or the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_Controls.h"
#include "widgets/zyrwidgets_export.h"

namespace zyr {

class ZYRWIDGETS_EXPORT TSevenSeg : public TGraphicControl {
  Q_OBJECT
  ZYR_PROP_DEF(STR, Caption, std::string("8.8.8.8."))
  ZYR_PROP_DEF(COLOR, ColorBackGnd, 0x333333)
  ZYR_PROP_DEF(COLOR, ColorText, 0x0000FF)
  ZYR_PROP_DEF(INT, NumDigits, 4)
  ZYR_PROP_DEF(INT, Margin, 8)
  ZYR_PROP_DEF(INT, InterDigDist, 2)
  ZYR_PROP_ENUM_DEF(FrameStyle, zyr::zyrbase_enums::TFrameStyle, fsLowered)
  ZYR_PROP_ENUM_DEF(ColorScheme, zyr::zyrbase_enums::TColorScheme, csBWG)

public:
  // Size of the design cell one character is composed on.
  static constexpr int32_t DesignWidth = 312;
  static constexpr int32_t DesignHeight = 432;
  // The characters of the image cache, in cache order (UTF-8).
  static const char *const CacheChars;

  explicit TSevenSeg(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TSevenSeg)
  ~TSevenSeg() override;

  // The text shown is the control's Caption ("8.8.8.8."): one character per
  // digit, a "." or "," after a character puts a point into its digit (alone
  // it gives a blank digit with a point); letters a-f count as A-F;
  // characters outside "0123456789-+:°ABCDEF." leave their digit blank;
  // characters beyond NumDigits digits are not shown.

  // Background ($333333) and segment colour ($0000FF); $FFFFFF segments are
  // drawn in $FEFEFE.
  TColor ColorBackGnd() const { return FColorBakG; }
  void SetColorBackGnd(TColor Value);
  TColor ColorText() const { return FColorTxt; }
  void SetColorText(TColor Value);
  // Number of digits (4); values outside 1..32 are ignored.
  int32_t NumDigits() const { return FNumDigits; }
  void SetNumDigits(int32_t Value);
  // Space around the digits in pixels (8); at most height div 2 - 1,
  // negative values count as 0.
  int32_t Margin() const { return FMargin; }
  void SetMargin(int32_t Value);
  // Space between digits in pixels (2), 0..255.
  int32_t InterDigDist() const { return FInterDigDist; }
  void SetInterDigDist(int32_t Value);
  TFrameStyle FrameStyle() const { return FFrameStyle; }
  void SetFrameStyle(TFrameStyle Value);
  // Stored with the grey and white line colours it selects; the frame is
  // always drawn in $FFFFFF, $C0C0C0, $808080 and black.
  TColorScheme ColorScheme() const { return FColorScheme; }
  void SetColorScheme(TColorScheme Value);

  // Flood-fills the shapes of the six segment pictures with Color ($FFFFFF
  // becomes $FEFEFE, so segments never merge with the white design cell).
  void ColorizeSegments(TColor Color);
  // Composes character Ch (a code point; "°" is U+00B0) on the design
  // cell in the current segment colour on ColorBackGnd, with a decimal
  // point when WithDot. Characters outside "0123456789-+:°ABCDEFabcdef.,"
  // give a blank cell ("." and "," a blank cell with a point).
  void CreateDigit(char32_t Ch, bool WithDot);
  // Rebuilds the image cache for the current size and settings. When the
  // digit cells have no width (too many digits or too wide margins for the
  // control) the cache stays empty and only background and frame are
  // drawn.
  virtual void CreateImageCache();
  // Rebuilds the cache and repaints when the size differs from the one the
  // cache was built for.
  void ProcessResize();

  // From another TSevenSeg: colours, NumDigits, Caption, frame, colour
  // scheme, Margin, InterDigDist, the design cell, the segment pictures and
  // the cache (rebuilt at the next paint when it does not fit this
  // control's size).
  void Assign(const TPersistent *Source) override;

protected:
  void AssignTo(TPersistent *Dest) const override;
  void Paint() override;
  void Resize() override;
  void TextChanged() override;

private:
  // Width of one digit cell for a control W pixels wide (may be <= 0).
  int32_t cellWidth(int32_t W) const;
  // Rebuild the cache and repaint.
  void rebuild();

  TColor FColorBakG = 0x333333;
  TColor FColorTxt = 0x0000FF;
  int32_t FNumDigits = 4;
  TFrameStyle FFrameStyle = fsLowered;
  int32_t FMargin = 8;
  int32_t FInterDigDist = 2;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  std::unique_ptr<TBitmap> DigImg;
  std::unique_ptr<TBitmap> SegHorz, SegVert, SegDot, SegPlus, SegColon, SegDeg;
  std::unique_ptr<TBitmap> ImgCache;
  // Cell width and height the cache holds (0 when empty).
  int32_t FCacheCW = 0;
  int32_t FCacheCH = 0;
  TColor FColBlackLine = 0x000000;
  TColor FColGrayLine = 0x808080;
  TColor FColWhiteLine = 0xFFFFFF;
  TColorScheme FColorScheme = csBWG;
};

} // namespace zyr
