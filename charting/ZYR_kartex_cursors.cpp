// The chart's mouse cursors, drawn in code: an open hand for panning and a
// magnifying glass with a window, a double arrow or a cross for the zoom
// modes. White pixels are transparent.
#include "charting/ZYR_kartex_p.h"

#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_Screen.h"

namespace zyr {

namespace {

constexpr int32_t CursorSize = 32;
// Filling of the shapes: nearly white, so it is not taken as transparent.
constexpr TColor Light = 0xF4F4F4;

void blankCursor(TBitmap &b) {
  b.SetSize(CursorSize, CursorSize);
  TCanvas &c = *b.Canvas();
  c.Brush()->SetColor(clWhite);
  c.FillRect(TRect(0, 0, CursorSize, CursorSize));
  c.Pen()->SetColor(clBlack);
  c.Pen()->SetWidth(1);
  c.Brush()->SetColor(Light);
}

void drawHand(TCanvas &c) {
  // Four fingers, the thumb, the palm over their roots.
  const int32_t fingers[4][2] = {{8, 6}, {12, 3}, {16, 3}, {20, 6}};
  for (const auto &f : fingers)
    c.RoundRect(f[0], f[1], f[0] + 5, 20, 4, 4);
  c.RoundRect(3, 14, 10, 19, 4, 4);
  c.RoundRect(7, 14, 25, 28, 6, 6);
  c.Pen()->SetColor(Light);
  c.MoveTo(9, 15);
  c.LineTo(24, 15);
}

// The glass around (12, 12) with its handle to the bottom right.
void drawGlass(TCanvas &c) {
  c.Pen()->SetWidth(3);
  c.MoveTo(18, 18);
  c.LineTo(28, 28);
  c.Pen()->SetWidth(1);
  c.Ellipse(3, 3, 22, 22);
}

void drawWindowMark(TCanvas &c) {
  c.Brush()->SetStyle(bsClear);
  c.Rectangle(8, 9, 17, 16);
}

void drawDragMark(TCanvas &c) {
  const TPoint up[3] = {{12, 6}, {9, 10}, {15, 10}};
  const TPoint down[3] = {{12, 18}, {9, 14}, {15, 14}};
  c.Brush()->SetColor(clBlack);
  c.Polygon(up, 3);
  c.Polygon(down, 3);
}

void drawPlusMark(TCanvas &c) {
  c.MoveTo(8, 12);
  c.LineTo(17, 12);
  c.MoveTo(12, 8);
  c.LineTo(12, 17);
}

void registerCursor(TCursor Index, void (*Mark)(TCanvas &), int32_t HotX, int32_t HotY) {
  TBitmap b;
  blankCursor(b);
  if (Index == 1) {
    drawHand(*b.Canvas());
  } else {
    drawGlass(*b.Canvas());
    Mark(*b.Canvas());
  }
  b.Canvas()->EndPaint();
  Screen()->SetCursorImage(Index, b, nullptr, HotX, HotY);
}

} // namespace

void RegisterKartexCursors() {
  registerCursor(1, nullptr, 15, 15);
  registerCursor(2, drawWindowMark, 12, 12);
  registerCursor(3, drawDragMark, 12, 12);
  registerCursor(4, drawPlusMark, 12, 12);
}

} // namespace zyr
