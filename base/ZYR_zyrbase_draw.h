// Drawing helpers of the self-drawn controls: frames, rectangle outlines,
// the 256 numbered mark symbols, mark bitmaps and three printer helpers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/zyrcore_export.h"
#include "platform/ZYP_Graphics.h"

namespace zyr {

inline namespace zyrbase_enums {
enum TFrameStyle : uint8_t;
enum TColorScheme : uint8_t;
} // namespace zyrbase_enums

// The shadow and highlight colours of the frames of colour scheme Scheme:
// grey $808080 and white for csBWG, the system's button shadow and button
// highlight for csSystem.
ZYRCORE_EXPORT void SchemeFrameColors(TColorScheme Scheme, TColor &Shadow, TColor &Highlight);

// Draws the frame of the rectangle whose corner pixels are (Left, Top) and
// (Right, Bottom), both included. Color1..Color4 are highlight, light,
// shadow and dark shadow of the bevel styles (white, silver, grey and black
// for csBWG); Color5 is the line of fsSimple. fsNone draws nothing. Leaves
// the pen colour changed.
ZYRCORE_EXPORT void DrawFrame(TCanvas *Canvas, TFrameStyle FrameStyle, int32_t Left, int32_t Top,
                              int32_t Right, int32_t Bottom, TColor Color1, TColor Color2,
                              TColor Color3, TColor Color4, TColor Color5);

// Outline with the current pen: (Left, Top) down to (Left, Bottom), right to
// (Right, Bottom), up to (Right, Top), back to (Left, Top).
ZYRCORE_EXPORT void DrawRectangle(TCanvas *Canvas, int32_t Left, int32_t Top, int32_t Right,
                                  int32_t Bottom);

// Draws mark MarkType centred at (X, Y) in the pen colour:
//   0         a single pixel
//   1..51     symbols of fixed size (about 9 x 9 pixels at most): plus and
//             cross signs, squares, diamonds, circles, triangles, ...;
//             1..6, 18 and 25 have separate drawings for the printer canvas
//   52..255   the character of that code (Latin-1), except 200..209, which
//             draw the digits 0..9; written with the canvas font in the pen
//             colour on a clear brush (font colour and brush style are left
//             so)
// Symbols leave the brush colour as it was. Allocates nothing.
ZYRCORE_EXPORT void DrawMarkOnCanvas(TCanvas *Canvas, uint8_t MarkType, int32_t X, int32_t Y);

// A new bitmap of (2 Size + 7) pixels square (Size clamped to 0..255) in
// BkColor with the mark centred in MarkColor. Size only sets the margin.
ZYRCORE_EXPORT std::unique_ptr<TBitmap> CreateMarkAsBitmap(uint8_t MarkType, TColor MarkColor,
                                                           TColor BkColor, int32_t Size);

// Sets the canvas font's size in points as if the canvas had the screen's
// resolution: on a printer canvas the font keeps the pixel height it would
// have on screen.
ZYRCORE_EXPORT void SetCanvasFontSizeScaled(TCanvas *Canvas, int32_t Size);

// True when the installed font family is an outline (TrueType-class) font.
// EZYRError when no installed font has that name.
ZYRCORE_EXPORT bool FontIsTrueType(const std::string &FontName);

// Copies the bitmap onto the printer's canvas at (X, Y), one bitmap pixel
// per printer pixel. The caller has started the print job.
ZYRCORE_EXPORT void PrintBitmap(TBitmap *Bitmap, int32_t X, int32_t Y);

} // namespace zyr
