// TThumbnails: a vertically scrollable grid of square slides numbered Min to
// Max. The control holds no images: every paint asks the host for each
// visible slide (OnImageRequest), which draws a picture into the control's
// image buffer or asks for a numbered placeholder, a bare frame or nothing,
// and may attach a mark symbol. Clicks select slides; the slide under the
// mouse gets a focus frame.
//
// Geometry in pixels: slide size b, margin m, distance d; a slide covers
// b + 2m in each direction, the pitch is s = b + d + 2m, and the grid starts
// 10 pixels from the left and top edges.
#pragma once

#include "platform/ZYP_Published.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

#include "base/ZYR_dstruct_bits.h"
#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_Controls.h"
#include "platform/ZYP_Graphics.h"
#include "widgets/zyrwidgets_export.h"

namespace zyr {

// What a slide shows: a numbered white placeholder, the image buffer, the
// slide's frame only, or nothing (the background).
enum TImageRequestProcessing : uint8_t {
  irpShowEmpty,
  irpShowSlide,
  irpShowFrameOnly,
  irpShowNothing
};
inline namespace thumbnails_enums {
Q_NAMESPACE_EXPORT(ZYRWIDGETS_EXPORT)

// Clicks select nothing, one slide, or toggle the clicked slide.
enum TSlideSelectMode : uint8_t { ssmDisabled, ssmSingle, ssmMultiple };
Q_ENUM_NS(TSlideSelectMode)

} // namespace thumbnails_enums

// Asks for slide ThumbID. HowToProcess starts as irpShowEmpty, MarkIt as -1
// (no mark; 0..255 draws that mark symbol). ImgBuffer is the control's own
// bitmap: the host draws into it or assigns a picture to it; it keeps its
// content from one request to the next within a paint.
using TImageRequestEvent =
    std::function<void(TObject *Sender, int32_t ThumbID, TImageRequestProcessing &HowToProcess,
                       int32_t &MarkIt, TBitmap &ImgBuffer)>;
// A click at (X, Y) on slide ThumbID (0: on no slide).
using TImageClickEvent =
    std::function<void(TObject *Sender, int32_t X, int32_t Y, int32_t ThumbID)>;
// Slide ThumbID has been drawn on Canvas with its top-left corner at (X, Y).
using TSlideRenderedEvent =
    std::function<void(TObject *Sender, TCanvas *Canvas, int32_t X, int32_t Y, int32_t ThumbID)>;

class ZYRWIDGETS_EXPORT TThumbnails : public TGraphicControl {
  Q_OBJECT
  ZYR_PROP_DEF(COLOR, ColorBackGnd, clBtnFace)
  ZYR_PROP_DEF(COLOR, ColorCover, 0xC0C0C0)
  ZYR_PROP_DEF(COLOR, ColorSelected, 0x800000)
  ZYR_PROP_DEF(COLOR, ColorFocus, 0xFF0000)
  ZYR_PROP_DEF(COLOR, ColorMark, 0x000000)
  ZYR_PROP_ENUM_DEF(ColorScheme, zyr::zyrbase_enums::TColorScheme, csBWG)
  ZYR_PROP_ENUM_DEF(FrameStyle, zyr::zyrbase_enums::TFrameStyle, fsLowered)
  ZYR_PROP_ENUM_DEF(OuterFrameStyle, zyr::zyrbase_enums::TFrameStyle, fsRaised)
  ZYR_PROP_ENUM_DEF(InnerFrameStyle, zyr::zyrbase_enums::TFrameStyle, fsLowered)
  ZYR_PROP_DEF(INT, SlideSize, 120)
  ZYR_PROP_DEF(INT, SlideDistance, 2)
  ZYR_PROP_DEF(INT, SlideMargin, 7)
  ZYR_PROP_DEF(INT, FocusLinewidth, 1)
  ZYR_PROP_DEF(INT, Min, 1)
  ZYR_PROP_DEF(INT, Max, 100)
  ZYR_PROP_DEF(BOOL, AntiAlias, false)
  ZYR_PROP_ENUM_DEF(SlideSelectMode, zyr::thumbnails_enums::TSlideSelectMode, ssmSingle)

public:
  explicit TThumbnails(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TThumbnails)
  ~TThumbnails() override;

  // From another TThumbnails: looks, geometry, range, scroll position,
  // focus and the events except OnSlideRendered (not ColorMark,
  // SlideSelectMode or the selection); then paints.
  void Assign(const TPersistent *Source) override;

  TColor ColorBackGnd() const { return FColorBackGnd; }
  void SetColorBackGnd(TColor Value);
  // Background of a slide.
  TColor ColorCover() const { return FColorCover; }
  void SetColorCover(TColor Value);
  // Background of a selected slide.
  TColor ColorSelected() const { return FColorSelected; }
  void SetColorSelected(TColor Value);
  TColor ColorFocus() const { return FColorFocus; }
  void SetColorFocus(TColor Value);
  TColor ColorMark() const { return FColorMark; }
  void SetColorMark(TColor Value);
  // The shadow and highlight colours of the frames.
  TColorScheme ColorScheme() const { return FColorScheme; }
  void SetColorScheme(TColorScheme Value);
  // Frame of the control, of each slide, and around each image.
  TFrameStyle FrameStyle() const { return FFrameStyle; }
  void SetFrameStyle(TFrameStyle Value);
  TFrameStyle OuterFrameStyle() const { return FOuterFrameStyle; }
  void SetOuterFrameStyle(TFrameStyle Value);
  TFrameStyle InnerFrameStyle() const { return FInnerFrameStyle; }
  void SetInnerFrameStyle(TFrameStyle Value);
  // b: at least 50, at most the control's width.
  int32_t SlideSize() const { return FThumbBaseSize; }
  void SetSlideSize(int32_t Value);
  // d and m: 0..100.
  int32_t SlideDistance() const { return FSlideDistance; }
  void SetSlideDistance(int32_t Value);
  int32_t SlideMargin() const { return FSlideMargin; }
  void SetSlideMargin(int32_t Value);
  // Lines of the focus frame, 0..10; 0 switches the focus frame off.
  int32_t FocusLinewidth() const { return FFocusLineWidth; }
  void SetFocusLinewidth(int32_t Value);
  // The number of the first slide, at most Max. Selection bits are indexed
  // by slide - Min.
  int32_t Min() const { return FMin; }
  void SetMin(int32_t Value);
  // At least 1.
  int32_t Max() const { return FMax; }
  void SetMax(int32_t Value);
  // Images are scaled smoothly (halftone) instead of pixel by pixel.
  bool AntiAlias() const { return FAntiAlias; }
  void SetAntiAlias(bool Value);
  // Setting it clears the selection.
  TSlideSelectMode SlideSelectMode() const { return FSlideSelectMode; }
  void SetSlideSelectMode(TSlideSelectMode Value);
  // The slide with the focus frame; 0 for none.
  int32_t FocusedSlide() const { return FLastHiLite; }

  // Scroll position: the integer part is the first slide of the top row,
  // the fraction the part of a row scrolled out at the top. Writing x
  // (clamped to Min..Max) shows the row that holds x, scrolled by the
  // fraction of the row that lies before x.
  double FirstThumbIdx() const { return FFirstThumbIx; }
  void SetFirstThumbIdx(double Value);
  // Slides per row and rows drawn, as of the last paint.
  int32_t NumSlidesHoriz() const { return FNumSldX; }
  int32_t NumSlidesVert() const { return FNumSldY; }

  bool SlideSelected(int32_t n) const;
  void SetSlideSelected(int32_t n, bool Value);
  void ResetAllSelections();
  // The lowest selected slide; Min - 1 when none is selected.
  int32_t FirstSelectedSlide() const;
  int32_t NumSlidesSelected() const;

  // The slide under the client point (X, Y); 0 for none.
  int32_t CalcSlideIndex(int32_t XPos, int32_t YPos) const;
  // The top-left corner of slide SldNum in the visible grid.
  void CalcSlidePos(int32_t SldNum, int32_t &XPos, int32_t &YPos) const;

  TImageRequestEvent OnImageRequest;
  TImageClickEvent OnImageClick;
  TImageClickEvent OnImageDblClick;
  TSlideRenderedEvent OnSlideRendered;
  TNotifyEvent OnFocusChange;
  TNotifyEvent OnFirstImageRequest;
  TNotifyEvent OnLastImageRequest;

protected:
  void AssignTo(TPersistent *Dest) const override;
  void Paint() override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

private:
  template <typename T> void setAndPaint(T &Field, const T &Value);
  // At least 1: a control narrower than 50 pixels can make all three 0.
  int32_t pitch() const {
    return std::max<int32_t>(1, FThumbBaseSize + FSlideDistance + 2 * FSlideMargin);
  }
  void resizeSelection();
  void keepScrollInRange();
  // The selection bit of slide n; -1 (ignored) past int's range.
  int32_t bitOf(int64_t n) const;
  void drawSlide(TCanvas *C, int32_t n, int32_t x0, int32_t y0, TBitmap &Buffer);
  void drawFrame(TCanvas *C, TFrameStyle Style, int32_t L, int32_t T, int32_t R, int32_t B) const;
  // The focus frame of slide n: drawn in ColorFocus, or erased by copying
  // the slide back from the last painted image.
  void focusFrame(int32_t n, bool Draw);
  void HiLite(int32_t n) { focusFrame(n, true); }
  void ResetLastHiLite() { focusFrame(FLastHiLite, false); }

  TColor FColorBackGnd = clBtnFace;
  TColor FColorCover = 0xC0C0C0;
  TColor FColorSelected = 0x800000;
  TColor FColorFocus = 0xFF0000;
  TColor FColorMark = 0x000000;
  TColorScheme FColorScheme = csBWG;
  TColor FColShadow = 0x808080;
  TColor FColHighlight = 0xFFFFFF;
  TFrameStyle FFrameStyle = fsLowered;
  TFrameStyle FOuterFrameStyle = fsRaised;
  TFrameStyle FInnerFrameStyle = fsLowered;
  int32_t FThumbBaseSize = 120;
  int32_t FSlideDistance = 2;
  int32_t FSlideMargin = 7;
  int32_t FFocusLineWidth = 1;
  int32_t FMin = 1;
  int32_t FMax = 100;
  bool FAntiAlias = false;
  TSlideSelectMode FSlideSelectMode = ssmSingle;
  double FFirstThumbIx = 1.0;
  int32_t FNumSldX = 2;
  int32_t FNumSldY = 1;
  int32_t FLastHiLite = 0;
  bool FIsWorking = false;
  std::unique_ptr<TBitFld> FSelectedSlide;
  // What the last paint showed; the focus frame is erased from it.
  TBitmap FLastImage;
};

} // namespace zyr
