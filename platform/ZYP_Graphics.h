// Colours, pens, brushes, fonts, the canvas with the classic GDI pixel rules,
// bitmaps and pictures.
//
// Pixel rules kept from GDI: no antialiasing; LineTo leaves out its end point;
// Rectangle(l, t, r, b), Ellipse, RoundRect, Arc, Pie and Chord stay inside
// columns l..r-1 and rows t..b-1; TextOut puts the top left of the text cell
// at (x, y) (with the default text alignment); a pen of width 0 or 1 is one
// pixel wide and draws the dash styles with the GDI dash lengths; a wider pen
// is solid with round ends and joins.
//
// Drawing model: a TCanvas draws through a TPaintSurface, which holds the
// target (an image or another paint device) and the one QPainter open on it.
// The painter stays open across calls; call TPaintSurface::End (or
// TCanvas::EndPaint) before the image is copied, resized or shown by code
// outside the canvas. Several canvases may share a surface, each with its own
// origin and clip (a child control drawing into its parent's image).
#pragma once

#include <QtCore/qobjectdefs.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Published.h"
#include "platform/ZYP_Types.h"

class QImage;
class QPainter;
class QPoint;
class QPaintDevice;

namespace zyr {

// ---- colours ----------------------------------------------------------------
// TColor (ZYP_Types.h) is $00BBGGRR; system colours are $80000000 | index.

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor SystemColor(int index) {
  return static_cast<TColor>(0x80000000u | static_cast<uint32_t>(index & 0xFF));
}
constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clActiveBorder = SystemColor(10);
constexpr TColor clInactiveBorder = SystemColor(11);
constexpr TColor clAppWorkSpace = SystemColor(12);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInactiveCaptionText = SystemColor(19);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);
constexpr TColor clInfoText = SystemColor(23);
constexpr TColor clInfoBk = SystemColor(24);
constexpr TColor clHotLight = SystemColor(26);
constexpr TColor clGradientActiveCaption = SystemColor(27);
constexpr TColor clGradientInactiveCaption = SystemColor(28);
constexpr TColor clMenuHighlight = SystemColor(29);
constexpr TColor clMenuBar = SystemColor(30);

// System colours become the matching colour of the application's palette
// (a fixed classic table before the application exists); other values are
// returned unchanged.
ZYRPLATFORM_EXPORT TColor ColorToRGB(TColor Color);

// ---- colour names (ZYP_ColorNames.cpp) ----
// The name of a colour constant ("clBlack", "clBtnFace", "clNone"), else "$"
// and the value as eight upper-case hex digits ("$00123456").
ZYRPLATFORM_EXPORT std::string ColorToString(TColor Color);
// The constant of that name (any case), else the number (decimal, "$" or
// "0x" hex); EConvertError "'S' is not a valid integer value" otherwise.
ZYRPLATFORM_EXPORT TColor StringToColor(const std::string &S);

constexpr TColor RGB(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<TColor>(uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16));
}
constexpr uint8_t GetRValue(TColor c) { return static_cast<uint8_t>(c & 0xFF); }
constexpr uint8_t GetGValue(TColor c) { return static_cast<uint8_t>((c >> 8) & 0xFF); }
constexpr uint8_t GetBValue(TColor c) { return static_cast<uint8_t>((c >> 16) & 0xFF); }

// a * b / c rounded to the nearest integer, halves away from zero; -1 when c is 0.
ZYRPLATFORM_EXPORT int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// ---- errors -------------------------------------------------------------------

// Image data that cannot be read or a graphic that cannot be drawn.
class ZYRPLATFORM_EXPORT EInvalidGraphic : public Exception {
public:
  using Exception::Exception;
  ~EInvalidGraphic() override;
};

// An operation the graphic or canvas cannot perform ("Canvas does not allow
// drawing", a scan line out of range, an unsupported pixel format).
class ZYRPLATFORM_EXPORT EInvalidGraphicOperation : public Exception {
public:
  using Exception::Exception;
  ~EInvalidGraphicOperation() override;
};

// ---- pens, brushes, fonts -------------------------------------------------------

inline namespace graphics_enums {
Q_NAMESPACE_EXPORT(ZYRPLATFORM_EXPORT)

enum TPenStyle : uint8_t {
  psSolid,
  psDash,
  psDot,
  psDashDot,
  psDashDotDot,
  psClear,
  psInsideFrame
};
Q_ENUM_NS(TPenStyle)

// Binary raster operations of the pen (and of the brush in shapes).
enum TPenMode : uint8_t {
  pmBlack,
  pmWhite,
  pmNop,
  pmNot,
  pmCopy,
  pmNotCopy,
  pmMergePenNot,
  pmMaskPenNot,
  pmMergeNotPen,
  pmMaskNotPen,
  pmMerge,
  pmNotMerge,
  pmMask,
  pmNotMask,
  pmXor,
  pmNotXor
};
Q_ENUM_NS(TPenMode)

enum TBrushStyle : uint8_t {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,
  bsBDiagonal,
  bsCross,
  bsDiagCross
};
Q_ENUM_NS(TBrushStyle)

enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
Q_ENUM_NS(TFontStyle)

enum TFontPitch : uint8_t { fpDefault, fpVariable, fpFixed };
Q_ENUM_NS(TFontPitch)

// fqDefault: letters drawn as the desktop draws them (the application font's
// quality; smoothed on a usual desktop); fqAntialiased: always smoothed;
// fqNonAntialiased: never smoothed, every pixel fully inked or not at all.
enum TFontQuality : uint8_t { fqDefault, fqAntialiased, fqNonAntialiased };
Q_ENUM_NS(TFontQuality)

} // namespace graphics_enums

using TFontStyles = TSet<TFontStyle>;

// Base of pens, brushes and fonts: fires OnChange after every change and
// counts its changes (a canvas compares the count to know when to update).
class ZYRPLATFORM_EXPORT TGraphicsObject : public TPersistent {
public:
  ~TGraphicsObject() override;
  TNotifyEvent OnChange;
  uint32_t Version() const { return FVersion; }

protected:
  void Changed();

private:
  uint32_t FVersion = 1;
};

class ZYRPLATFORM_EXPORT TPen : public TGraphicsObject {
  Q_GADGET
  ZYR_PROP_DEF(COLOR, Color, clBlack)
  ZYR_PROP_DEF(INT, Width, 1)
  ZYR_PROP_ENUM_DEF(Style, zyr::graphics_enums::TPenStyle, psSolid)
  ZYR_PROP_ENUM_DEF(Mode, zyr::graphics_enums::TPenMode, pmCopy)

public:
  TPen();
  ~TPen() override;
  void Assign(const TPersistent *Source) override;

  TColor Color() const { return FColor; }
  void SetColor(TColor c);
  // In pixels; 0 and 1 both draw one pixel wide.
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t w);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle s);
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode m);

private:
  TColor FColor = clBlack;
  int32_t FWidth = 1;
  TPenStyle FStyle = psSolid;
  TPenMode FMode = pmCopy;
};

class ZYRPLATFORM_EXPORT TBrush : public TGraphicsObject {
  Q_GADGET
  ZYR_PROP_DEF(COLOR, Color, clWhite)
  ZYR_PROP_ENUM_DEF(Style, zyr::graphics_enums::TBrushStyle, bsSolid)

public:
  TBrush();
  ~TBrush() override;
  void Assign(const TPersistent *Source) override;

  TColor Color() const { return FColor; }
  // Setting a colour while the style is bsClear makes the brush solid.
  void SetColor(TColor c);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle s);

private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

// Size is in points, Height in pixels: a negative Height is the character
// height (the em size), a positive one the cell height including the
// internal leading. The two are linked through PixelsPerInch:
// Height = -MulDiv(Size, PixelsPerInch, 72).
class ZYRPLATFORM_EXPORT TFont : public TGraphicsObject {
  Q_GADGET
  // Height carries the size (Size follows from it and PixelsPerInch).
  ZYR_PROP(PLAIN, Name)
  ZYR_PROP_NOSTORE(INT, Size)
  ZYR_PROP(INT, Height)
  ZYR_PROP_DEF(COLOR, Color, clWindowText)
  ZYR_PROP_SET_DEF(Style, TFontStyles, zyr::graphics_enums::TFontStyle, TFontStyles{})
  ZYR_PROP_DEF(INT, Orientation, 0)
  ZYR_PROP_ENUM_DEF(Pitch, zyr::graphics_enums::TFontPitch, fpDefault)
  ZYR_PROP_ENUM_DEF(Quality, zyr::graphics_enums::TFontQuality, fqDefault)

public:
  TFont();
  ~TFont() override;
  // Copies everything but PixelsPerInch; when the two resolutions differ the
  // point size is kept (so the pixel height follows this font's resolution).
  void Assign(const TPersistent *Source) override;

  const std::string &Name() const { return FName; }
  void SetName(const std::string &n);
  int32_t Size() const;
  void SetSize(int32_t points);
  int32_t Height() const { return FHeight; }
  void SetHeight(int32_t pixels);
  // 96 on screen; a printer canvas's font has the printer's resolution.
  int32_t PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int32_t ppi);
  TColor Color() const { return FColor; }
  void SetColor(TColor c);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles s);
  // Angle of the base line in tenths of a degree, counter-clockwise.
  int32_t Orientation() const { return FOrientation; }
  void SetOrientation(int32_t tenths);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch p);
  TFontQuality Quality() const { return FQuality; }
  void SetQuality(TFontQuality q);

private:
  std::string FName;
  int32_t FHeight = -12;
  int32_t FPixelsPerInch = 96;
  TColor FColor = clWindowText;
  TFontStyles FStyle;
  int32_t FOrientation = 0;
  TFontPitch FPitch = fpDefault;
  TFontQuality FQuality = fqDefault;
};

// ---- paint surface ---------------------------------------------------------------

class TCanvas;

// The target of drawing: an image (not owned) or another paint device, and
// the one painter open on it. The painter is opened on first use and stays
// open until End.
class ZYRPLATFORM_EXPORT TPaintSurface {
public:
  TPaintSurface();
  explicit TPaintSurface(QImage *Image);
  ~TPaintSurface();
  TPaintSurface(const TPaintSurface &) = delete;
  TPaintSurface &operator=(const TPaintSurface &) = delete;

  // Re-targets the surface (ends the painter first). The image object must
  // outlive its use here; its size may change between End and the next
  // drawing call.
  void SetImage(QImage *Image);
  // Any other paint device (a printer). With KeepOpen the painter is only
  // ended by SetDevice/SetImage or the destructor, never by End, because
  // ending it would end the device's document.
  void SetDevice(QPaintDevice *Device, bool KeepOpen = false);
  QImage *Image() const { return FImage; }
  QPaintDevice *Device() const { return FDevice; }
  // Device pixels per canvas pixel of the image (its device pixel ratio; 1
  // for other devices). Canvas coordinates stay in canvas pixels; the
  // painter scales them.
  double Ratio() const;

  // The open painter (opened now if needed); nullptr when there is no target
  // or it cannot be painted (an image of size 0).
  QPainter *Painter();
  bool Active() const;
  // Ends the painter so that the image can be read as a whole, copied,
  // resized or shown. The next drawing call reopens it.
  void End();

  // Set by every drawing call. OnDirty fires when a clean surface becomes
  // dirty (once per batch of drawing: a control schedules one repaint).
  bool Dirty() const { return FDirty; }
  void ClearDirty() { FDirty = false; }
  void MarkDirty() {
    if (!FDirty) {
      FDirty = true;
      if (OnDirty)
        OnDirty();
    }
  }
  std::function<void()> OnDirty;

private:
  friend class TCanvas;
  void endPainter();
  QImage *FImage = nullptr;
  QPaintDevice *FDevice = nullptr;
  std::unique_ptr<QPainter> FPainter;
  TCanvas *FStateOwner = nullptr; // the canvas whose state the painter holds
  bool FKeepOpen = false;
  bool FDirty = false;
};

// ---- canvas -------------------------------------------------------------------------

// Raster operations of CopyRect and Draw (the GDI ternary codes).
using TCopyMode = int32_t;
constexpr TCopyMode cmBlackness = 0x00000042;
constexpr TCopyMode cmDstInvert = 0x00550009;
constexpr TCopyMode cmMergeCopy = 0x00C000CA;
constexpr TCopyMode cmMergePaint = 0x00BB0226;
constexpr TCopyMode cmNotSrcCopy = 0x00330008;
constexpr TCopyMode cmNotSrcErase = 0x001100A6;
constexpr TCopyMode cmPatCopy = 0x00F00021;
constexpr TCopyMode cmPatInvert = 0x005A0049;
constexpr TCopyMode cmPatPaint = 0x00FB0A09;
constexpr TCopyMode cmSrcAnd = 0x008800C6;
constexpr TCopyMode cmSrcCopy = 0x00CC0020;
constexpr TCopyMode cmSrcErase = 0x00440328;
constexpr TCopyMode cmSrcInvert = 0x00660046;
constexpr TCopyMode cmSrcPaint = 0x00EE0086;
constexpr TCopyMode cmWhiteness = 0x00FF0062;

// Stretch modes of CopyRect/StretchDraw: plain (nearest pixel) or halftone
// (smoothed).
constexpr int32_t BLACKONWHITE = 1;
constexpr int32_t WHITEONBLACK = 2;
constexpr int32_t COLORONCOLOR = 3;
constexpr int32_t HALFTONE = 4;

// Text alignment flags: one of the horizontal and one of the vertical values.
constexpr uint32_t TA_LEFT = 0;
constexpr uint32_t TA_RIGHT = 2;
constexpr uint32_t TA_CENTER = 6;
constexpr uint32_t TA_TOP = 0;
constexpr uint32_t TA_BOTTOM = 8;
constexpr uint32_t TA_BASELINE = 24;

// Value of Pixels outside the target or the clip.
constexpr TColor CLR_INVALID = -1;

enum TFillStyle : uint8_t { fsSurface, fsBorder };

class TGraphic;
class TBitmap;

class ZYRPLATFORM_EXPORT TCanvas : public TPersistent {
public:
  TCanvas();
  ~TCanvas() override;

  // ---- target, origin and clip ----
  // The surface drawn on (not owned); nullptr: drawing raises
  // EInvalidGraphicOperation "Canvas does not allow drawing".
  void SetSurface(TPaintSurface *Surface);
  TPaintSurface *Surface() const { return FSurface; }
  // Canvas (0, 0) lies at Origin in the surface.
  void SetOrigin(int32_t X, int32_t Y);
  TPoint Origin() const { return FOrigin; }
  // The part of the surface this canvas may touch, in surface coordinates
  // (a child control's bounds). Cleared: the whole surface.
  void SetDeviceClip(const TRect &R);
  void ClearDeviceClip();
  // The clip in canvas coordinates, intersected with the device clip.
  void SetClipRect(const TRect &R);
  void ClearClipRect();
  // The rectangle drawing may touch, in canvas coordinates.
  TRect ClipRect() const;

  // The surface's painter, with this canvas's origin and clip applied, for
  // platform code that draws with Qt directly. The canvas re-applies its pen,
  // brush and font before its own next drawing call. nullptr without target.
  QPainter *Painter();
  // Ends the surface's painter (see TPaintSurface::End).
  void EndPaint();

  // True for the printer's canvas.
  bool IsPrinterCanvas() const { return FIsPrinterCanvas; }
  void SetIsPrinterCanvas(bool v) { FIsPrinterCanvas = v; }

  // ---- tools ----
  TPen *Pen() { return &FPen; }
  TBrush *Brush() { return &FBrush; }
  TFont *Font() { return &FFont; }
  const TPen *Pen() const { return &FPen; }
  const TBrush *Brush() const { return &FBrush; }
  const TFont *Font() const { return &FFont; }
  void SetPen(const TPen *p) { FPen.Assign(p); }
  void SetBrush(const TBrush *b) { FBrush.Assign(b); }
  void SetFont(const TFont *f) { FFont.Assign(f); }
  TPoint PenPos();
  void SetPenPos(const TPoint &p) { MoveTo(p.X, p.Y); }
  TCopyMode CopyMode() const { return FCopyMode; }
  void SetCopyMode(TCopyMode m) { FCopyMode = m; }
  int32_t StretchBltMode() const { return FStretchMode; }
  void SetStretchBltMode(int32_t m) { FStretchMode = m; }
  uint32_t TextAlign() const { return FTextAlign; }
  void SetTextAlign(uint32_t flags) { FTextAlign = flags; }

  // ---- lines and shapes ----
  void MoveTo(int32_t X, int32_t Y);
  // Line from the pen position to (X, Y) without the end point; the pen
  // position becomes (X, Y).
  void LineTo(int32_t X, int32_t Y);
  // Connected lines through the points (the last point not drawn); the pen
  // position is not changed.
  void Polyline(const TPoint *Points, int Count);
  // Closed outline with the pen, inside filled with the brush (alternate
  // filling).
  void Polygon(const TPoint *Points, int Count);
  void Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  void Rectangle(const TRect &R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  void RoundRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3);
  void Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  void Ellipse(const TRect &R) { Ellipse(R.Left, R.Top, R.Right, R.Bottom); }
  // Arcs of the ellipse in (X1, Y1, X2, Y2) from the radial line through
  // (X3, Y3) counter-clockwise to the radial line through (X4, Y4).
  void Arc(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4,
           int32_t Y4);
  void Pie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4,
           int32_t Y4);
  void Chord(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4,
             int32_t Y4);
  // Fills with the brush (ignores the pen and its mode).
  void FillRect(const TRect &R);
  // A one-pixel border inside R in the brush.
  void FrameRect(const TRect &R);
  // fsSurface fills the area of Color around (X, Y); fsBorder fills up to a
  // border of Color. With the brush; inside the clip.
  void FloodFill(int32_t X, int32_t Y, TColor Color, TFillStyle FillStyle);

  // ---- pixels ----
  // CLR_INVALID outside the target or the clip.
  TColor Pixels(int32_t X, int32_t Y);
  void SetPixels(int32_t X, int32_t Y, TColor Color);

  // ---- text (UTF-8) ----
  // Writes the text with the font at (X, Y) as placed by TextAlign (default:
  // the top left of the text cell); with a solid brush the cell is filled
  // with it first. The pen position moves to the end of the text.
  void TextOut(int32_t X, int32_t Y, const std::string &Text);
  // Fills R with the brush (unless bsClear) and writes the text at (X, Y)
  // clipped to R.
  void TextRect(const TRect &R, int32_t X, int32_t Y, const std::string &Text);
  int32_t TextWidth(const std::string &Text);
  int32_t TextHeight(const std::string &Text);
  TSize TextExtent(const std::string &Text);

  // ---- images ----
  // Copies Source of Canvas into Dest of this canvas with CopyMode,
  // stretching by StretchBltMode when the sizes differ.
  void CopyRect(const TRect &Dest, TCanvas *Canvas, const TRect &Source);
  void Draw(int32_t X, int32_t Y, TGraphic *Graphic);
  // Draws Inset at (IX, IY) on Picture's canvas, then Picture at (X, Y) on
  // this canvas: the pixels of the two Draw calls. Where both are plain
  // copies between images of one 32-bit format, each row of the inset goes
  // into both in one pass (read from memory once, not twice).
  void DrawWithInset(int32_t X, int32_t Y, TBitmap *Picture, TBitmap *Inset, int32_t IX,
                     int32_t IY);
  // Whether Draw(X, Y, Picture) sets every pixel of Picture's rectangle at
  // (X, Y) to Picture's, byte for byte: an image target of Picture's 32-bit
  // format, no transparency or raster operation, the rectangle inside the
  // image and the clip.
  bool DrawCopiesAll(int32_t X, int32_t Y, TBitmap *Picture) const;
  void StretchDraw(const TRect &R, TGraphic *Graphic);
  // Platform side of Draw: Source of Image into Dest with CopyMode and the
  // stretch mode. With Transparent, pixels of TransparentRGB are left out.
  void DrawImage(const TRect &Dest, const QImage &Image, const TRect &Source,
                 bool Transparent = false, TColor TransparentRGB = 0);

  // The image of the surface (nullptr for other devices).
  QImage *TargetImage() const;

private:
  struct Impl;
  friend struct Impl;
  friend class TPaintSurface;
  QPainter *prepare();
  void activate(QPainter *p);
  void applyClip(QPainter *p);
  void releaseState();
  void realizeBrush();
  void strokePath(QPainter *p, const QPoint *pts, int Count, bool EndPoint);
  void strokeWide(QPainter *p, const QPoint *pts, int Count, bool Closed);
  void strokeVector(QPainter *p, const QPoint *pts, int Count, bool Closed);
  void drawPathSafely(QPainter *p, const QPoint *pts, int Count, bool Closed, double Grow);
  void strokeClosed(QPainter *p, std::vector<QPoint> &pts);
  void fillShape(QPainter *p, const std::vector<QPoint> &pts);
  QPainter *shapeStart(int32_t &X1, int32_t &Y1, int32_t &X2, int32_t &Y2);
  void usePen(QPainter *p, bool withBrush);
  void useFill(QPainter *p);
  void useText(QPainter *p);
  void realizeFont();
  void resolvePenPos();
  void drawArcKind(int kind, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3,
                   int32_t X4, int32_t Y4);
  bool deviceClip(TRect &r) const;
  void rop3(const TRect &Dest, const QImage &Src, uint8_t rop);
  // Device pixels per canvas pixel of the target (1 without one).
  double ratio() const;
  void strokeScaled(QPainter *p, const QPoint *pts, int Count, bool EndPoint);

  TPen FPen;
  TBrush FBrush;
  TFont FFont;
  TPaintSurface *FSurface = nullptr;
  TPoint FOrigin;
  TPoint FPenPos;
  TRect FDeviceClip;
  TRect FUserClip;
  bool FHasDeviceClip = false;
  bool FHasUserClip = false;
  bool FIsPrinterCanvas = false;
  TCopyMode FCopyMode = cmSrcCopy;
  int32_t FStretchMode = COLORONCOLOR;
  uint32_t FTextAlign = TA_LEFT | TA_TOP;
  std::unique_ptr<Impl> d;
};

// ---- graphics ---------------------------------------------------------------------

enum TProgressStage : uint8_t { psStarting, psRunning, psEnding };
// Progress of loading an image: PercentDone 0..100.
using TProgressEvent =
    std::function<void(TObject *Sender, TProgressStage Stage, uint8_t PercentDone, bool RedrawNow,
                       const TRect &R, const std::string &Msg)>;

// An image that can be drawn on a canvas and loaded from and saved to files.
class ZYRPLATFORM_EXPORT TGraphic : public TPersistent {
public:
  ~TGraphic() override;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual bool Empty() const { return Width() == 0 || Height() == 0; }
  virtual void LoadFromStream(TStream &Stream) = 0;
  virtual void SaveToStream(TStream &Stream) = 0;
  // EFOpenError/EFCreateError for files that cannot be opened. Saving
  // replaces the file only with the complete image (see TFileStream's
  // fmCreate); an empty graphic is refused before the file is touched
  // (EInvalidGraphicOperation "Cannot save an empty image").
  virtual void LoadFromFile(const std::string &FileName);
  virtual void SaveToFile(const std::string &FileName);
  bool Transparent() const { return FTransparent; }
  virtual void SetTransparent(bool v);
  // Draws the graphic stretched into R of the canvas.
  virtual void Draw(TCanvas *ACanvas, const TRect &R) = 0;
  // A new graphic of the same class with the same content.
  virtual std::unique_ptr<TGraphic> Clone() const = 0;

  TNotifyEvent OnChange;
  TProgressEvent OnProgress;

protected:
  void Changed();
  void Progress(TProgressStage Stage, uint8_t Percent);
  bool FTransparent = false;
};

enum TPixelFormat : uint8_t {
  pfDevice,
  pf1bit,
  pf4bit,
  pf8bit,
  pf15bit,
  pf16bit,
  pf24bit,
  pf32bit,
  pfCustom
};

enum TTransparentMode : uint8_t { tmAuto, tmFixed };

enum TBitmapFileFormat : uint8_t { bffBMP, bffPNG };

// A bitmap with its own canvas. Pixel formats: pfDevice and pf32bit hold 4
// bytes per pixel (B, G, R, 255 in memory order), pf24bit 3 (B, G, R),
// pf15bit and pf16bit one 16-bit word (5-5-5 / 5-6-5). Pen and copy modes
// other than copy need pfDevice or pf32bit. Formats below 15 bits are not
// supported (EInvalidGraphicOperation).
class ZYRPLATFORM_EXPORT TBitmap : public TGraphic {
public:
  TBitmap();
  TBitmap(int32_t AWidth, int32_t AHeight);
  // Of that size at pixel ratio ARatio (see PixelRatio): a control's
  // drawing buffer is made with the control's PixelRatio().
  TBitmap(int32_t AWidth, int32_t AHeight, double ARatio);
  ~TBitmap() override;
  // From another TBitmap (a copy of its pixels and settings) or any TGraphic
  // (drawn into a bitmap of its size); nullptr empties the bitmap.
  void Assign(const TPersistent *Source) override;

  int32_t Width() const override;
  int32_t Height() const override;
  void SetWidth(int32_t w) { SetSize(w, Height()); }
  void SetHeight(int32_t h) { SetSize(Width(), h); }
  // Keeps the pixels that stay inside; new pixels are white. Negative sizes
  // count as 0.
  void SetSize(int32_t AWidth, int32_t AHeight);
  TCanvas *Canvas() { return &FCanvas; }
  TPixelFormat PixelFormat() const { return FPixelFormat; }
  void SetPixelFormat(TPixelFormat pf);
  // Start of pixel row Row (0 = top) in the layout of the pixel format;
  // EInvalidGraphicOperation "Scan line index out of range" outside. With a
  // pixel ratio other than 1 the rows are the image's device rows
  // (Height() * PixelRatio() of them, rounded up), each of as many device
  // pixels.
  uint8_t *ScanLine(int32_t Row);
  // Bytes from one row to the next.
  int32_t BytesPerLine() const;
  // Device pixels per bitmap pixel: 1 (the default) for pictures, files and
  // bitmaps a program makes; a control's own drawing buffers take the
  // control's ratio, so that their text and lines are drawn at the
  // screen's resolution. Width, Height and every canvas coordinate stay in
  // bitmap pixels. A change keeps the picture (scaled) and its size.
  double PixelRatio() const { return FRatio; }
  void SetPixelRatio(double Ratio);

  // Draw leaves out pixels of TransparentColor when Transparent is set.
  // tmAuto: the colour of the bottom-left pixel; tmFixed: the colour set.
  TColor TransparentColor();
  void SetTransparentColor(TColor c);
  TTransparentMode TransparentMode() const { return FTransparentMode; }
  void SetTransparentMode(TTransparentMode m);

  // BMP or PNG, recognised by content. EInvalidGraphic on other or damaged
  // data; the bitmap is then unchanged.
  void LoadFromStream(TStream &Stream) override;
  // The picture registered under ResName (ZYP_Resources.h): EResNotFound
  // "Resource NAME not found" for an unknown name, EInvalidGraphic for
  // data that is no picture.
  void LoadFromResourceName(const std::string &ResName);
  // BMP.
  void SaveToStream(TStream &Stream) override;
  void SaveToStream(TStream &Stream, TBitmapFileFormat Format);
  // PNG when the name ends in ".png" (any case), else BMP. An empty bitmap
  // is refused before the file is touched.
  void SaveToFile(const std::string &FileName) override;
  void Draw(TCanvas *ACanvas, const TRect &R) override;
  std::unique_ptr<TGraphic> Clone() const override;

  // The image itself, for platform code (end the canvas's painter before
  // copying it).
  QImage *Image() { return FImage.get(); }
  const QImage *Image() const { return FImage.get(); }
  // Replaces the pixels by a copy of Image converted to this pixel format.
  void SetImage(const QImage &Image);

  // Pixels of a part of another bitmap, for a picture drawn in place into
  // a bigger one. Source is a bitmap of this bitmap's 32-bit layout and
  // Part lies inside it; the bitmap takes Part's size.
  // DrawInto: drawing on this bitmap draws straight into Part of Source
  // (both change) until Borrow or GiveBack; meanwhile Source must not be
  // resized, replaced or destroyed.
  void DrawInto(TBitmap *Source, const TRect &Part);
  // Borrow: the bitmap holds Part of Source's pixels as they are now,
  // without a copy; whichever of the two is drawn on afterwards takes its
  // own copy of its pixels first.
  void Borrow(TBitmap *Source, const TRect &Part);
  // Ends DrawInto or Borrow: the bitmap gets pixels of its own again (the
  // memory it had before, when of its size), holding anything, for a
  // caller that draws them all anew. Nothing happens otherwise.
  void GiveBack();

private:
  void setImageData(const QImage &img);
  void remake();
  bool partOf(TBitmap *Source, const TRect &Part) const;
  void ownsItsPixels();
  std::unique_ptr<QImage> FImage;
  // The bitmap's own memory while it draws into or borrows another's.
  std::unique_ptr<QImage> FOwn;
  // The pixels are another bitmap's (DrawInto, Borrow); Borrowed: read only.
  bool FInPlace = false, FBorrowed = false;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  double FRatio = 1;
  TPaintSurface FSurface;
  TCanvas FCanvas;
  TPixelFormat FPixelFormat = pfDevice;
  TColor FTransparentColor = clDefault;
  TTransparentMode FTransparentMode = tmAuto;
};

// Holds one graphic of any kind (bitmap, PNG, JPEG) and loads it by file
// extension.
class ZYRPLATFORM_EXPORT TPicture : public TPersistent {
public:
  TPicture();
  ~TPicture() override;
  void Assign(const TPersistent *Source) override;

  TGraphic *Graphic() const { return FGraphic.get(); }
  // Stores a copy of the graphic (nullptr: none).
  void SetGraphic(const TGraphic *Value);
  // The picture as a bitmap: a graphic of another kind is converted into a
  // bitmap first (its pixels are kept); an empty picture gets an empty one.
  TBitmap *Bitmap();
  int32_t Width() const { return FGraphic ? FGraphic->Width() : 0; }
  int32_t Height() const { return FGraphic ? FGraphic->Height() : 0; }

  // ".bmp", ".png" (bitmaps) and ".jpg", ".jpeg", ".jpe" (JPEG images);
  // EInvalidGraphic "Unknown picture file extension (.ext)" for others.
  void LoadFromFile(const std::string &FileName);
  // EInvalidGraphicOperation "Cannot save an empty picture" without a graphic.
  void SaveToFile(const std::string &FileName);

  TNotifyEvent OnChange;
  TProgressEvent OnProgress;

protected:
  void AssignTo(TPersistent *Dest) const override;

private:
  void setOwned(std::unique_ptr<TGraphic> g);
  std::unique_ptr<TGraphic> FGraphic;
};

} // namespace zyr
